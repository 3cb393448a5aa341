// The Modem group of the Options dialog: automatic dialing on or off, written to the system's
// Internet settings.
#include <QPushButton>

#include "app/application.h"
#include "options/options_dialog.h"
#include "system/internet_settings.h"

namespace quillane {

void StoreDialupChoice(SettingsStore& store, bool autoDial) {
    if (autoDial) {
        store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettingsKey,
                                 QStringLiteral("EnableAutodial"), 1);
        store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettingsKey,
                                 QStringLiteral("NoNetAutodial"), 0);
    } else {
        store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettingsKey,
                                 QStringLiteral("NoNetAutodial"), 0);
        store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettingsKey,
                                 QStringLiteral("EnableAutodial"), 0);
    }
    store.WriteOption(QStringLiteral("check14value"), CheckText(autoDial));
    store.WriteOption(QStringLiteral("check15value"), CheckText(!autoDial));
}

void Form2::on_Check14_Click() {
    SettingsStore& store = app_.store();
    if (Check14->isChecked()) {
        StoreDialupChoice(store, true);
        Check15->setChecked(false);
    } else {
        Check15->setChecked(true);
        store.WriteOption(QStringLiteral("check15value"), CheckText(true));
        store.WriteOption(QStringLiteral("check14value"), CheckText(false));
    }
}

void Form2::on_Check15_Click() {
    SettingsStore& store = app_.store();
    if (Check15->isChecked()) {
        StoreDialupChoice(store, false);
        Check14->setChecked(false);
    } else {
        Check14->setChecked(true);
        store.WriteOption(QStringLiteral("check14value"), CheckText(true));
        store.WriteOption(QStringLiteral("check15value"), CheckText(false));
    }
}

}  // namespace quillane
