// The " Optimize Speed", "Downloads" and "Modem Speaker" groups of the Options dialog, written
// to the system's settings at the moment they change.
#include <QLabel>
#include <QPushButton>

#include "app/application.h"
#include "options/options_dialog.h"
#include "platform/desktop.h"
#include "system/internet_settings.h"
#include "system/receive_window.h"

namespace quillane {
namespace {

const QString kSecurityPolicyKey =
    QStringLiteral("Software\\Policies\\Microsoft\\Internet Explorer\\Control Panel");

}  // namespace

void Form2::receiveWindowClicked(QPushButton* clicked) {
    const bool windowsNT = app_.desktop().IsWindowsNT();
    SettingsStore& store = app_.store();
    const std::tuple<QPushButton*, ReceiveWindowChoice, const char*> group[] = {
        {Option2, ReceiveWindowChoice::Dialup, "option2avalue"},
        {Option4, ReceiveWindowChoice::CableSmall, "option4avalue"},
        {Option8, ReceiveWindowChoice::CableMedium, "option8avalue"},
        {Option9, ReceiveWindowChoice::CableLarge, "option9avalue"}};
    // Only a selected button acts.
    if (!clicked->isChecked()) {
        return;
    }
    for (const auto& [button, choice, value] : group) {
        if (button != clicked) {
            continue;
        }
        const ReceiveWindowValue window = ReceiveWindowFor(choice, windowsNT);
        if (const auto* number = std::get_if<qint32>(&window.data)) {
            store.WriteRegistryDword(HKEY_LOCAL_MACHINE, window.key, window.name, *number);
        } else {
            store.WriteRegistryString(HKEY_LOCAL_MACHINE, window.key, window.name,
                                      std::get<QString>(window.data));
        }
        store.WriteOption(QString::fromLatin1(value), YesNoText(true));
    }
    for (const auto& [button, choice, value] : group) {
        if (button != clicked) {
            button->setChecked(false);
            store.WriteOption(QString::fromLatin1(value), YesNoText(false));
        }
    }
}

void Form2::on_Option2_Click() {
    receiveWindowClicked(Option2);
}
void Form2::on_Option4_Click() {
    receiveWindowClicked(Option4);
}
void Form2::on_Option8_Click() {
    receiveWindowClicked(Option8);
}
void Form2::on_Option9_Click() {
    receiveWindowClicked(Option9);
}

// Checked means downloads from the Internet zone are refused and its settings locked.
void Form2::on_Check1_Click() {
    const bool disabled = Check1->isChecked();
    SetButtonColour(Check1, disabled ? QColor(255, 0, 0) : QColor(0, 192, 0));
    Label12->setText(disabled ? QStringLiteral("Disabled") : QStringLiteral("Enabled"));
    Label12->setStyleSheet(disabled ? QStringLiteral("color: rgb(255, 0, 0);")
                                    : QStringLiteral("color: rgb(0, 0, 0);"));
    SettingsStore& store = app_.store();
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetZoneKey, kFileDownloadAction,
                             disabled ? kActionDisabled : 0);
    store.WriteOption(QStringLiteral("check1avalue"), CheckText(disabled));
    store.WriteRegistryDword(HKEY_CURRENT_USER, kSecurityPolicyKey,
                             QStringLiteral("SecChangeSettings"), disabled ? 1 : 0);
}

void Form2::writeModemSpeaker(const QString& userInit) {
    const bool windowsNT = app_.desktop().IsWindowsNT();
    for (const QString& key : ModemInstanceKeys(windowsNT)) {
        app_.store().WriteRegistryString(HKEY_LOCAL_MACHINE, key, QStringLiteral("UserInit"),
                                         userInit);
    }
}

void Form2::on_Check12_Click() {
    SettingsStore& store = app_.store();
    if (Check12->isChecked()) {
        writeModemSpeaker(QStringLiteral("M1"));
        store.WriteOption(QStringLiteral("check12value"), CheckText(true));
        Check13->setChecked(false);
        store.WriteOption(QStringLiteral("check13value"), CheckText(false));
    } else {
        Check13->setChecked(true);
        store.WriteOption(QStringLiteral("check13value"), CheckText(true));
        store.WriteOption(QStringLiteral("check12value"), CheckText(false));
    }
}

void Form2::on_Check13_Click() {
    SettingsStore& store = app_.store();
    if (Check13->isChecked()) {
        writeModemSpeaker(QStringLiteral("M0"));
        store.WriteOption(QStringLiteral("check13value"), CheckText(true));
        Check12->setChecked(false);
        store.WriteOption(QStringLiteral("check12value"), CheckText(false));
    } else {
        Check12->setChecked(true);
        store.WriteOption(QStringLiteral("check12value"), CheckText(true));
        store.WriteOption(QStringLiteral("check13value"), CheckText(false));
    }
}

}  // namespace quillane
