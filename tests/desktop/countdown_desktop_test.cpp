#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <iostream>

#include "support/mock_bus.h"
#include "support/screenshots.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::ShotPath;
using test::XSession;

// The countdown on the built program, driven with real X input: the Options dialog's Timer page
// opened from the keyboard, its buttons clicked, the status area read from the screen.
class CountdownDesktopTest : public ::testing::Test {
  protected:
    // No sound reaches a speaker (ALSA's null device) and no power-off reaches this machine,
    // whatever a test does.
    test::ScopedEnv soundDriver{"CANBERRA_DRIVER", "alsa"};
    test::ScopedEnv soundDevice{"CANBERRA_DEVICE", "null"};
    test::ScopedEnv systemBus{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quillane-bus"};

    QString stored(XSession& x, const char* name) {
        return AsText(x.store().ReadOption(QString::fromLatin1(name)));
    }
    bool waitForStored(XSession& x, const char* name, const QString& value) {
        return XSession::waitUntil([&] { return stored(x, name) == value; }, 20000);
    }
    // The main window as it is now (the toolkit may have replaced the first one it showed).
    QString mainWindow(XSession& x) { return x.waitForWindow("^Quillane \\(version 2\\.0\\)$"); }
    // Tools > Timer > Start from the keyboard.
    void menuStart(XSession& x) {
        ASSERT_TRUE(x.activate(mainWindow(x)));
        x.key("alt+t");
        XSession::pause(400);
        x.key("i");
        XSession::pause(400);
        x.key("s");
    }
    // A message box: its title is the program's and not cut short by a short text, Ctrl+C
    // copies its text; Return closes it.
    QString readAndCloseMessage(XSession& x, const QString& box) {
        EXPECT_TRUE(x.activate(box));
        EXPECT_GE(x.windowGeometry(box).width(), 240);
        const QString before = x.clipboard();
        x.key("ctrl+c");
        QString text;
        XSession::waitUntil(
            [&] {
                text = x.clipboard();
                return text != before;
            },
            5000);
        x.key("Return");
        EXPECT_TRUE(XSession::waitUntil([&] { return x.findWindows("^Quillane$").isEmpty(); }));
        return text;
    }
    // With no time stored, the menu's Start asks for one and opens the Timer page with the
    // focus in the minutes.
    QString openTimerPage(XSession& x) {
        menuStart(x);
        const QString box = x.waitForWindow("^Quillane$");
        EXPECT_FALSE(box.isEmpty()) << x.programLog().toStdString();
        EXPECT_EQ(readAndCloseMessage(x, box), "Quillane\nPlease enter in a time value.");
        const QString dialog = x.waitForWindow("^Quillane Options");
        EXPECT_FALSE(dialog.isEmpty());
        EXPECT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == dialog; }, 10000));
        return dialog;
    }
    // Preferences > Quillane Options (Alt+P reaches S&pawn first, then &Preferences), then the
    // pages turned to the Timer page with Ctrl+Tab: the focus lands in the minutes.
    QString openOptionsAtTheTimerPage(XSession& x) {
        EXPECT_TRUE(x.activate(mainWindow(x)));
        x.key("alt+p");
        XSession::pause(300);
        x.key("alt+p");
        XSession::pause(400);
        x.key("q");
        const QString dialog = x.waitForWindow("^Quillane Options");
        EXPECT_FALSE(dialog.isEmpty()) << x.programLog().toStdString();
        EXPECT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == dialog; }, 10000));
        for (int page = 0; page < 3; ++page) {
            x.key("ctrl+Tab");
        }
        return dialog;
    }
    // The Timer page's buttons, placed in twips on the page, which lies at 240, 600 twips.
    void clickButton(XSession& x, const QString& dialog, double leftTwips) {
        const double topTwips = 600 + 4080 + 165;
        x.click(dialog, qRound((240 + leftTwips + 480) / 15.0), qRound(topTwips / 15.0));
    }
    void clickStart(XSession& x, const QString& dialog) { clickButton(x, dialog, 120); }
    void clickPauseOrResume(XSession& x, const QString& dialog) { clickButton(x, dialog, 1200); }
    void clickReset(XSession& x, const QString& dialog) { clickButton(x, dialog, 2280); }

    // The status area at the main window's top right, as it is on the screen now.
    QImage statusArea(XSession& x, const QString& name) {
        const QString path = ShotPath(name);
        EXPECT_TRUE(x.screenshot(path));
        const QRect window = x.windowGeometry(mainWindow(x));
        return QImage(path).copy(window.right() - 130, window.top(), 125, 70);
    }
    // True once the status area shows something else than `before`.
    bool waitForStatusChange(XSession& x, const QImage& before, const QString& name) {
        return XSession::waitUntil([&] { return statusArea(x, name) != before; }, 15000);
    }
};

TEST_F(CountdownDesktopTest, FiveSecondsOnTheTimerPageEndWithTheReminder) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    const QString dialog = openTimerPage(x);
    ASSERT_FALSE(dialog.isEmpty());

    // Minutes empty, five seconds, the reminder chosen.
    x.key("Tab");
    x.type("5");
    x.key("Tab");
    x.key("space");
    ASSERT_TRUE(waitForStored(x, "Textbox15f2Value", "5"));
    ASSERT_TRUE(waitForStored(x, "check8f2value", "1"));

    QElapsedTimer clock;
    clock.start();
    clickStart(x, dialog);
    ASSERT_TRUE(waitForStored(x, "Timer3f1Value", "True"));
    const QImage first = statusArea(x, "countdown-5s-running-1.png");
    EXPECT_TRUE(waitForStatusChange(x, first, "countdown-5s-running-2.png"))
        << "the status area counts down";

    const QString box = x.waitForWindow("^Quillane$", 20000);
    const qint64 shown = clock.elapsed();
    ASSERT_FALSE(box.isEmpty());
    x.screenshot(ShotPath("countdown-5s-time-is-up.png"));
    std::cout << "\"Time is up!\" after " << shown << " ms (five ticks of 970 ms: 4850 ms)\n";
    RecordProperty("time_is_up_ms", static_cast<int>(shown));
    EXPECT_GE(shown, 4800) << "never before the fifth tick";
    EXPECT_LT(shown, 12000);
    EXPECT_EQ(readAndCloseMessage(x, box), "Quillane\nTime is up!");

    // The countdown ends on the tick after the reminder; the time stays for the next start.
    EXPECT_TRUE(waitForStored(x, "Timer3f1Value", "False"));
    EXPECT_EQ(stored(x, "Textbox4f1Value"), "5");
    EXPECT_EQ(stored(x, "mnutimerpause"), "Pause");
    EXPECT_TRUE(x.programRunning());
}

TEST_F(CountdownDesktopTest, PauseResumeAndResetOnTheTimerPage) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    const QString dialog = openOptionsAtTheTimerPage(x);
    ASSERT_FALSE(dialog.isEmpty());

    x.type("1");
    x.key("Tab");
    x.key("Tab");
    x.key("space");
    ASSERT_TRUE(waitForStored(x, "check8f2value", "1"));
    ASSERT_TRUE(waitForStored(x, "Textbox9f2Value", "1"));
    clickStart(x, dialog);
    ASSERT_TRUE(waitForStored(x, "Timer3f1Value", "True"));
    const QImage started = statusArea(x, "timer-page-started.png");
    ASSERT_TRUE(waitForStatusChange(x, started, "timer-page-running.png")) << "the first tick";
    const QImage running = statusArea(x, "timer-page-running.png");
    EXPECT_TRUE(waitForStatusChange(x, running, "timer-page-running-later.png"))
        << "it counts down";

    clickPauseOrResume(x, dialog);
    ASSERT_TRUE(waitForStored(x, "mnutimerpause", "Resume"));
    EXPECT_EQ(stored(x, "Timer3f1Value"), "False");
    const QImage paused = statusArea(x, "timer-page-paused.png");
    XSession::pause(2500);  // more than two ticks
    EXPECT_EQ(statusArea(x, "timer-page-paused-later.png"), paused) << "a pause holds still";

    clickPauseOrResume(x, dialog);  // Resume, in Pause's place
    ASSERT_TRUE(waitForStored(x, "mnutimerpause", "Pause"));
    EXPECT_TRUE(waitForStored(x, "Timer3f1Value", "True"));

    clickReset(x, dialog);
    EXPECT_TRUE(waitForStored(x, "Timer3f1Value", "False"));
    EXPECT_EQ(stored(x, "Textbox3f1Value"), "1");
    x.screenshot(ShotPath("timer-page-reset.png"));
}

// The shutdown asks logind, here a mock on a private bus, to power off: on this desktop through
// the other family's command line, and through ExitWindowsEx where regedt32.exe stands.
TEST_F(CountdownDesktopTest, ShutdownAsksLogindToPowerOff) {
    for (const bool windowsNT : {false, true}) {
        SCOPED_TRACE(windowsNT ? "regedt32.exe in the system folder" : "this desktop");
        test::MockLogind logind;
        ASSERT_TRUE(logind.ready()) << logind.error().toStdString();
        test::ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", logind.busAddress().toUtf8());
        XSession x;
        ASSERT_TRUE(x.ready()) << x.error().toStdString();
        x.store().WriteOption("Textbox15f2Value", "2");
        x.store().WriteOption("check11f2value", "1");
        if (windowsNT) {
            const QString system = x.xdg().dataHome() + "/quillane/windows/system";
            QDir().mkpath(system);
            ASSERT_TRUE(QFile(system + "/regedt32.exe").open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();

        menuStart(x);  // a time is stored: the countdown runs at once
        ASSERT_TRUE(waitForStored(x, "Timer3f1Value", "True"));
        ASSERT_TRUE(logind.waitForCalls(1)) << x.programLog().toStdString();
        EXPECT_EQ(logind.calls(), QStringList{"PowerOff True"});
        EXPECT_TRUE(waitForStored(x, "Timer3f1Value", "False"));
    }
}

}  // namespace
}  // namespace quillane
