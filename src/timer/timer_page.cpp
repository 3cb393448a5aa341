// The Options dialog's Timer page: the minutes and seconds entries and the Start, Pause, Resume
// and Reset buttons that drive the primary main window's countdown.
#include "timer/timer_page.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "options/options_dialog.h"
#include "platform/desktop/dialogs.h"
#include "settings/form_values.h"
#include "settings/settings_store.h"
#include "timer/countdown.h"
#include "timer/countdown_controls.h"
#include "timer/countdown_store.h"

namespace quillane {
namespace {

using countdown_store::kPause;
using countdown_store::kResume;
using countdown_store::StorePauseCaption;
using countdown_store::StoreRunning;

// A pressed button that is then disabled or hidden hands the keyboard focus on.
void PassFocus(bool hadFocus, QWidget* to) {
    // Focus moves only if the button had it before being disabled or hidden, and only to a target
    // that can take it; otherwise nothing is done.
    if (hadFocus && to->isEnabled() && !to->isHidden()) {
        to->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace

// The page is parented to the form, so Qt deletes it with the form. Every handler below runs from
// the signals connected here.
TimerPage::TimerPage(Form2& form, OpenForms& forms, SettingsStore& store,
                     platform::Dialogs& dialogs, countdown::Countdown& countdown)
    : QObject(&form),
      form_(form),
      forms_(forms),
      store_(store),
      dialogs_(dialogs),
      countdown_(countdown) {
    // textChanged fires for changes made by code too, so the clear() in the entry handlers
    // re-enters them with an empty text.
    connect(form.Text9, &QLineEdit::textChanged, this, &TimerPage::Text9_Change);
    connect(form.Text15, &QLineEdit::textChanged, this, &TimerPage::Text15_Change);
    connect(form.Command8, &QPushButton::clicked, this, &TimerPage::Command8_Click);
    connect(form.Command9, &QPushButton::clicked, this, &TimerPage::Command9_Click);
    connect(form.Command11, &QPushButton::clicked, this, &TimerPage::Command11_Click);
    connect(form.Command10, &QPushButton::clicked, this, &TimerPage::Command10_Click);
    // A change of state, by the user or by a program step, runs the choice's click behaviour.
    connect(form.Check8, &QPushButton::toggled, this, &TimerPage::Check8_Click);
    connect(form.Check9, &QPushButton::toggled, this, &TimerPage::Check9_Click);
    connect(form.Check10, &QPushButton::toggled, this, &TimerPage::Check10_Click);
    connect(form.Check11, &QPushButton::toggled, this, &TimerPage::Check11_Click);
    connect(form.Text16, &QLineEdit::textChanged, this, &TimerPage::Text16_Change);
    connect(form.Text17, &QLineEdit::textChanged, this, &TimerPage::Text17_Change);
    // A dialog loaded while a countdown started here runs keeps its entries locked.
    SetTimerEntriesLocked(countdown.EntriesLocked());
}

// Example: Paused shows Resume (Command11) in place of Pause (Command9) and disables Start and
// Reset. Running enables Pause and Reset but not Start. Idle enables only Start and leaves Pause
// visible but disabled.
void TimerPage::ShowTimerButtons(TimerState state) {
    form_.Command8->setEnabled(state == TimerState::Idle);
    form_.Command9->setVisible(state != TimerState::Paused);
    form_.Command9->setEnabled(state == TimerState::Running);
    form_.Command11->setVisible(state == TimerState::Paused);
    form_.Command11->setEnabled(state == TimerState::Paused);
    form_.Command10->setEnabled(state == TimerState::Running);
}

void TimerPage::SetTimerEntriesLocked(bool locked) {
    // The lock is also kept in the countdown, so the constructor of a dialog built later reads it
    // back.
    countdown_.SetEntriesLocked(locked);
    form_.Text9->setReadOnly(locked);
    form_.Text15->setReadOnly(locked);
}

// Only enabled states and the lock change here; Pause and Resume keep whatever visibility they
// had.
void TimerPage::ResetTimerControls() {
    SetTimerEntriesLocked(false);
    form_.Command8->setEnabled(true);
    form_.Command9->setEnabled(false);
    form_.Command10->setEnabled(false);
}

// An entry takes four characters; a fifth empties it.
QString TimerEntryText(const QString& text) {
    // Example: "1234" comes back unchanged, while "12345" comes back empty.
    return text.size() >= 5 ? QString() : text;
}

void TimerPage::Text9_Change() {
    // A text of five characters or more differs from what TimerEntryText keeps. Clearing it fires
    // textChanged with "", which passes the test and stores the empty entry.
    if (form_.Text9->text() != TimerEntryText(form_.Text9->text())) {
        form_.Text9->clear();
        return;
    }
    // The primary window's field mirrors this entry; with no primary window only the store is
    // updated.
    if (Form1* primary = forms_.primary()) {
        primary->Text3->setText(form_.Text9->text());
    }
    store_.WriteText(values::kTimerEntryMinutes, form_.Text9->text());
}

void TimerPage::Text15_Change() {
    if (form_.Text15->text() != TimerEntryText(form_.Text15->text())) {
        form_.Text15->clear();
        return;
    }
    if (Form1* primary = forms_.primary()) {
        primary->Text4->setText(form_.Text15->text());
    }
    store_.WriteText(values::kTimerEntrySeconds, form_.Text15->text());
}

void TimerPage::Command8_Click() {
    Form1* primary = forms_.primary();
    if (!primary) {
        return;
    }
    SettingsStore& store = store_;
    platform::Dialogs& dialogs = dialogs_;
    const auto message = [&](const QString& text) {
        dialogs.MsgBox(text, QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                       platform::MsgIcon::None, &form_);
    };

    // Read before any button is disabled, because disabling the focused button takes focus away
    // from it.
    const bool startFocused = form_.Command8->hasFocus();

    // 1. No time entered.
    const bool timeEntered = !form_.Text9->text().isEmpty() || !form_.Text15->text().isEmpty();
    // With no time entered the message shows but the handler goes on, so a missing choice is
    // reported too. The return further down stops it before anything starts.
    if (!timeEntered) {
        message(QStringLiteral("Please enter in a time value."));
        form_.Command8->setEnabled(true);
        form_.Text9->setFocus(Qt::OtherFocusReason);
    }

    // 3. A countdown needs something to do at its end. Asked before it starts, so that
    // nothing counts down behind the question.
    LoadTimeUpChoices();
    // The choices are reloaded from the store first, so this test reflects the stored choices
    // rather than whatever the boxes showed.
    if (!form_.Check8->isChecked() && !form_.Check9->isChecked() && !form_.Check10->isChecked() &&
        !form_.Check11->isChecked()) {
        message(QStringLiteral("Please select one of the four available options."));
        // The timer, the stored running flag, the buttons, the lock and the menu are all put back
        // to Idle, whatever state they were in.
        SetTimerEnabled(primary->Timer3, false);
        StoreRunning(store, false);
        form_.Command8->setEnabled(true);
        form_.Command9->setEnabled(false);
        form_.Command10->setEnabled(false);
        SetTimerEntriesLocked(false);
        // Idle again: the menu can start it too.
        primary->mnutimerstart->setEnabled(true);
        // The status area is switched to Label2 and Timer1 only when a time was entered.
        if (timeEntered) {
            // The status area shows what an idle countdown shows: the date, not a time that
            // does not run.
            primary->countdownControls().ShowFullDuration();
            primary->Label1->hide();
            SetTimerEnabled(primary->Timer1, true);
            primary->Label2->show();
        }
        return;
    }
    if (!timeEntered) {
        return;
    }

    // 2. The countdown runs.
    primary->countdownControls().ShowFullDuration();
    SetTimerEnabled(primary->Timer1, false);
    primary->Label2->hide();
    primary->Label1->show();
    SetTimerEnabled(primary->Timer3, true);
    // The stored running flag and pause caption are kept in step with Timer3 and the menu text, so
    // the stored state matches what the window shows.
    StoreRunning(store, true);
    SetTimerEntriesLocked(true);
    form_.Command11->hide();
    form_.Command8->setEnabled(false);
    form_.Command9->show();
    form_.Command9->setEnabled(true);
    form_.Command10->setEnabled(true);
    // Start has just been disabled, so focus goes to Pause if it was on Start.
    PassFocus(startFocused, form_.Command9);
    store.WriteYesNo(values::kTimerPauseShown, true);
    primary->mnutimerstart->setEnabled(false);
    primary->mnutimerpause->setText(kPause);
    StorePauseCaption(store, kPause);
}

void TimerPage::Command9_Click() {
    Form1* primary = forms_.primary();
    // Pause acts only while Timer3 runs, so a click while stopped leaves everything as it is.
    if (!primary || !TimerEnabled(primary->Timer3)) {
        return;
    }
    SettingsStore& store = store_;
    const bool focused = form_.Command9->hasFocus();
    // Label1 is hidden but not cleared, so Resume shows the same text again.
    SetTimerEnabled(primary->Timer3, false);
    StoreRunning(store, false);
    form_.Command9->hide();
    store.WriteYesNo(values::kTimerPauseShown, true);
    form_.Command11->setEnabled(true);
    form_.Command11->show();
    // While paused, both Start and Reset are disabled, which matches ShowTimerButtons(Paused).
    form_.Command8->setEnabled(false);
    form_.Command10->setEnabled(false);
    if (focused) {
        form_.Command11->setFocus(Qt::OtherFocusReason);  // Resume takes Pause's place
    }
    primary->Label1->hide();
    // Label2 is cleared before the notice is set and shown in Label1's place.
    primary->Label2->clear();
    primary->Label2->setText(QStringLiteral("Timer is paused..."));
    primary->Label2->show();
    primary->mnutimerpause->setText(kResume);
    StorePauseCaption(store, kResume);
}

void TimerPage::Command11_Click() {
    Form1* primary = forms_.primary();
    if (!primary) {
        return;
    }
    SettingsStore& store = store_;
    // Resume does not check Timer3 or the stored flag. It relocks the entries, turns Timer1 off
    // and Timer3 on, and stores running.
    SetTimerEntriesLocked(true);
    SetTimerEnabled(primary->Timer1, false);
    SetTimerEnabled(primary->Timer3, true);
    StoreRunning(store, true);
    // Read before Command11 is hidden, since hiding it takes its focus away.
    const bool focused = form_.Command11->hasFocus();
    form_.Command11->hide();
    form_.Command9->show();
    form_.Command9->setEnabled(true);
    form_.Command10->setEnabled(true);
    if (focused) {
        form_.Command9->setFocus(Qt::OtherFocusReason);
    }
    primary->Label1->show();
    primary->Label2->hide();
    // Label2 is hidden and then cleared, so the paused notice is gone the next time the status
    // area shows.
    primary->Label2->clear();
    primary->mnutimerpause->setText(kPause);
    StorePauseCaption(store, kPause);
}

void TimerPage::Command10_Click() {
    Form1* primary = forms_.primary();
    if (!primary) {
        return;
    }
    SettingsStore& store = store_;
    // Read before Reset disables itself below.
    const bool focused = form_.Command10->hasFocus();
    SetTimerEnabled(primary->Timer3, false);
    StoreRunning(store, false);
    // The main window's fields take the page's entries again, just as an edit of the entries would
    // set them.
    primary->Text3->setText(form_.Text9->text());
    primary->Text4->setText(form_.Text15->text());
    primary->countdownControls().ShowFullDuration();
    form_.Command8->setEnabled(true);
    SetTimerEntriesLocked(false);
    // This leaves Pause visible but disabled and Resume hidden, the same layout
    // ShowTimerButtons(Idle) gives.
    form_.Command9->show();
    form_.Command9->setEnabled(false);
    form_.Command11->hide();
    form_.Command10->setEnabled(false);
    // Reset has just been disabled, so focus passes to Start if Reset had it.
    PassFocus(focused, form_.Command8);
    primary->mnutimerstart->setEnabled(true);
    primary->mnutimerpause->setText(kPause);
    StorePauseCaption(store, kPause);
    // The status area goes back to the date, as after the menu's Reset.
    primary->Label1->hide();
    // Timer1 runs again while Timer3 stays off, the reverse of what Start does.
    SetTimerEnabled(primary->Timer1, true);
    primary->Label2->show();
}

}  // namespace quillane
