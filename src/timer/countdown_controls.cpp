// The countdown of the primary main window: its tick, its display in the status area, the
// hidden mirrors of the entered minutes and seconds, and the Timer menu of every main window.
#include "timer/countdown_controls.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "options/admin_password.h"
#include "options/options_dialog.h"
#include "platform/desktop.h"
#include "settings/form_values.h"
#include "settings/settings_store.h"
#include "timer/countdown.h"
#include "timer/countdown_store.h"
#include "timer/timer_page.h"

namespace quillane {
namespace {

using countdown_store::kPause;
using countdown_store::kResume;
using countdown_store::StorePauseCaption;
using countdown_store::StoreRunning;

// Makes current each tab whose data equals the key and calls the dialog's tab handler directly. A
// key that matches no tab changes nothing.
void SelectTab(Form2& options, const QString& key) {
    for (int i = 0; i < options.TabStrip1->count(); ++i) {
        if (options.TabStrip1->tabData(i).toString() == key) {
            options.TabStrip1->setCurrentIndex(i);
            options.on_TabStrip1_Click(i);
        }
    }
}

}  // namespace

// Each main window has one of these as a child object. Its slots act on the primary window's tick,
// mirrors and display, found through forms_, while some menu items change only on form_.
CountdownControls::CountdownControls(Form1& form, OpenForms& forms, SettingsStore& store,
                                     platform::Desktop& desktop, countdown::Countdown& countdown,
                                     AdminPassword& adminPassword)
    : QObject(&form),
      form_(form),
      forms_(forms),
      store_(store),
      desktop_(desktop),
      countdown_(countdown),
      adminPassword_(adminPassword) {
    // One displayed second lasts 970 ms: a precise timer never runs a tick early.
    form.Timer3->setTimerType(Qt::PreciseTimer);
    // Timer3 drives the one-second ticks. Text3 and Text4 are the hidden minutes and seconds
    // mirrors, and editing them recomputes and stores the duration.
    connect(form.Timer3, &QTimer::timeout, this, &CountdownControls::Timer3_Timer);
    connect(form.Text3, &QLineEdit::textChanged, this, &CountdownControls::Text3_Change);
    connect(form.Text4, &QLineEdit::textChanged, this, &CountdownControls::Text4_Change);
    connect(form.mnutimerstart, &QAction::triggered, this, &CountdownControls::mnutimerstart_Click);
    connect(form.mnutimerpause, &QAction::triggered, this, &CountdownControls::mnutimerpause_Click);
    connect(form.mnutimerreset, &QAction::triggered, this, &CountdownControls::mnutimerreset_Click);
    // Idle, the status area belongs to the date and the notices; a countdown shows itself.
    form.Label1->hide();
}

Form1& CountdownControls::primaryWindow() {
    return forms_.primaryOr(form_);
}

// The store holds the shared running state. When it holds no value, the primary window's tick is
// left as it is.
void CountdownControls::resyncCountdown() {
    if (const auto running = store_.ReadYesNo(values::kCountdownRunning)) {
        SetTimerEnabled(primaryWindow().Timer3, *running);
    }
}

// Reads both mirrors through ReadEntryNumber: "2" and "30" give 150 s, shown as 00:02:30. The text
// goes through the primary window's own controls, so Label1_Change runs there.
void CountdownControls::ShowFullDuration() {
    Form1& primary = primaryWindow();
    countdown::Countdown& countdown = countdown_;
    countdown.SetFullDuration(primary.Text3->text(), primary.Text4->text());
    primary.countdownControls().SetCountdownDisplay(countdown.Display());
}

// Equal text returns early, so Label1_Change runs only when the shown text actually differs.
void CountdownControls::SetCountdownDisplay(const QString& text) {
    if (form_.Label1->text() == text) {
        return;
    }
    form_.Label1->setText(text);
    Label1_Change();
}

void CountdownControls::LoadCountdownMirrors(const QString& minutes, const QString& seconds) {
    Form1& primary = primaryWindow();
    if (primary.Text3->text() == minutes && primary.Text4->text() == seconds) {
        return;
    }
    {
        // Blocking signals stops Text3_Change and Text4_Change from each recomputing from
        // half-updated mirrors. The blockers end before ShowFullDuration runs once on both values.
        const QSignalBlocker quietMinutes(primary.Text3);
        const QSignalBlocker quietSeconds(primary.Text4);
        primary.Text3->setText(minutes);
        primary.Text4->setText(seconds);
    }
    ShowFullDuration();
    store_.WriteText(values::kCountdownMinutes, minutes);
    store_.WriteText(values::kCountdownSeconds, seconds);
}

// The duration comes from the primary window's mirrors, but the stored minutes text comes from
// this window's own Text3.
void CountdownControls::Text3_Change() {
    ShowFullDuration();
    store_.WriteText(values::kCountdownMinutes, form_.Text3->text());
}

void CountdownControls::Text4_Change() {
    ShowFullDuration();
    store_.WriteText(values::kCountdownSeconds, form_.Text4->text());
}

// Each tick lowers the remaining time by one second and shows it. The tick that finds 00:00:00
// already shown ends the countdown instead.
void CountdownControls::Timer3_Timer() {
    Form1& primary = primaryWindow();
    SettingsStore& store = store_;
    countdown::Countdown& countdown = countdown_;
    if (countdown.OneTick() == countdown::Countdown::Tick::CountedDown) {
        // The new display runs the time-up actions when it reads 00:00:00.
        primary.Label1->hide();
        primary.countdownControls().SetCountdownDisplay(countdown.Display());
        primary.Label1->show();
    } else {
        // Ends the countdown: stops Timer3, stores it as not running and keeps the mirror texts.
        // It restarts Timer1, which startCountdownDisplay stopped, and puts the menus and Timer
        // page back to idle.
        SetTimerEnabled(primary.Timer3, false);
        StoreRunning(store, false);
        store.WriteText(values::kCountdownMinutes, primary.Text3->text());
        store.WriteText(values::kCountdownSeconds, primary.Text4->text());
        SetTimerEnabled(primary.Timer1, true);
        endCountdownControls();
    }
    // Stores Timer3's state as it is after either branch, including any change made while the
    // display's change handler ran.
    StoreRunning(store, TimerEnabled(primary.Timer3));
}

// The Start item is enabled in every main window. When the dialog is not loaded, only the
// Countdown's lock flag is cleared, ready for the Timer page to read when it next loads.
void CountdownControls::endCountdownControls() {
    // Idle again, also when no time-up action ran and put the controls back.
    for (Form1* window : forms_.mainWindows()) {
        window->mnutimerstart->setEnabled(true);
    }
    if (Form2* options = forms_.optionsIfLoaded()) {
        options->timerPage().ShowTimerButtons(TimerPage::TimerState::Idle);
        options->timerPage().SetTimerEntriesLocked(false);
    } else {
        countdown_.SetEntriesLocked(false);
    }
}

// Stops Timer1 in the primary window and swaps Label2 for Label1, so the status area shows the
// countdown.
void CountdownControls::startCountdownDisplay() {
    Form1& primary = primaryWindow();
    SetTimerEnabled(primary.Timer1, false);
    primary.Label2->hide();
    primary.Label1->show();
}

// The remaining time is not recomputed from the restored mirrors. The display shows it as it
// stands, and the tick follows the stored running state.
void CountdownControls::TakeOverCountdown() {
    SettingsStore& store = store_;
    {
        // The mirrors as last stored; the remaining time itself goes on unchanged.
        const QSignalBlocker quietMinutes(form_.Text3);
        const QSignalBlocker quietSeconds(form_.Text4);
        form_.Text3->setText(store.ReadText(values::kCountdownMinutes));
        form_.Text4->setText(store.ReadText(values::kCountdownSeconds));
    }
    form_.Label1->setText(countdown_.Display());
    resyncCountdown();
    if (TimerEnabled(form_.Timer3)) {
        startCountdownDisplay();
    } else {
        form_.Label1->hide();
    }
}

// Reads the Timer page entries from the store. If either one holds text, the countdown starts from
// them; otherwise the Options dialog opens to take a time.
void CountdownControls::mnutimerstart_Click() {
    SettingsStore& store = store_;
    platform::Desktop& desktop = desktop_;
    Form2& options = forms_.options();
    Form1& primary = primaryWindow();

    // 1. The stored entries, with their change behaviour.
    options.Text9->setText(store.ReadText(values::kTimerEntryMinutes));
    options.Text15->setText(store.ReadText(values::kTimerEntrySeconds));

    // 2. A time is stored: the countdown runs; the entries stay editable.
    if (!options.Text9->text().isEmpty() || !options.Text15->text().isEmpty()) {
        // These edits fire the primary window's Text3_Change and Text4_Change, which recompute and
        // store the values. The ShowFullDuration below then sets the duration once more from both.
        primary.Text3->setText(options.Text9->text());
        primary.Text4->setText(options.Text15->text());
        startCountdownDisplay();
        ShowFullDuration();
        SetTimerEnabled(primary.Timer3, true);
        StoreRunning(store, true);
        // Only this window's Timer menu changes here; other windows keep their items.
        form_.mnutimerstart->setEnabled(false);
        form_.mnutimerpause->setEnabled(true);
        form_.mnutimerreset->setEnabled(true);
        options.Command8->setEnabled(false);
        options.Command9->setEnabled(true);
        options.Command9->show();
        options.Command11->setEnabled(false);
        // The Timer page buttons change only while the dialog is visible.
        if (options.isVisible()) {
            options.timerPage().ShowTimerButtons(TimerPage::TimerState::Running);
        }
        form_.mnutimerpause->setText(kPause);
        StorePauseCaption(store, kPause);
        return;
    }

    // 3. No time: the dialog opens for one, through the administrator lock. The password entry
    // never receives the stored password; whether one is stored decides.
    options.Text1->clear();
    // Whether an administrator password is stored decides the message, and later whether the
    // dialog opens locked.
    const bool locked = adminPassword_.isSet();
    desktop.MsgBox(locked ? QStringLiteral("Please login to Your Administrator account first!")
                          : QStringLiteral("Please enter in a time value."),
                   QStringLiteral("Quillane"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                   &form_);
    options.FillFromStore(&form_);
    SetCheckedIfRead(options.Check7, store.ReadCheck(values::kAdminLock));
    // When locked, the tabs and the lock settings are disabled, so only the login entry can be
    // used.
    if (locked) {
        options.TabStrip1->setEnabled(false);
        options.SetLockSetEnabled(false);
        options.timerPage().ShowTimerButtons(TimerPage::TimerState::Idle);
    }
    options.ShowWithOwner(&form_);
    if (locked) {
        // Tabs are selected only after the dialog is shown. Locked, it opens "test1" with focus on
        // the password; otherwise it opens "test4" with focus on the minutes entry.
        SelectTab(options, QStringLiteral("test1"));
        options.Text1->setFocus(Qt::OtherFocusReason);
    } else {
        SelectTab(options, QStringLiteral("test4"));
        options.Text9->setFocus(Qt::OtherFocusReason);
        options.timerPage().ShowTimerButtons(TimerPage::TimerState::Idle);
    }
}

// Pause and Resume share one menu item. After syncing the tick with the store, a running countdown
// pauses and a stopped one resumes. The caption is set to the next action and stored.
void CountdownControls::mnutimerpause_Click() {
    SettingsStore& store = store_;
    Form1& primary = primaryWindow();
    Form2* options = forms_.optionsIfLoaded();
    resyncCountdown();
    // The choice rests on the primary window's Timer3, not on the menu caption.
    if (TimerEnabled(primary.Timer3)) {
        SetTimerEnabled(primary.Timer3, false);
        StoreRunning(store, false);
        form_.mnutimerpause->setText(kResume);
        StorePauseCaption(store, kResume);
        primary.Label1->hide();
        primary.Label2->clear();
        primary.Label2->setText(QStringLiteral("Timer is paused..."));
        primary.Label2->show();
        if (options && options->isVisible()) {
            options->timerPage().ShowTimerButtons(TimerPage::TimerState::Paused);
        }
    } else {
        form_.mnutimerpause->setText(kPause);
        StorePauseCaption(store, kPause);
        // Resuming hides Label2 and shows the countdown again through startCountdownDisplay. The
        // tick goes on from the remaining time, which the pause left unchanged.
        startCountdownDisplay();
        primary.Label2->clear();
        SetTimerEnabled(primary.Timer3, true);
        StoreRunning(store, true);
        forms_.options().Command8->setEnabled(false);
        if (options && options->isVisible()) {
            options->timerPage().ShowTimerButtons(TimerPage::TimerState::Running);
        }
    }
}

// Stops the tick, copies the mirror texts back into the Timer page entries and resets the
// remaining time to the full duration. The status area goes back to Timer1 and Label2.
void CountdownControls::mnutimerreset_Click() {
    SettingsStore& store = store_;
    Form1& primary = primaryWindow();
    Form2& options = forms_.options();
    SetTimerEnabled(primary.Timer3, false);
    StoreRunning(store, false);
    form_.mnutimerpause->setText(kPause);
    form_.mnutimerstart->setEnabled(true);
    options.Text9->setText(primary.Text3->text());
    options.Text15->setText(primary.Text4->text());
    ShowFullDuration();
    primary.Label1->hide();
    SetTimerEnabled(primary.Timer1, true);
    primary.Label2->show();
    // Sets the primary window's caption as well as this window's, in case they are different
    // windows.
    primary.mnutimerpause->setText(kPause);
    StorePauseCaption(store, kPause);
    // Idle everywhere: the dialog's buttons too, and its entries editable again.
    options.timerPage().ShowTimerButtons(TimerPage::TimerState::Idle);
    options.timerPage().SetTimerEntriesLocked(false);
}

}  // namespace quillane
