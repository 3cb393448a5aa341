// The Modem group of the Options dialog: automatic dialing on or off, written to the system's
// Internet settings.
#include <QPushButton>

#include "app/application.h"
#include "options/options_dialog.h"
#include "system/internet_settings.h"

namespace quillane {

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

void Form2::on_Check14_Click() {
    SettingsStore& store = app_.store();
    if (Check14->isChecked()) {
        StoreDialupChoice(store, true);
        Check15->setChecked(false);
    } else {
        Check15->setChecked(true);
        store.WriteCheck(values::kNeverDial, true);
        store.WriteCheck(values::kAutoDial, false);
    }
}

void Form2::on_Check15_Click() {
    SettingsStore& store = app_.store();
    if (Check15->isChecked()) {
        StoreDialupChoice(store, false);
        Check14->setChecked(false);
    } else {
        Check14->setChecked(true);
        store.WriteCheck(values::kAutoDial, true);
        store.WriteCheck(values::kNeverDial, false);
    }
}

}  // namespace quillane
