// The "Windows Startup" group of the Options dialog: start the browser at log-in for this user,
// for every user, or not at all. The Run values front the desktop's autostart entries.
#include <QPushButton>

#include "app/application.h"
#include "options/options_dialog.h"
#include "platform/desktop.h"

namespace quillane {
namespace {

const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");

// The program as it runs now, so that a moved program is registered where it is.
QString StartupCommand(platform::Desktop& desktop) {
    return desktop.ExecutableFolder() + QStringLiteral("/quillane");
}

}  // namespace

void Form2::on_Check3_Click() {
    SettingsStore& store = app_.store();
    if (!Check3->isChecked()) {
        store.WriteCheck(values::kStartForUser, false);
        return;
    }
    store.WriteCheck(values::kStartForUser, true);
    Check4->setChecked(false);
    store.WriteCheck(values::kStartForEveryone, false);
    Check5->setChecked(false);
    store.WriteCheck(values::kStartNever, false);
    store.WriteRegistryString(HKEY_CURRENT_USER, kRunKey, values::kRunAtLogIn,
                              StartupCommand(app_.desktop()));
    store.WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKey, values::kRunAtLogIn, QString());
}

void Form2::on_Check4_Click() {
    SettingsStore& store = app_.store();
    if (!Check4->isChecked()) {
        store.WriteCheck(values::kStartForEveryone, false);
        return;
    }
    store.WriteCheck(values::kStartForEveryone, true);
    Check3->setChecked(false);
    store.WriteCheck(values::kStartForUser, false);
    Check5->setChecked(false);
    store.WriteCheck(values::kStartNever, false);
    // Refused without the right to change every user's autostart folder; the choice stays.
    store.WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKey, values::kRunAtLogIn,
                              StartupCommand(app_.desktop()));
    store.WriteRegistryString(HKEY_CURRENT_USER, kRunKey, values::kRunAtLogIn, QString());
}

void Form2::on_Check5_Click() {
    SettingsStore& store = app_.store();
    if (!Check5->isChecked()) {
        store.WriteCheck(values::kStartNever, false);
        return;
    }
    store.WriteCheck(values::kStartNever, true);
    Check3->setChecked(false);
    store.WriteCheck(values::kStartForUser, false);
    Check4->setChecked(false);
    store.WriteCheck(values::kStartForEveryone, false);
    store.WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKey, values::kRunAtLogIn, QString());
    store.WriteRegistryString(HKEY_CURRENT_USER, kRunKey, values::kRunAtLogIn, QString());
}

}  // namespace quillane
