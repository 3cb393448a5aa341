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
    const std::tuple<QPushButton*, ReceiveWindowChoice, QLatin1StringView> group[] = {
        {Option2, ReceiveWindowChoice::Dialup, values::kReceiveDialup},
        {Option4, ReceiveWindowChoice::CableSmall, values::kReceiveCableSmall},
        {Option8, ReceiveWindowChoice::CableMedium, values::kReceiveCableMedium},
        {Option9, ReceiveWindowChoice::CableLarge, values::kReceiveCableLarge}};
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
        store.WriteYesNo(value, true);
    }
    for (const auto& [button, choice, value] : group) {
        if (button != clicked) {
            button->setChecked(false);
            store.WriteYesNo(value, false);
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
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetZoneKey, values::kFileDownloadAction,
                             disabled ? kActionDisabled : 0);
    store.WriteCheck(values::kDownloadsDisabled, disabled);
    store.WriteRegistryDword(HKEY_CURRENT_USER, kSecurityPolicyKey, values::kSecChangeSettings,
                             disabled ? 1 : 0);
}

void Form2::writeModemSpeaker(const QString& userInit) {
    const bool windowsNT = app_.desktop().IsWindowsNT();
    for (const QString& key : ModemInstanceKeys(windowsNT)) {
        app_.store().WriteRegistryString(HKEY_LOCAL_MACHINE, key, values::kModemUserInit, userInit);
    }
}

void Form2::on_Check12_Click() {
    SettingsStore& store = app_.store();
    if (Check12->isChecked()) {
        writeModemSpeaker(QStringLiteral("M1"));
        store.WriteCheck(values::kModemSpeakerOn, true);
        Check13->setChecked(false);
        store.WriteCheck(values::kModemSpeakerOff, false);
    } else {
        Check13->setChecked(true);
        store.WriteCheck(values::kModemSpeakerOff, true);
        store.WriteCheck(values::kModemSpeakerOn, false);
    }
}

void Form2::on_Check13_Click() {
    SettingsStore& store = app_.store();
    if (Check13->isChecked()) {
        writeModemSpeaker(QStringLiteral("M0"));
        store.WriteCheck(values::kModemSpeakerOff, true);
        Check12->setChecked(false);
        store.WriteCheck(values::kModemSpeakerOn, false);
    } else {
        Check12->setChecked(true);
        store.WriteCheck(values::kModemSpeakerOn, true);
        store.WriteCheck(values::kModemSpeakerOff, false);
    }
}

}  // namespace quillane
