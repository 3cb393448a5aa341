// The Options dialog's Timer page: the minutes and seconds entries and the Start, Pause, Resume
// and Reset buttons that drive the primary main window's countdown.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/application.h"
#include "app/main_window.h"
#include "options/options_dialog.h"
#include "platform/desktop.h"
#include "settings/form_values.h"
#include "timer/countdown_store.h"

namespace quillane {
namespace {

using countdown_store::kPause;
using countdown_store::kResume;
using countdown_store::StorePauseCaption;
using countdown_store::StoreRunning;

// A pressed button that is then disabled or hidden hands the keyboard focus on.
void PassFocus(bool hadFocus, QWidget* to) {
    if (hadFocus && to->isEnabled() && !to->isHidden()) {
        to->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace

void Form2::connectTimerPage() {
    connect(Text9, &QLineEdit::textChanged, this, &Form2::on_Text9_Change);
    connect(Text15, &QLineEdit::textChanged, this, &Form2::on_Text15_Change);
    connect(Command8, &QPushButton::clicked, this, &Form2::on_Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form2::on_Command9_Click);
    connect(Command11, &QPushButton::clicked, this, &Form2::on_Command11_Click);
    connect(Command10, &QPushButton::clicked, this, &Form2::on_Command10_Click);
    // A change of state, by the user or by a program step, runs the choice's click behaviour.
    connect(Check8, &QPushButton::toggled, this, &Form2::on_Check8_Click);
    connect(Check9, &QPushButton::toggled, this, &Form2::on_Check9_Click);
    connect(Check10, &QPushButton::toggled, this, &Form2::on_Check10_Click);
    connect(Check11, &QPushButton::toggled, this, &Form2::on_Check11_Click);
    connect(Text16, &QLineEdit::textChanged, this, &Form2::on_Text16_Change);
    connect(Text17, &QLineEdit::textChanged, this, &Form2::on_Text17_Change);
    // A dialog loaded while a countdown started here runs keeps its entries locked.
    SetTimerEntriesLocked(app_.countdown().EntriesLocked());
}

void Form2::ShowTimerButtons(TimerState state) {
    Command8->setEnabled(state == TimerState::Idle);
    Command9->setVisible(state != TimerState::Paused);
    Command9->setEnabled(state == TimerState::Running);
    Command11->setVisible(state == TimerState::Paused);
    Command11->setEnabled(state == TimerState::Paused);
    Command10->setEnabled(state == TimerState::Running);
}

void Form2::SetTimerEntriesLocked(bool locked) {
    app_.countdown().SetEntriesLocked(locked);
    Text9->setReadOnly(locked);
    Text15->setReadOnly(locked);
}

void Form2::ResetTimerControls() {
    SetTimerEntriesLocked(false);
    Command8->setEnabled(true);
    Command9->setEnabled(false);
    Command10->setEnabled(false);
}

// An entry takes four characters; a fifth empties it.
QString TimerEntryText(const QString& text) {
    return text.size() >= 5 ? QString() : text;
}

void Form2::on_Text9_Change() {
    if (Text9->text() != TimerEntryText(Text9->text())) {
        Text9->clear();
        return;
    }
    if (Form1* primary = app_.primary()) {
        primary->Text3->setText(Text9->text());
    }
    app_.store().WriteText(values::kTimerEntryMinutes, Text9->text());
}

void Form2::on_Text15_Change() {
    if (Text15->text() != TimerEntryText(Text15->text())) {
        Text15->clear();
        return;
    }
    if (Form1* primary = app_.primary()) {
        primary->Text4->setText(Text15->text());
    }
    app_.store().WriteText(values::kTimerEntrySeconds, Text15->text());
}

void Form2::on_Command8_Click() {
    Form1* primary = app_.primary();
    if (!primary) {
        return;
    }
    SettingsStore& store = app_.store();
    platform::Desktop& desktop = app_.desktop();
    const auto message = [&](const QString& text) {
        desktop.MsgBox(text, QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                       platform::MsgIcon::None, this);
    };

    const bool startFocused = Command8->hasFocus();

    // 1. No time entered.
    const bool timeEntered = !Text9->text().isEmpty() || !Text15->text().isEmpty();
    if (!timeEntered) {
        message(QStringLiteral("Please enter in a time value."));
        Command8->setEnabled(true);
        Text9->setFocus(Qt::OtherFocusReason);
    }

    // 3. A countdown needs something to do at its end. Asked before it starts, so that
    // nothing counts down behind the question.
    LoadTimeUpChoices();
    if (!Check8->isChecked() && !Check9->isChecked() && !Check10->isChecked() &&
        !Check11->isChecked()) {
        message(QStringLiteral("Please select one of the four available options."));
        SetTimerEnabled(primary->Timer3, false);
        StoreRunning(store, false);
        Command8->setEnabled(true);
        Command9->setEnabled(false);
        Command10->setEnabled(false);
        SetTimerEntriesLocked(false);
        // Idle again: the menu can start it too.
        primary->mnutimerstart->setEnabled(true);
        if (timeEntered) {
            // The status area shows what an idle countdown shows: the date, not a time that
            // does not run.
            primary->ShowFullDuration();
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
    primary->ShowFullDuration();
    SetTimerEnabled(primary->Timer1, false);
    primary->Label2->hide();
    primary->Label1->show();
    SetTimerEnabled(primary->Timer3, true);
    StoreRunning(store, true);
    SetTimerEntriesLocked(true);
    Command11->hide();
    Command8->setEnabled(false);
    Command9->show();
    Command9->setEnabled(true);
    Command10->setEnabled(true);
    PassFocus(startFocused, Command9);
    store.WriteYesNo(values::kTimerPauseShown, true);
    primary->mnutimerstart->setEnabled(false);
    primary->mnutimerpause->setText(kPause);
    StorePauseCaption(store, kPause);
}

void Form2::on_Command9_Click() {
    Form1* primary = app_.primary();
    if (!primary || !TimerEnabled(primary->Timer3)) {
        return;
    }
    SettingsStore& store = app_.store();
    const bool focused = Command9->hasFocus();
    SetTimerEnabled(primary->Timer3, false);
    StoreRunning(store, false);
    Command9->hide();
    store.WriteYesNo(values::kTimerPauseShown, true);
    Command11->setEnabled(true);
    Command11->show();
    Command8->setEnabled(false);
    Command10->setEnabled(false);
    if (focused) {
        Command11->setFocus(Qt::OtherFocusReason);  // Resume takes Pause's place
    }
    primary->Label1->hide();
    primary->Label2->clear();
    primary->Label2->setText(QStringLiteral("Timer is paused..."));
    primary->Label2->show();
    primary->mnutimerpause->setText(kResume);
    StorePauseCaption(store, kResume);
}

void Form2::on_Command11_Click() {
    Form1* primary = app_.primary();
    if (!primary) {
        return;
    }
    SettingsStore& store = app_.store();
    SetTimerEntriesLocked(true);
    SetTimerEnabled(primary->Timer1, false);
    SetTimerEnabled(primary->Timer3, true);
    StoreRunning(store, true);
    const bool focused = Command11->hasFocus();
    Command11->hide();
    Command9->show();
    Command9->setEnabled(true);
    Command10->setEnabled(true);
    if (focused) {
        Command9->setFocus(Qt::OtherFocusReason);
    }
    primary->Label1->show();
    primary->Label2->hide();
    primary->Label2->clear();
    primary->mnutimerpause->setText(kPause);
    StorePauseCaption(store, kPause);
}

void Form2::on_Command10_Click() {
    Form1* primary = app_.primary();
    if (!primary) {
        return;
    }
    SettingsStore& store = app_.store();
    const bool focused = Command10->hasFocus();
    SetTimerEnabled(primary->Timer3, false);
    StoreRunning(store, false);
    primary->Text3->setText(Text9->text());
    primary->Text4->setText(Text15->text());
    primary->ShowFullDuration();
    Command8->setEnabled(true);
    SetTimerEntriesLocked(false);
    Command9->show();
    Command9->setEnabled(false);
    Command11->hide();
    Command10->setEnabled(false);
    PassFocus(focused, Command8);
    primary->mnutimerstart->setEnabled(true);
    primary->mnutimerpause->setText(kPause);
    StorePauseCaption(store, kPause);
    // The status area goes back to the date, as after the menu's Reset.
    primary->Label1->hide();
    SetTimerEnabled(primary->Timer1, true);
    primary->Label2->show();
}

}  // namespace quillane
