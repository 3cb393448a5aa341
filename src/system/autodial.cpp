// The Modem group of the Options dialog: automatic dialing on or off, written to the system's
// Internet settings.
#include "system/autodial.h"

#include <QPushButton>

#include "options/options_dialog.h"
#include "settings/settings_store.h"
#include "settings/value_names.h"
#include "system/internet_settings.h"

namespace quillane {

// Both branches leave the two program checks opposite to each other: on writes EnableAutodial 1
// and NoNetAutodial 0, and off writes 0 to both system values.
void StoreDialupChoice(SettingsStore& store, bool autoDial) {
    if (autoDial) {
        store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettingsKey, values::kEnableAutodial,
                                 1);
        store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettingsKey, values::kNoNetAutodial,
                                 0);
    } else {
        store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettingsKey, values::kNoNetAutodial,
                                 0);
        store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettingsKey, values::kEnableAutodial,
                                 0);
    }
    store.WriteCheck(values::kAutoDial, autoDial);
    store.WriteCheck(values::kNeverDial, !autoDial);
}

// Connected to toggled, not clicked, so a setChecked from the other handler or from the dialog's
// fill runs these too. A setChecked to a box's current state emits nothing, which ends the chain.
Autodial::Autodial(Form2& form, SettingsStore& store) : QObject(&form), form_(form), store_(store) {
    connect(form.Check14, &QPushButton::toggled, this, &Autodial::Check14_Click);
    connect(form.Check15, &QPushButton::toggled, this, &Autodial::Check15_Click);
}

void Autodial::Check14_Click() {
    SettingsStore& store = store_;
    if (form_.Check14->isChecked()) {
        StoreDialupChoice(store, true);
        form_.Check15->setChecked(false);
    } else {
        // Unchecking one box checks the other, and that box's handler stores the system values.
        // Unchecking Auto runs Check15_Click with Check15 checked, which writes both system values
        // as 0. The two checks here then repeat what it already wrote.
        form_.Check15->setChecked(true);
        store.WriteCheck(values::kNeverDial, true);
        store.WriteCheck(values::kAutoDial, false);
    }
}

void Autodial::Check15_Click() {
    SettingsStore& store = store_;
    if (form_.Check15->isChecked()) {
        StoreDialupChoice(store, false);
        form_.Check14->setChecked(false);
    } else {
        form_.Check14->setChecked(true);
        store.WriteCheck(values::kAutoDial, true);
        store.WriteCheck(values::kNeverDial, false);
    }
}

}  // namespace quillane
