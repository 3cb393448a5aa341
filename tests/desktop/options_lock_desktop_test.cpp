#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <functional>

#include "options/admin_password.h"
#include "support/mock_bus.h"
#include "support/screenshots.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::ShotPath;
using test::XSession;

// Where a person clicks on the Options dialog: the centre of a control placed on a page in
// twips (15 to a pixel at 96 dots per inch; the pages lie at 240, 600).
QPoint onPage(int left, int top) {
    return {(240 + left + 127) / 15 + 1, (600 + top + 127) / 15 + 1};
}
const QPoint kCheck11 = onPage(120, 3560);  // Timer page: "Shutdown the computer. "
const QPoint kCheck5 = onPage(2640, 720);   // Startup page: Windows Startup "Manual" (locked)

const char* const kPassword = "letmein";

// The administrator lock on the built program, with real X input: unlocked, turned to the Timer
// page and closed (the window manager's Close, as the close box, or Escape), the dialog comes
// back by every route locked, never on the Timer page.
class OptionsLockDesktop : public ::testing::Test {
  protected:
    test::ScopedEnv systemBus{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quillane-bus"};
    XSession x;

    QString stored(const char* name) {
        return AsText(x.store().ReadOption(QString::fromLatin1(name)));
    }
    QString mainWindow() { return x.waitForWindow("^Quillane \\(version 2\\.0\\)$"); }
    QString optionsWindow(int ms = 20000) {
        return x.waitForWindow("^(Quillane Options|Access Granted!)", ms);
    }
    bool optionsGone() {
        return XSession::waitUntil(
            [&] { return x.findWindows("^(Quillane Options|Access Granted!)").isEmpty(); });
    }
    void closeMessage(const QString& expectedName = "^Quillane$") {
        const QString box = x.waitForWindow(expectedName);
        ASSERT_FALSE(box.isEmpty()) << x.programLog().toStdString();
        ASSERT_TRUE(x.activate(box));
        x.key("Return");
        ASSERT_TRUE(XSession::waitUntil([&] { return x.findWindows(expectedName).isEmpty(); }));
    }
    void menu(const QStringList& keys) {
        ASSERT_TRUE(x.activate(mainWindow()));
        for (const QString& k : keys) {
            x.key(k);
            XSession::pause(350);
        }
    }
    // Clicks a point of the dialog, as a person does.
    void clickOn(const QString& dialog, QPoint at) {
        ASSERT_TRUE(x.activate(dialog));
        x.click(dialog, at.x(), at.y());
        XSession::pause(600);
    }

    // Unlocks the dialog with the password, turns to the Timer page and shows that its controls
    // answer there (Check11 on and off again), then closes it.
    void unlockOnTheTimerPageAndClose(bool byEscape) {
        menu({"alt+p", "alt+p", "q"});
        const QString dialog = optionsWindow();
        ASSERT_FALSE(dialog.isEmpty()) << x.programLog().toStdString();
        ASSERT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == dialog; }, 10000));
        x.type(kPassword);
        x.key("Return");
        ASSERT_FALSE(x.waitForWindow("^Access Granted!$", 15000).isEmpty());
        for (int page = 0; page < 3; ++page) {
            x.key("ctrl+Tab");
        }
        clickOn(dialog, kCheck11);
        ASSERT_TRUE(XSession::waitUntil([&] { return stored("check11f2value") == "1"; }))
            << "unlocked, the Timer page answers";
        clickOn(dialog, kCheck11);
        ASSERT_TRUE(XSession::waitUntil([&] { return stored("check11f2value") == "0"; }));
        ASSERT_TRUE(x.activate(dialog));
        x.key(byEscape ? "Escape" : "alt+F4");  // alt+F4: the window manager's Close
        ASSERT_TRUE(optionsGone());
    }

    // The dialog as a route opened it: neither a Timer-page control nor a locked one answers,
    // even after trying to turn the pages.
    void expectLocked(const QString& dialog, const QString& shot) {
        x.screenshot(ShotPath(shot));
        clickOn(dialog, kCheck11);
        clickOn(dialog, kCheck5);
        x.key("ctrl+Tab");
        x.key("ctrl+Tab");
        x.key("ctrl+Tab");
        XSession::pause(300);
        clickOn(dialog, kCheck11);
        XSession::pause(800);
        EXPECT_EQ(stored("check11f2value"), "0") << "the Timer page was within reach";
        EXPECT_EQ(stored("check5value"), "") << "a locked control answered";
    }
};

TEST_F(OptionsLockDesktop, ClosedUnlockedOnTheTimerPageItComesBackLockedByEveryRoute) {
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    x.store().WriteOption("TextboxppValue", AdminPassword::hash(kPassword));
    x.store().WriteOption("check7advalue", "1");
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();

    struct Route {
        const char* name;
        std::function<void()> open;
    };
    const Route routes[] = {
        {"Preferences > Quillane Options",
         [&] {
             menu({"alt+p", "alt+p", "q"});
         }},
        {"Preferences > Internet Options",
         [&] {
             menu({"alt+p", "alt+p", "i"});
         }},
        {"Quick Save with no folder",
         [&] {
             menu({"alt+q"});
             closeMessage();
         }},
        {"Tools > Timer > Start with no time",
         [&] {
             menu({"alt+t", "i", "s"});
             closeMessage();
         }},
    };
    for (const Route& route : routes) {
        for (const bool byEscape : {false, true}) {
            SCOPED_TRACE(std::string(route.name) +
                         (byEscape ? ", closed by Escape" : ", closed by the window manager"));
            unlockOnTheTimerPageAndClose(byEscape);
            if (HasFatalFailure()) {
                return;
            }
            route.open();
            const QString dialog = optionsWindow();
            ASSERT_FALSE(dialog.isEmpty()) << x.programLog().toStdString();
            expectLocked(dialog, QString("options-lock-%1-%2.png")
                                     .arg(&route - routes)
                                     .arg(byEscape ? "escape" : "close"));
            ASSERT_TRUE(x.activate(dialog));
            x.key("Escape");
            ASSERT_TRUE(optionsGone());
        }
    }
    EXPECT_TRUE(x.programRunning());
}

}  // namespace
}  // namespace quillane
