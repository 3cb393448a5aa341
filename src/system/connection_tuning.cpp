// The " Optimize Speed", "Downloads" and "Modem Speaker" groups of the Options dialog, written
// to the system's settings at the moment they change.
#include "system/connection_tuning.h"

#include <QLabel>
#include <QPushButton>

#include "options/options_dialog.h"
#include "platform/desktop/places.h"
#include "settings/settings_store.h"
#include "settings/value_names.h"
#include "system/internet_settings.h"
#include "system/receive_window.h"

namespace quillane {
namespace {

// Under HKEY_CURRENT_USER. Check1_Click sets SecChangeSettings here together with the zone's
// download action.
const QString kSecurityPolicyKey =
    QStringLiteral("Software\\Policies\\Microsoft\\Internet Explorer\\Control Panel");

}  // namespace

// Parented to the form, so it is destroyed with the dialog. It keeps references to the form, the
// store and places, which must outlive it.
ConnectionTuning::ConnectionTuning(Form2& form, SettingsStore& store, platform::Places& places)
    : QObject(&form), form_(form), store_(store), places_(places) {
    // A change of state, by the user or by the dialog fill, runs the handler.
    const std::pair<QPushButton*, void (ConnectionTuning::*)()> clicks[] = {
        {form.Option2, &ConnectionTuning::Option2_Click},
        {form.Option4, &ConnectionTuning::Option4_Click},
        {form.Option8, &ConnectionTuning::Option8_Click},
        {form.Option9, &ConnectionTuning::Option9_Click},
        {form.Check1, &ConnectionTuning::Check1_Click},
        {form.Check12, &ConnectionTuning::Check12_Click},
        {form.Check13, &ConnectionTuning::Check13_Click}};
    // toggled fires on both checking and unchecking, so each handler reads the button's state
    // instead of assuming a selection.
    for (const auto& [button, handler] : clicks) {
        connect(button, &QPushButton::toggled, this, handler);
    }

    // Settings that Linux tunes itself: the choice is kept, and the tip says so.
    const QString receiveWindowTip =
        tr("Linux sizes the TCP receive window itself; this choice is kept but changes nothing.");
    // The handlers still write the system values; only the tip tells the user that they have no
    // effect.
    for (QPushButton* button : {form.Option2, form.Option4, form.Option8, form.Option9}) {
        button->setToolTip(receiveWindowTip);
    }
    const QString speakerTip =
        tr("Linux sets up modems itself; this choice is kept but changes nothing.");
    for (QPushButton* button : {form.Check12, form.Check13}) {
        button->setToolTip(speakerTip);
    }
}

// Works as a radio group by hand. It writes the chosen size, then unchecks the others, whose own
// toggled handlers return at once because those buttons are now unchecked. Example: clicking
// Option8 while Option2 is checked writes the CableMedium window value and kReceiveCableMedium
// True. It then unchecks Option2, Option4 and Option9 and writes their values False.
void ConnectionTuning::receiveWindowClicked(QPushButton* clicked) {
    // ReceiveWindowFor picks the key, value name and data from the choice and the system. The
    // value names give the receive window as a DWORD on NT and as text before it.
    const bool windowsNT = places_.IsWindowsNT();
    SettingsStore& store = store_;
    const std::tuple<QPushButton*, ReceiveWindowChoice, QLatin1StringView> group[] = {
        {form_.Option2, ReceiveWindowChoice::Dialup, values::kReceiveDialup},
        {form_.Option4, ReceiveWindowChoice::CableSmall, values::kReceiveCableSmall},
        {form_.Option8, ReceiveWindowChoice::CableMedium, values::kReceiveCableMedium},
        {form_.Option9, ReceiveWindowChoice::CableLarge, values::kReceiveCableLarge}};
    // Only a selected button acts.
    if (!clicked->isChecked()) {
        return;
    }
    for (const auto& [button, choice, value] : group) {
        if (button != clicked) {
            continue;
        }
        const ReceiveWindowValue window = ReceiveWindowFor(choice, windowsNT);
        // The data is a variant: a qint32 is written as a DWORD, and anything else is read as the
        // text alternative.
        if (const auto* number = std::get_if<qint32>(&window.data)) {
            store.WriteRegistryDword(HKEY_LOCAL_MACHINE, window.key, window.name, *number);
        } else {
            store.WriteRegistryString(HKEY_LOCAL_MACHINE, window.key, window.name,
                                      std::get<QString>(window.data));
        }
        store.WriteYesNo(value, true);
    }
    // This pass runs after the writes, so the chosen value is in the store before the others are
    // cleared.
    for (const auto& [button, choice, value] : group) {
        if (button != clicked) {
            button->setChecked(false);
            store.WriteYesNo(value, false);
        }
    }
}

void ConnectionTuning::Option2_Click() {
    receiveWindowClicked(form_.Option2);
}
void ConnectionTuning::Option4_Click() {
    receiveWindowClicked(form_.Option4);
}
void ConnectionTuning::Option8_Click() {
    receiveWindowClicked(form_.Option8);
}
void ConnectionTuning::Option9_Click() {
    receiveWindowClicked(form_.Option9);
}

// Checked means downloads from the Internet zone are refused and its settings locked.
void ConnectionTuning::Check1_Click() {
    // Checked writes kActionDisabled (3) as the zone's download action and 1 to SecChangeSettings.
    // Unchecked writes 0 to both and shows a green button with a black Enabled caption.
    const bool disabled = form_.Check1->isChecked();
    SetButtonColour(form_.Check1, disabled ? QColor(255, 0, 0) : QColor(0, 192, 0));
    form_.Label12->setText(disabled ? QStringLiteral("Disabled") : QStringLiteral("Enabled"));
    form_.Label12->setStyleSheet(disabled ? QStringLiteral("color: rgb(255, 0, 0);")
                                          : QStringLiteral("color: rgb(0, 0, 0);"));
    SettingsStore& store = store_;
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetZoneKey, values::kFileDownloadAction,
                             disabled ? kActionDisabled : 0);
    store.WriteCheck(values::kDownloadsDisabled, disabled);
    store.WriteRegistryDword(HKEY_CURRENT_USER, kSecurityPolicyKey, values::kSecChangeSettings,
                             disabled ? 1 : 0);
}

// Writes the same init string to each key that ModemInstanceKeys gives for this system. With no
// keys, only the program's own checks change.
void ConnectionTuning::writeModemSpeaker(const QString& userInit) {
    const bool windowsNT = places_.IsWindowsNT();
    for (const QString& key : ModemInstanceKeys(windowsNT)) {
        store_.WriteRegistryString(HKEY_LOCAL_MACHINE, key, values::kModemUserInit, userInit);
    }
}

void ConnectionTuning::Check12_Click() {
    SettingsStore& store = store_;
    if (form_.Check12->isChecked()) {
        writeModemSpeaker(QStringLiteral("M1"));
        store.WriteCheck(values::kModemSpeakerOn, true);
        form_.Check13->setChecked(false);
        store.WriteCheck(values::kModemSpeakerOff, false);
    } else {
        // Unchecking Turn On checks Turn Off, whose handler writes M0 to every modem key and
        // stores both checks. The two writes here repeat them.
        form_.Check13->setChecked(true);
        store.WriteCheck(values::kModemSpeakerOff, true);
        store.WriteCheck(values::kModemSpeakerOn, false);
    }
}

void ConnectionTuning::Check13_Click() {
    SettingsStore& store = store_;
    if (form_.Check13->isChecked()) {
        writeModemSpeaker(QStringLiteral("M0"));
        store.WriteCheck(values::kModemSpeakerOff, true);
        form_.Check12->setChecked(false);
        store.WriteCheck(values::kModemSpeakerOn, false);
    } else {
        form_.Check12->setChecked(true);
        store.WriteCheck(values::kModemSpeakerOn, true);
        store.WriteCheck(values::kModemSpeakerOff, false);
    }
}

}  // namespace quillane
