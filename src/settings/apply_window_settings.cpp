/*
 * Sets up a secondary main window from the stored options, mostly by loading values into the
 * Options dialog's controls and then taking the window's own state from those controls.
 * ApplyWindowSettings runs the same steps for both kinds of window, in a different order for each.
 * A read that fails leaves its control as it was, so the window then follows whatever the dialog
 * already showed. The address bar step also writes both of its values back to the store.
 */
#include "settings/apply_window_settings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "options/options_dialog.h"
#include "platform/wall_clock.h"
#include "settings/date_text.h"
#include "settings/form_values.h"
#include "settings/settings_store.h"

namespace quillane {
namespace {

// Only the countdown's minutes and seconds boxes; a missing value reads as the empty text.
void CountdownSetValues(Form2& options, SettingsStore& store) {
    options.Text9->setText(store.ReadText(values::kTimerEntryMinutes));
    options.Text15->setText(store.ReadText(values::kTimerEntrySeconds));
}

// Keeps the two address bar boxes exclusive. Example: with both stored as 1, both boxes are
// checked after the reads. The first branch enables the combo, clears Check17 and writes 1 and 0,
// so the second branch is skipped and the store ends with only the enabled value set. With neither
// box checked, nothing changes and nothing is written.
void AddressBar(Form1& target, Form2& options, SettingsStore& store) {
    {
        // Both stored states are loaded as they stand before either is acted on: the pair's
        // click behaviour would otherwise let the second read undo the first.
        const QSignalBlocker quiet16(options.Check16);
        const QSignalBlocker quiet17(options.Check17);
        SetCheckedIfRead(options.Check16, store.ReadCheck(values::kAddressBarEnabled));
        SetCheckedIfRead(options.Check17, store.ReadCheck(values::kAddressBarDisabled));
    }
    if (options.Check16->isChecked()) {
        target.Combo1->setEnabled(true);
        store.WriteCheck(values::kAddressBarEnabled, options.Check16->isChecked());
        options.Check17->setChecked(false);
        store.WriteCheck(values::kAddressBarDisabled, options.Check17->isChecked());
    }
    // Tested after the first branch, which may just have cleared it.
    if (options.Check17->isChecked()) {
        target.Combo1->setEnabled(false);
        store.WriteCheck(values::kAddressBarDisabled, options.Check17->isChecked());
        options.Check16->setChecked(false);
        store.WriteCheck(values::kAddressBarEnabled, options.Check16->isChecked());
    }
}

// The folded menus follow the box whether or not the read succeeded.
void MenuArrows(Form1& target, Form2& options, SettingsStore& store) {
    SetCheckedIfRead(options.Check18, store.ReadCheck(values::kMenusFolded));
    target.SetMenusFolded(options.Check18->isChecked());
}

// The stored running state goes to the primary window's Timer3 only when it reads. The menu items
// then follow that timer either way, and Start is left disabled.
void CountdownItems(Form1& target, Form1& primary, SettingsStore& store, WindowKind kind,
                    platform::WallClock& clock) {
    if (const auto running = store.ReadYesNo(values::kCountdownRunning)) {
        SetTimerEnabled(primary.Timer3, *running);
    }
    const bool running = TimerEnabled(primary.Timer3);
    target.mnutimerstart->setEnabled(false);
    target.mnutimerpause->setEnabled(running);
    target.mnutimerreset->setEnabled(running);
    // While the countdown runs, a window opened from the menu leaves its label to the countdown.
    if (kind == WindowKind::PopUp || !running) {
        target.Label2->setText(DateText(clock.Now().date()));
    }
}

void DisableNewWindowItems(Form1& target) {
    // The mode is changed from the primary main window only.
    for (QAction* item :
         {target.mnunone, target.mnunewwsystray, target.mnunewnormal, target.mnumaximized}) {
        item->setEnabled(false);
    }
}

}  // namespace

// Each check mark is set on its own: a stored value that fails to read leaves its mark alone, and
// a missing one reads as no.
void ReadNewWindowCheckMarks(Form1& window, SettingsStore& store) {
    SetCheckedIfRead(window.mnunone, store.ReadYesNo(values::kNewWindowNone));
    SetCheckedIfRead(window.mnunewwsystray, store.ReadYesNo(values::kNewWindowMinimized));
    SetCheckedIfRead(window.mnunewnormal, store.ReadYesNo(values::kNewWindowNormal));
    SetCheckedIfRead(window.mnumaximized, store.ReadYesNo(values::kNewWindowMaximized));
}

// A missing address gives an empty tool tip.
void ReadSiteButtonAddresses(Form1& window, SettingsStore& store) {
    const std::pair<QLabel*, QLatin1StringView> buttons[] = {{window.Image5, values::kSiteButton1},
                                                             {window.Image6, values::kSiteButton2},
                                                             {window.Image7, values::kSiteButton3},
                                                             {window.Image8, values::kSiteButton4},
                                                             {window.Image9, values::kSiteButton5}};
    for (const auto& [image, value] : buttons) {
        image->setToolTip(store.ReadText(value));
    }
}

// A pop-up also loads the countdown's values into the dialog; apart from that, both kinds run the
// same steps in another order.
void ApplyWindowSettings(Form1& target, WindowKind kind, OpenForms& forms, SettingsStore& store,
                         platform::WallClock& clock) {
    Form2& options = forms.options();
    Form1& primary = forms.primaryOr(target);
    if (kind == WindowKind::PopUp) {
        ReadNewWindowCheckMarks(target, store);
        CountdownSetValues(options, store);
        AddressBar(target, options, store);
        MenuArrows(target, options, store);
        CountdownItems(target, primary, store, kind, clock);
        ReadSiteButtonAddresses(target, store);
        DisableNewWindowItems(target);
    } else {
        AddressBar(target, options, store);
        ReadNewWindowCheckMarks(target, store);
        DisableNewWindowItems(target);
        CountdownItems(target, primary, store, kind, clock);
        MenuArrows(target, options, store);
        ReadSiteButtonAddresses(target, store);
    }
}

}  // namespace quillane
