// The countdown of the primary main window: its tick, its display in the status area, the
// hidden mirrors of the entered minutes and seconds, and the Timer menu of every main window.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>

#include "app/application.h"
#include "app/main_window.h"
#include "options/admin_password.h"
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

void SelectTab(Form2& options, const QString& key) {
    for (int i = 0; i < options.TabStrip1->count(); ++i) {
        if (options.TabStrip1->tabData(i).toString() == key) {
            options.TabStrip1->setCurrentIndex(i);
            options.on_TabStrip1_Click(i);
        }
    }
}

}  // namespace

void Form1::connectCountdown() {
    // One displayed second lasts 970 ms: a precise timer never runs a tick early.
    Timer3->setTimerType(Qt::PreciseTimer);
    connect(Timer3, &QTimer::timeout, this, &Form1::on_Timer3_Timer);
    connect(Text3, &QLineEdit::textChanged, this, &Form1::on_Text3_Change);
    connect(Text4, &QLineEdit::textChanged, this, &Form1::on_Text4_Change);
    connect(mnutimerstart, &QAction::triggered, this, &Form1::on_mnutimerstart_Click);
    connect(mnutimerpause, &QAction::triggered, this, &Form1::on_mnutimerpause_Click);
    connect(mnutimerreset, &QAction::triggered, this, &Form1::on_mnutimerreset_Click);
    // Idle, the status area belongs to the date and the notices; a countdown shows itself.
    Label1->hide();
}

void Form1::ShowFullDuration() {
    Form1& primary = primaryWindow();
    countdown::Countdown& countdown = app_.countdown();
    countdown.SetFullDuration(primary.Text3->text(), primary.Text4->text());
    primary.SetCountdownDisplay(countdown.Display());
}

void Form1::SetCountdownDisplay(const QString& text) {
    if (Label1->text() == text) {
        return;
    }
    Label1->setText(text);
    on_Label1_Change();
}

void Form1::LoadCountdownMirrors(const QString& minutes, const QString& seconds) {
    Form1& primary = primaryWindow();
    if (primary.Text3->text() == minutes && primary.Text4->text() == seconds) {
        return;
    }
    {
        const QSignalBlocker quietMinutes(primary.Text3);
        const QSignalBlocker quietSeconds(primary.Text4);
        primary.Text3->setText(minutes);
        primary.Text4->setText(seconds);
    }
    ShowFullDuration();
    app_.store().WriteText(values::kCountdownMinutes, minutes);
    app_.store().WriteText(values::kCountdownSeconds, seconds);
}

void Form1::on_Text3_Change() {
    ShowFullDuration();
    app_.store().WriteText(values::kCountdownMinutes, Text3->text());
}

void Form1::on_Text4_Change() {
    ShowFullDuration();
    app_.store().WriteText(values::kCountdownSeconds, Text4->text());
}

void Form1::on_Timer3_Timer() {
    Form1& primary = primaryWindow();
    SettingsStore& store = app_.store();
    countdown::Countdown& countdown = app_.countdown();
    if (countdown.OneTick() == countdown::Countdown::Tick::CountedDown) {
        // The new display runs the time-up actions when it reads 00:00:00.
        primary.Label1->hide();
        primary.SetCountdownDisplay(countdown.Display());
        primary.Label1->show();
    } else {
        SetTimerEnabled(primary.Timer3, false);
        StoreRunning(store, false);
        store.WriteText(values::kCountdownMinutes, primary.Text3->text());
        store.WriteText(values::kCountdownSeconds, primary.Text4->text());
        SetTimerEnabled(primary.Timer1, true);
        endCountdownControls();
    }
    StoreRunning(store, TimerEnabled(primary.Timer3));
}

void Form1::endCountdownControls() {
    // Idle again, also when no time-up action ran and put the controls back.
    for (Form1* window : app_.mainWindows()) {
        window->mnutimerstart->setEnabled(true);
    }
    if (Form2* options = app_.optionsIfLoaded()) {
        options->ShowTimerButtons(Form2::TimerState::Idle);
        options->SetTimerEntriesLocked(false);
    } else {
        app_.countdown().SetEntriesLocked(false);
    }
}

void Form1::startCountdownDisplay() {
    Form1& primary = primaryWindow();
    SetTimerEnabled(primary.Timer1, false);
    primary.Label2->hide();
    primary.Label1->show();
}

void Form1::TakeOverCountdown() {
    SettingsStore& store = app_.store();
    {
        // The mirrors as last stored; the remaining time itself goes on unchanged.
        const QSignalBlocker quietMinutes(Text3);
        const QSignalBlocker quietSeconds(Text4);
        Text3->setText(store.ReadText(values::kCountdownMinutes));
        Text4->setText(store.ReadText(values::kCountdownSeconds));
    }
    Label1->setText(app_.countdown().Display());
    resyncCountdown();
    if (TimerEnabled(Timer3)) {
        startCountdownDisplay();
    } else {
        Label1->hide();
    }
}

void Form1::on_mnutimerstart_Click() {
    SettingsStore& store = app_.store();
    platform::Desktop& desktop = app_.desktop();
    Form2& options = app_.options();
    Form1& primary = primaryWindow();

    // 1. The stored entries, with their change behaviour.
    options.Text9->setText(store.ReadText(values::kTimerEntryMinutes));
    options.Text15->setText(store.ReadText(values::kTimerEntrySeconds));

    // 2. A time is stored: the countdown runs; the entries stay editable.
    if (!options.Text9->text().isEmpty() || !options.Text15->text().isEmpty()) {
        primary.Text3->setText(options.Text9->text());
        primary.Text4->setText(options.Text15->text());
        startCountdownDisplay();
        ShowFullDuration();
        SetTimerEnabled(primary.Timer3, true);
        StoreRunning(store, true);
        mnutimerstart->setEnabled(false);
        mnutimerpause->setEnabled(true);
        mnutimerreset->setEnabled(true);
        options.Command8->setEnabled(false);
        options.Command9->setEnabled(true);
        options.Command9->show();
        options.Command11->setEnabled(false);
        if (options.isVisible()) {
            options.ShowTimerButtons(Form2::TimerState::Running);
        }
        mnutimerpause->setText(kPause);
        StorePauseCaption(store, kPause);
        return;
    }

    // 3. No time: the dialog opens for one, through the administrator lock. The password entry
    // never receives the stored password; whether one is stored decides.
    options.Text1->clear();
    const bool locked = app_.adminPassword().isSet();
    desktop.MsgBox(locked ? QStringLiteral("Please login to Your Administrator account first!")
                          : QStringLiteral("Please enter in a time value."),
                   QStringLiteral("Quillane"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                   this);
    options.FillFromStore(this);
    SetCheckedIfRead(options.Check7, store.ReadCheck(values::kAdminLock));
    if (locked) {
        options.TabStrip1->setEnabled(false);
        options.SetLockSetEnabled(false);
        options.ShowTimerButtons(Form2::TimerState::Idle);
    }
    options.ShowWithOwner(this);
    if (locked) {
        SelectTab(options, QStringLiteral("test1"));
        options.Text1->setFocus(Qt::OtherFocusReason);
    } else {
        SelectTab(options, QStringLiteral("test4"));
        options.Text9->setFocus(Qt::OtherFocusReason);
        options.ShowTimerButtons(Form2::TimerState::Idle);
    }
}

void Form1::on_mnutimerpause_Click() {
    SettingsStore& store = app_.store();
    Form1& primary = primaryWindow();
    Form2* options = app_.optionsIfLoaded();
    resyncCountdown();
    if (TimerEnabled(primary.Timer3)) {
        SetTimerEnabled(primary.Timer3, false);
        StoreRunning(store, false);
        mnutimerpause->setText(kResume);
        StorePauseCaption(store, kResume);
        primary.Label1->hide();
        primary.Label2->clear();
        primary.Label2->setText(QStringLiteral("Timer is paused..."));
        primary.Label2->show();
        if (options && options->isVisible()) {
            options->ShowTimerButtons(Form2::TimerState::Paused);
        }
    } else {
        mnutimerpause->setText(kPause);
        StorePauseCaption(store, kPause);
        startCountdownDisplay();
        primary.Label2->clear();
        SetTimerEnabled(primary.Timer3, true);
        StoreRunning(store, true);
        app_.options().Command8->setEnabled(false);
        if (options && options->isVisible()) {
            options->ShowTimerButtons(Form2::TimerState::Running);
        }
    }
}

void Form1::on_mnutimerreset_Click() {
    SettingsStore& store = app_.store();
    Form1& primary = primaryWindow();
    Form2& options = app_.options();
    SetTimerEnabled(primary.Timer3, false);
    StoreRunning(store, false);
    mnutimerpause->setText(kPause);
    mnutimerstart->setEnabled(true);
    options.Text9->setText(primary.Text3->text());
    options.Text15->setText(primary.Text4->text());
    ShowFullDuration();
    primary.Label1->hide();
    SetTimerEnabled(primary.Timer1, true);
    primary.Label2->show();
    primary.mnutimerpause->setText(kPause);
    StorePauseCaption(store, kPause);
    // Idle everywhere: the dialog's buttons too, and its entries editable again.
    options.ShowTimerButtons(Form2::TimerState::Idle);
    options.SetTimerEntriesLocked(false);
}

}  // namespace quillane
