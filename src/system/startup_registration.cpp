// The "Windows Startup" group of the Options dialog: start the browser at log-in for this user,
// for every user, or not at all. The Run values front the desktop's autostart entries.
#include "system/startup_registration.h"

#include <QPushButton>

#include "options/options_dialog.h"
#include "platform/desktop/places.h"
#include "settings/settings_store.h"
#include "settings/value_names.h"

namespace quillane {
namespace {

const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");

// The program as it runs now, so that a moved program is registered where it is.
QString StartupCommand(platform::Places& places) {
    return places.ExecutableFolder() + QStringLiteral("/quillane");
}

}  // namespace

StartupRegistration::StartupRegistration(Form2& form, SettingsStore& store,
                                         platform::Places& places)
    : QObject(&form), form_(form), store_(store), places_(places) {
    connect(form.Check5, &QPushButton::toggled, this, &StartupRegistration::Check5_Click);
    connect(form.Check3, &QPushButton::toggled, this, &StartupRegistration::Check3_Click);
    connect(form.Check4, &QPushButton::toggled, this, &StartupRegistration::Check4_Click);
}

void StartupRegistration::Check3_Click() {
    SettingsStore& store = store_;
    if (!form_.Check3->isChecked()) {
        store.WriteCheck(values::kStartForUser, false);
        return;
    }
    store.WriteCheck(values::kStartForUser, true);
    form_.Check4->setChecked(false);
    store.WriteCheck(values::kStartForEveryone, false);
    form_.Check5->setChecked(false);
    store.WriteCheck(values::kStartNever, false);
    store.WriteRegistryString(HKEY_CURRENT_USER, kRunKey, values::kRunAtLogIn,
                              StartupCommand(places_));
    store.WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKey, values::kRunAtLogIn, QString());
}

void StartupRegistration::Check4_Click() {
    SettingsStore& store = store_;
    if (!form_.Check4->isChecked()) {
        store.WriteCheck(values::kStartForEveryone, false);
        return;
    }
    store.WriteCheck(values::kStartForEveryone, true);
    form_.Check3->setChecked(false);
    store.WriteCheck(values::kStartForUser, false);
    form_.Check5->setChecked(false);
    store.WriteCheck(values::kStartNever, false);
    // Refused without the right to change every user's autostart folder; the choice stays.
    store.WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKey, values::kRunAtLogIn,
                              StartupCommand(places_));
    store.WriteRegistryString(HKEY_CURRENT_USER, kRunKey, values::kRunAtLogIn, QString());
}

void StartupRegistration::Check5_Click() {
    SettingsStore& store = store_;
    if (!form_.Check5->isChecked()) {
        store.WriteCheck(values::kStartNever, false);
        return;
    }
    store.WriteCheck(values::kStartNever, true);
    form_.Check3->setChecked(false);
    store.WriteCheck(values::kStartForUser, false);
    form_.Check4->setChecked(false);
    store.WriteCheck(values::kStartForEveryone, false);
    store.WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKey, values::kRunAtLogIn, QString());
    store.WriteRegistryString(HKEY_CURRENT_USER, kRunKey, values::kRunAtLogIn, QString());
}

}  // namespace quillane
