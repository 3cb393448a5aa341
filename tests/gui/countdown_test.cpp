/*
 * GUI tests of the countdown, driven from the Options dialog's timer page and from the main
 * window's Timer menu. Each test starts the app through StartedAppTest, and the CountdownSteps
 * helpers are attached to the fixture and primary window so that tick drives the countdown without
 * waiting. The tests check Label1's display, the options written to the fixture's store, which
 * buttons and menu items are enabled, and the messages and events the fake desktop records. The
 * countdown is also followed through a closed dialog, a closed window and a restart of the program
 * on the same settings.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <ostream>
#include <string>

#include "app/application.h"
#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/admin_password.h"
#include "options/options_dialog.h"
#include "platform/registry/registry.h"
#include "settings/date_text.h"
#include "support/countdown_steps.h"
#include "timer/countdown_controls.h"
#include "timer/timer_page.h"

namespace quillane {
namespace {

using State = TimerPage::TimerState;

// attach runs after the base SetUp because it needs the primary window that SetUp has just set.
class CountdownTest : public test::StartedAppTest, protected test::CountdownSteps {
  protected:
    void SetUp() override {
        StartedAppTest::SetUp();
        attach(f, w);
    }
};

// With neither minutes nor a choice, Start gives both messages, time first, and leaves Timer3 off
// with Timer3f1Value stored as False.
TEST_F(CountdownTest, DialogStartWithoutATimeOrAChoiceGivesBothMessagesInOrder) {
    openTimerTab();
    press(d().Command8);
    EXPECT_EQ(messages(), (QStringList{"Please enter in a time value.",
                                       "Please select one of the four available options."}));
    EXPECT_EQ(f.desktop().messages.value(0).title, "Quillane");
    EXPECT_EQ(f.desktop().messages.value(0).icon, platform::MsgIcon::None);
    EXPECT_EQ(d().focusWidget(), d().Text9) << "the focus goes to the minutes";
    EXPECT_FALSE(TimerEnabled(w->Timer3));
    EXPECT_EQ(stored("Timer3f1Value"), "False");
    expectDialog(State::Idle);
}

// Nothing counts down behind the question, and afterwards the status area shows an idle
// countdown: the date, not a frozen time.
TEST_F(CountdownTest, ATimeWithoutAChoiceRunsNothingAndLeavesTheStatusAreaIdle) {
    openTimerTab();
    typeInto(d().Text9, "5");
    bool ranWhileAsked = true;
    // whileShown runs while the fake shows a message, so it sees the state at the moment of the
    // question; the flag starts true, so the test also fails if no message is shown.
    f.desktop().whileShown = [&](const test::FakeDesktop::Message&) {
        ranWhileAsked = TimerEnabled(w->Timer3) || stored("Timer3f1Value") == "True";
    };
    press(d().Command8);
    // Cleared so no later message calls a lambda holding references to this test's locals.
    f.desktop().whileShown = nullptr;
    EXPECT_EQ(messages(), QStringList{"Please select one of the four available options."});
    EXPECT_FALSE(ranWhileAsked);
    EXPECT_FALSE(TimerEnabled(w->Timer3));
    EXPECT_NE(stored("Timer3f1Value"), "True");
    EXPECT_EQ(f.app().countdown().Display(), "00:05:00") << "the full duration, ready to start";
    EXPECT_TRUE(w->Label1->isHidden());
    EXPECT_FALSE(w->Label2->isHidden());
    EXPECT_TRUE(TimerEnabled(w->Timer1)) << "the date display runs";
    expectDialog(State::Idle);
    EXPECT_FALSE(d().Text9->isReadOnly());
    EXPECT_TRUE(w->mnutimerstart->isEnabled()) << "Idle: the menu can start it too";
}

// The dialog is unloaded when closed; a countdown started on it runs on, and the dialog made
// again shows it as it stands: running, the entries still locked.
TEST_F(CountdownTest, ClosingTheDialogLeavesTheCountdownAsItStands) {
    openTimerTab();
    // Check8 is pressed before every dialog start that is meant to run, which satisfies the choice
    // Start requires.
    press(d().Check8);
    typeInto(d().Text9, "3");
    press(d().Command8);
    ASSERT_TRUE(TimerEnabled(w->Timer3));
    tick(5);
    d().close();
    // Flushes the deferred deletion the close queued, so the dialog is really gone before
    // optionsIfLoaded is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(f.app().optionsIfLoaded(), nullptr);
    tick(5);
    EXPECT_TRUE(TimerEnabled(w->Timer3));
    // Ten ticks in all, five before the close and five after: 3:00 less 10 seconds gives 00:02:50.
    EXPECT_EQ(w->Label1->text(), "00:02:50");

    w->mnuquillane->trigger();
    EXPECT_EQ(d().pages->currentIndex(), 0) << "a fresh dialog";
    expectDialog(State::Running);
    EXPECT_TRUE(d().Text9->isReadOnly());
    EXPECT_TRUE(d().Text15->isReadOnly());
    EXPECT_EQ(d().Text9->text(), "3");
    // Tab 3 holds the timer page, whose Reset makes the entries editable again.
    d().TabStrip1->setCurrentIndex(3);
    press(d().Command10);  // Reset
    EXPECT_FALSE(d().Text9->isReadOnly());
}

// The tick count is the clock: each call is what Timer3 does every 970 ms.
TEST_F(CountdownTest, TenMinutesFromTheDialogRemindAfter600TicksAndStopOnTheNext) {
    openTimerTab();
    press(d().Check8);
    typeInto(d().Text9, "10");
    press(d().Command8);

    // Running, as the table has it.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(TimerEnabled(w->Timer3));
    EXPECT_EQ(w->Timer3->interval(), 970);
    EXPECT_EQ(stored("Timer3f1Value"), "True");
    EXPECT_EQ(stored("mnutimerpause"), "Pause");
    EXPECT_EQ(stored("command9Value"), "True");
    EXPECT_EQ(w->Label1->text(), "00:10:00");
    EXPECT_TRUE(w->Label1->isVisible());
    EXPECT_TRUE(w->Label2->isHidden());
    EXPECT_FALSE(TimerEnabled(w->Timer1));
    EXPECT_FALSE(w->mnutimerstart->isEnabled());
    expectDialog(State::Running);
    EXPECT_TRUE(d().Text9->isReadOnly());
    EXPECT_TRUE(d().Text15->isReadOnly());
    openTools();
    EXPECT_TRUE(w->mnutimerpause->isEnabled());
    EXPECT_TRUE(w->mnutimerreset->isEnabled());

    // 599 ticks take 00:10:00 down to one second; the 600th reaches zero and runs the action.
    tick(599);
    EXPECT_EQ(w->Label1->text(), "00:00:01");
    EXPECT_TRUE(f.desktop().events.isEmpty());
    tick();
    EXPECT_EQ(w->Label1->text(), "00:00:00");
    // The action is the message and then the Ding sound under the fake desktop's Windows path.
    EXPECT_EQ(f.desktop().events,
              (QStringList{"message Time is up!",
                           "sound " + f.desktop().GetWinPath() + "/media/Ding.wav"}));
    // The action put the controls back; the countdown itself ends on the next tick.
    EXPECT_TRUE(d().Command8->isEnabled());
    EXPECT_FALSE(d().Command9->isEnabled());
    EXPECT_FALSE(d().Command10->isEnabled());
    EXPECT_FALSE(d().Text9->isReadOnly());
    EXPECT_TRUE(w->mnutimerstart->isEnabled());
    EXPECT_TRUE(TimerEnabled(w->Timer3));
    EXPECT_EQ(stored("Timer3f1Value"), "True");

    // The countdown ends on the tick after zero: Timer3 stops, its stored flag returns to False,
    // and the entered minutes stay stored.
    tick();
    EXPECT_FALSE(TimerEnabled(w->Timer3));
    EXPECT_EQ(stored("Timer3f1Value"), "False");
    EXPECT_TRUE(TimerEnabled(w->Timer1)) << "the date display takes the status area back";
    EXPECT_EQ(stored("Textbox3f1Value"), "10");
    EXPECT_EQ(stored("Textbox4f1Value"), "");
    EXPECT_EQ(f.desktop().events.size(), 2) << "the action ran once";
}

TEST_F(CountdownTest, ADisplayOfZeroAtTheStartEndsOnTheFirstTickWithNoAction) {
    // 1440 minutes is 24 hours, which the display shows as 00:00:00, and 0 with 0 is zero
    // outright; both end on the first tick with no action.
    const std::pair<QString, QString> cases[] = {{"1440", ""}, {"0", "0"}};
    openTimerTab();
    press(d().Check8);
    // Check8 is pressed once; each case ends idle, so Command8 can start the next one.
    for (const auto& [minutes, seconds] : cases) {
        typeInto(d().Text9, minutes);
        typeInto(d().Text15, seconds);
        press(d().Command8);
        EXPECT_TRUE(TimerEnabled(w->Timer3));
        EXPECT_EQ(w->Label1->text(), "00:00:00");
        tick();
        EXPECT_FALSE(TimerEnabled(w->Timer3)) << minutes.toStdString();
        EXPECT_TRUE(f.desktop().events.isEmpty()) << minutes.toStdString();
        expectDialog(State::Idle);
    }
}

TEST_F(CountdownTest, EntriesCountTheirLeadingNumberAndAFifthCharacterEmptiesThem) {
    openTimerTab();
    const struct {
        QLineEdit* entry;
        QString typed, display;
    } cases[] = {
        {d().Text9, "12ab", "00:12:00"}, {d().Text9, "2.5", "00:02:00"},
        {d().Text9, "abc", "00:00:00"},  {d().Text15, "3.5", "00:00:04"},
        {d().Text9, "90", "01:30:00"},   {d().Text15, "75", "00:01:15"},
    };
    for (const auto& c : cases) {
        // Both entries are emptied first, so each display comes from the one entry typed.
        typeInto(d().Text9, "");
        typeInto(d().Text15, "");
        typeInto(c.entry, c.typed);
        EXPECT_EQ(w->Label1->text(), c.display) << c.typed.toStdString();
    }
    // The last case left 75 in the seconds entry, so the main window's Text4 and both stored
    // values hold it.
    EXPECT_EQ(w->Text4->text(), "75") << "the seconds' mirror";
    EXPECT_EQ(stored("Textbox15f2Value"), "75");
    EXPECT_EQ(stored("Textbox4f1Value"), "75");

    typeInto(d().Text9, "1234");
    EXPECT_EQ(d().Text9->text(), "1234");
    // The fifth key goes to the focused widget, which typeInto left on Text9.
    QTest::keyClicks(QApplication::focusWidget(), "5");
    EXPECT_EQ(d().Text9->text(), "") << "a fifth character empties the entry";
    // Emptying the minutes also empties the main window's Text3 and both stored minute values.
    EXPECT_EQ(w->Text3->text(), "");
    EXPECT_EQ(stored("Textbox9f2Value"), "");
    EXPECT_EQ(stored("Textbox3f1Value"), "");
}

// Pause, Resume and Reset, from the Options dialog's buttons or from the Timer menu: the same
// countdown, the same stored state and the same status area either way.
struct ControlWay {
    const char* name;
    bool fromDialog;
    // Lets gtest print the parameter by its name in failure messages.
    friend void PrintTo(const ControlWay& way, std::ostream* out) { *out << way.name; }
};

class CountdownControls : public CountdownTest, public ::testing::WithParamInterface<ControlWay> {
  protected:
    // Both ways start a 30-second countdown: the dialog by typing it, the menu by writing the
    // seconds and the choice straight to the store before triggering Start.
    void start() {
        if (GetParam().fromDialog) {
            openTimerTab();
            press(d().Check8);
            typeInto(d().Text15, "30");
            press(d().Command8);
        } else {
            f.store().WriteOption("Textbox15f2Value", "30");
            f.store().WriteOption("check8f2value", "1");
            w->mnutimerstart->trigger();
        }
    }
    // Pause and Resume are one item of the menu, two buttons of the dialog.
    void pause() { GetParam().fromDialog ? press(d().Command9) : w->mnutimerpause->trigger(); }
    void resume() { GetParam().fromDialog ? press(d().Command11) : w->mnutimerpause->trigger(); }
    void reset() { GetParam().fromDialog ? press(d().Command10) : w->mnutimerreset->trigger(); }
};

TEST_P(CountdownControls, PauseResumeAndReset) {
    const bool fromDialog = GetParam().fromDialog;
    start();
    EXPECT_TRUE(messages().isEmpty()) << "the menu's Start checks no choice";
    EXPECT_TRUE(TimerEnabled(w->Timer3));
    EXPECT_FALSE(d().Command8->isEnabled());
    // A start from the dialog locks its entries; one from the menu leaves them editable.
    EXPECT_EQ(d().Text9->isReadOnly(), fromDialog);
    openTools();
    EXPECT_FALSE(w->mnutimerstart->isEnabled());
    EXPECT_TRUE(w->mnutimerpause->isEnabled());
    EXPECT_TRUE(w->mnutimerreset->isEnabled());
    // Three ticks from 00:00:30 give 00:00:27.
    tick(3);
    EXPECT_EQ(w->Label1->text(), "00:00:27");

    pause();
    EXPECT_FALSE(TimerEnabled(w->Timer3));
    EXPECT_EQ(stored("Timer3f1Value"), "False");
    EXPECT_EQ(stored("mnutimerpause"), "Resume");
    EXPECT_EQ(w->mnutimerpause->text(), "Resume");
    EXPECT_TRUE(w->Label1->isHidden());
    EXPECT_TRUE(w->Label2->isVisible());
    EXPECT_EQ(w->Label2->text(), "Timer is paused...");
    if (fromDialog) {  // the dialog's buttons follow its own steps
        expectDialog(State::Paused);
        EXPECT_EQ(d().focusWidget(), d().Command11) << "Resume takes Pause's place";
    }
    openTools();
    EXPECT_TRUE(w->mnutimerpause->isEnabled());
    EXPECT_TRUE(w->mnutimerreset->isEnabled());
    tick(0);

    resume();
    EXPECT_TRUE(TimerEnabled(w->Timer3));
    EXPECT_EQ(stored("Timer3f1Value"), "True");
    EXPECT_EQ(stored("mnutimerpause"), "Pause");
    EXPECT_EQ(w->mnutimerpause->text(), "Pause");
    EXPECT_TRUE(w->Label1->isVisible());
    EXPECT_TRUE(w->Label2->isHidden());
    if (fromDialog) {
        expectDialog(State::Running);
    }
    tick();
    EXPECT_EQ(w->Label1->text(), "00:00:26") << "it goes on from the remaining time";

    reset();
    EXPECT_FALSE(TimerEnabled(w->Timer3));
    EXPECT_EQ(stored("Timer3f1Value"), "False");
    EXPECT_EQ(w->Label1->text(), "00:00:30") << "back to the full duration";
    if (fromDialog) {
        expectDialog(State::Idle);
    }
    EXPECT_FALSE(d().Text9->isReadOnly());
    EXPECT_EQ(d().Text15->text(), "30");
    EXPECT_EQ(w->mnutimerpause->text(), "Pause");
    // The status area returns to the date.
    EXPECT_TRUE(w->Label1->isHidden());
    EXPECT_TRUE(TimerEnabled(w->Timer1));
    openTools();
    EXPECT_TRUE(w->mnutimerstart->isEnabled());
    EXPECT_FALSE(w->mnutimerpause->isEnabled()) << "Idle";
    EXPECT_FALSE(w->mnutimerreset->isEnabled());

    // Started again the same way; one tick from the full 30 seconds gives 29.
    fromDialog ? press(d().Command8) : w->mnutimerstart->trigger();
    tick();
    EXPECT_EQ(w->Label1->text(), "00:00:29") << "a new start begins from the full duration";
}

// Runs the test once for each way; the name lambda gives the suffix Dialog or Menu.
INSTANTIATE_TEST_SUITE_P(Ways, CountdownControls,
                         ::testing::Values(ControlWay{"Dialog", true}, ControlWay{"Menu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Started from the menu with five minutes stored, so the entries stay editable; after ten ticks
// (00:04:50), typing 2 minutes replaces the remaining time with 00:02:00 while Timer3 keeps
// running.
TEST_F(CountdownTest, AnEditWhileAMenuStartedCountdownRunsGoesOnFromTheNewDuration) {
    f.store().WriteOption("Textbox9f2Value", "5");
    w->mnutimerstart->trigger();
    tick(10);
    EXPECT_EQ(w->Label1->text(), "00:04:50");
    w->mnuquillane->trigger();
    expectDialog(State::Running);
    openTimerTab();
    typeInto(d().Text9, "2");
    EXPECT_EQ(w->Label1->text(), "00:02:00");
    EXPECT_TRUE(TimerEnabled(w->Timer3));
    tick();
    EXPECT_EQ(w->Label1->text(), "00:01:59");
}

// With no time stored, the menu start gives the time message and opens the dialog on its timer
// page, page 3, with the focus in the minutes.
TEST_F(CountdownTest, TheMenuStartWithoutATimeOpensTheDialogForOne) {
    w->mnutimerstart->trigger();
    EXPECT_EQ(messages(), QStringList{"Please enter in a time value."});
    EXPECT_TRUE(d().isVisible());
    EXPECT_EQ(d().TabStrip1->tabData(d().TabStrip1->currentIndex()), "test4");
    EXPECT_EQ(d().pages->currentIndex(), 3);
    EXPECT_EQ(d().focusWidget(), d().Text9);
    EXPECT_TRUE(d().TabStrip1->isEnabled());
    expectDialog(State::Idle);
    EXPECT_FALSE(TimerEnabled(w->Timer3));
}

TEST_F(CountdownTest, TheMenuStartWithoutATimeAsksForTheAdministratorFirst) {
    // With a password set and check7advalue at 1, the menu start opens the login tab first, with
    // the tab strip and every button of lockSet disabled.
    f.app().adminPassword().set("secret");
    f.store().WriteOption("check7advalue", "1");
    w->mnutimerstart->trigger();
    EXPECT_EQ(messages(), QStringList{"Please login to Your Administrator account first!"});
    EXPECT_TRUE(d().isVisible());
    EXPECT_EQ(d().TabStrip1->tabData(d().TabStrip1->currentIndex()), "test1");
    EXPECT_EQ(d().focusWidget(), d().Text1);
    EXPECT_EQ(d().Text1->text(), "") << "the password entry never gets the stored password";
    EXPECT_FALSE(d().TabStrip1->isEnabled());
    for (QPushButton* locked : d().lockSet()) {
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    }
    expectDialog(State::Idle);
}

// An open dialog shows what the menu did; a closed one takes the state when it opens.
TEST_F(CountdownTest, AnOpenDialogFollowsTheMenu) {
    // Forty seconds are stored, so the menu start has a time without typing in the dialog.
    f.store().WriteOption("Textbox15f2Value", "40");
    openTimerTab();
    w->mnutimerstart->trigger();
    expectDialog(State::Running);
    w->mnutimerpause->trigger();
    expectDialog(State::Paused);
    w->mnutimerpause->trigger();
    expectDialog(State::Running);
    w->mnutimerreset->trigger();
    expectDialog(State::Idle);
    EXPECT_FALSE(d().Text15->isReadOnly());
}

// A 2-second countdown started from a second window with no choice stored: tick drives the display
// on the primary window, nothing runs at zero, and both windows' Start items are enabled again
// afterwards.
TEST_F(CountdownTest, AnEndWithoutAnyActionStillLeavesTheControlsIdle) {
    f.store().WriteOption("Textbox15f2Value", "2");
    Form1* second = f.app().LoadMainWindow();
    second->mnutimerstart->trigger();
    EXPECT_FALSE(second->mnutimerstart->isEnabled());
    tick(2);
    EXPECT_EQ(w->Label1->text(), "00:00:00");
    tick();
    EXPECT_FALSE(TimerEnabled(w->Timer3));
    EXPECT_TRUE(f.desktop().events.isEmpty());
    EXPECT_TRUE(second->mnutimerstart->isEnabled());
    EXPECT_TRUE(w->mnutimerstart->isEnabled());
    expectDialog(State::Idle);
}

TEST_F(CountdownTest, TheWindowThatTakesOverKeepsTheCountdownGoing) {
    openTimerTab();
    press(d().Check8);
    typeInto(d().Text9, "1");
    press(d().Command8);
    tick(10);
    // The second window is loaded before the first closes so that primary passes to it; the
    // countdown, 10 ticks into one minute, continues there.
    Form1* second = f.app().LoadMainWindow();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(f.app().primary(), second);
    EXPECT_TRUE(TimerEnabled(second->Timer3));
    EXPECT_EQ(second->Label1->text(), "00:00:50");
    EXPECT_FALSE(second->Label1->isHidden());
    // Ticked through the new primary window's own controls: one tick from 00:00:50.
    second->countdownControls().Timer3_Timer();
    EXPECT_EQ(second->Label1->text(), "00:00:49");
    EXPECT_EQ(second->Text3->text(), "1");
}

// With the choice stored and five minutes typed, a display change to zero on a stopped countdown
// shows the full 00:05:00 and runs no action.
TEST_F(CountdownTest, AStoppedCountdownsDisplayChangeOnlyShowsTheFullDuration) {
    f.store().WriteOption("check8f2value", "1");
    openTimerTab();
    typeInto(d().Text9, "5");
    w->countdownControls().SetCountdownDisplay("00:00:00");
    EXPECT_EQ(w->Label1->text(), "00:05:00");
    EXPECT_TRUE(f.desktop().events.isEmpty());
}

// The installed Ding.wav must match, byte for byte, the one in the program's resources.
TEST_F(CountdownTest, TheSoundIsPutUnderTheWindowsFolderAtStart) {
    QFile installed(f.desktop().GetWinPath() + "/media/Ding.wav");
    QFile ours(":/sounds/Ding.wav");
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ours.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), ours.readAll());
}

// A second run of the program on the same settings.
std::unique_ptr<Application> Restart(test::AppFixture& f) {
    // The first run's primary window handles mnunow1 and its deferred deletions are flushed; the
    // second Application then gets new fakes on the same XDG root and directories, so what carries
    // over is what the first run wrote there.
    f.app().primary()->on_mnunow1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto again = std::make_unique<Application>(Application::Services{
        std::make_unique<test::FakeDesktop>(f.xdg.root()),
        std::make_unique<reg::Registry>(reg::Registry::Locations::fromXdg(f.xdg.dirs())),
        [](QWidget* parent) { return new test::FakeBrowserControl(parent); }});
    EXPECT_TRUE(again->Start());
    return again;
}

TEST_F(CountdownTest, ARestartRunsARunningCountdownAgainFromItsFullDuration) {
    openTimerTab();
    press(d().Check8);
    typeInto(d().Text9, "2");
    press(d().Command8);
    // Thirty ticks take 2:00 to 1:30; after the restart the countdown runs again from 00:02:00,
    // not from the time that was left.
    tick(30);
    EXPECT_EQ(w->Label1->text(), "00:01:30");

    std::unique_ptr<Application> again = Restart(f);
    Form1* primary = again->primary();
    EXPECT_TRUE(TimerEnabled(primary->Timer3));
    EXPECT_EQ(primary->Label1->text(), "00:02:00");
    EXPECT_FALSE(primary->mnutimerstart->isEnabled());
    EXPECT_EQ(primary->mnutimerpause->text(), "Pause");
    primary->countdownControls().Timer3_Timer();
    EXPECT_EQ(primary->Label1->text(), "00:01:59");
}

TEST_F(CountdownTest, ARestartWhilePausedComesBackIdle) {
    openTimerTab();
    press(d().Check8);
    typeInto(d().Text9, "2");
    press(d().Command8);
    tick(30);
    press(d().Command9);
    EXPECT_EQ(stored("mnutimerpause"), "Resume");

    // A pause stored as Resume comes back as Pause: the countdown is idle, Start is enabled, and
    // the dialog keeps the entered 2 minutes.
    std::unique_ptr<Application> again = Restart(f);
    Form1* primary = again->primary();
    EXPECT_FALSE(TimerEnabled(primary->Timer3));
    EXPECT_EQ(primary->mnutimerpause->text(), "Pause");
    EXPECT_EQ(AsText(again->store().ReadOption("mnutimerpause")), "Pause");
    EXPECT_TRUE(primary->mnutimerstart->isEnabled());
    EXPECT_FALSE(primary->mnutimerpause->isEnabled());
    primary->mnuquillane->trigger();
    Form2& dialog = again->options();
    EXPECT_TRUE(dialog.Command8->isEnabled());
    EXPECT_EQ(dialog.Text9->text(), "2");
}

}  // namespace
}  // namespace quillane
