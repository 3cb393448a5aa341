/*
 * Checks that a countdown ending in a power-off the fake desktop refuses still ends the
 * countdown's controls, and then shows exactly one warning that carries the refusal reason. The
 * fixture starts the app, attaches the countdown steps to the fixture and primary window, and
 * opens the Timer tab. The test runs the same countdown twice: the second pass first creates
 * regedt32.exe under the system path, which sends the power-off down the other family's branch.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "support/countdown_steps.h"

namespace quillane {
namespace {

class PowerOffFailureTest : public test::StartedAppTest, protected test::CountdownSteps {
  protected:
    void SetUp() override {
        StartedAppTest::SetUp();
        attach(f, w);
        openTimerTab();
    }
};

// A power-off that does not happen (no logind to ask, or it refuses) is said so, with the reason,
// after the countdown's controls have ended as after any countdown, on either family's way.
TEST_F(PowerOffFailureTest, TheUserIsToldTheComputerStaysOnAndWhy) {
    const QString reason =
        "Interactive authentication required. "
        "(org.freedesktop.DBus.Error.InteractiveAuthorizationRequired)";
    f.desktop().powerOffFailure = reason;
    for (const bool windowsNt : {false, true}) {
        SCOPED_TRACE(windowsNt ? "ExitWindowsEx" : "the other family's command line");
        if (windowsNt) {
            ASSERT_TRUE(
                QFile(f.desktop().GetSystemPath() + "/regedt32.exe").open(QIODevice::WriteOnly));
        }
        f.desktop().messages.clear();
        // Lowered first, so that the press raises Check11 through its handler whatever state the
        // previous pass left.
        d().Check11->setChecked(false);
        press(d().Check11);
        typeInto(d().Text15, "2");
        press(d().Command8);
        ASSERT_TRUE(TimerEnabled(w->Timer3));
        tick(2);
        // Once the countdown ends, Command8 and the Timer Start menu item are enabled again, and
        // Command9 and Command10 are disabled.
        EXPECT_TRUE(d().Command8->isEnabled());
        EXPECT_FALSE(d().Command9->isEnabled());
        EXPECT_FALSE(d().Command10->isEnabled());
        EXPECT_TRUE(w->mnutimerstart->isEnabled());
        // The warning may arrive after the controls reset, so it is waited for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.desktop().messages.isEmpty(); }, 2000));
        ASSERT_EQ(f.desktop().messages.size(), 1);
        const auto& told = f.desktop().messages.first();
        EXPECT_EQ(told.text, "The computer could not be switched off.\n\n" + reason);
        EXPECT_EQ(told.title, "Quillane");
        EXPECT_EQ(told.icon, platform::MsgIcon::Warning);
        // One more tick must stop Timer3, and processing events afterwards confirms that the
        // failure is not reported again.
        tick();
        EXPECT_FALSE(TimerEnabled(w->Timer3));
        QCoreApplication::processEvents();
        EXPECT_EQ(f.desktop().messages.size(), 1) << "told once";
    }
}

}  // namespace
}  // namespace quillane
