#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "support/mock_bus.h"
#include "support/page_server.h"
#include "support/screenshots.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::ShotPath;
using test::XSession;

// Start on the Timer page with a time but no time-up action: nothing counts down behind the
// question, and afterwards the status area is what it was, an idle countdown's date.
TEST(CountdownWithoutChoiceDesktop, NothingRunsBehindTheQuestionAndTheStatusAreaStaysIdle) {
    test::ScopedEnv systemBus{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quillane-bus"};
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    // The home page loads at start, and its end starts the date display of an idle countdown.
    test::PageServer server;
    server.setPage("/home", "<html><head><title>Home Page</title></head><body>home</body></html>");
    x.store().WriteRegistryString(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main",
                                  "Start Page", server.url("/home"));
    x.store().WriteOption("check15value", "1");
    ASSERT_TRUE(x.startProgram("Home Page")) << x.programLog().toStdString();
    const auto stored = [&](const char* name) {
        return AsText(x.store().ReadOption(QString::fromLatin1(name)));
    };
    const auto statusArea = [&](const QString& name) {
        const QString path = ShotPath(name);
        EXPECT_TRUE(x.screenshot(path));
        const QRect window = x.windowGeometry(x.waitForWindow("Home Page"));
        return QImage(path).copy(window.right() - 130, window.top(), 125, 70);
    };

    // Preferences > Quillane Options, then Ctrl+Tab to the Timer page: the focus in the minutes.
    ASSERT_TRUE(x.activate(x.waitForWindow("Home Page")));
    x.key("alt+p");
    XSession::pause(300);
    x.key("alt+p");
    XSession::pause(400);
    x.key("q");
    const QString dialog = x.waitForWindow("^Quillane Options");
    ASSERT_FALSE(dialog.isEmpty()) << x.programLog().toStdString();
    ASSERT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == dialog; }, 10000));
    for (int page = 0; page < 3; ++page) {
        x.key("ctrl+Tab");
    }
    x.type("1");
    ASSERT_TRUE(XSession::waitUntil([&] { return stored("Textbox9f2Value") == "1"; }));
    XSession::pause(1000);
    const QImage idle = statusArea("no-choice-before.png");

    // Start: the Timer page's button, placed in twips on the page at 240, 600.
    x.click(dialog, qRound((240 + 120 + 480) / 15.0), qRound((600 + 4080 + 165) / 15.0));
    const QString box = x.waitForWindow("^Quillane$");
    ASSERT_FALSE(box.isEmpty()) << x.programLog().toStdString();
    const QImage asked = statusArea("no-choice-asked.png");
    XSession::pause(2500);  // more than two ticks, were a countdown running
    EXPECT_EQ(statusArea("no-choice-asked-later.png"), asked) << "nothing counts down";
    EXPECT_NE(stored("Timer3f1Value"), "True");

    ASSERT_TRUE(x.activate(box));
    const QString before = x.clipboard();
    x.key("ctrl+c");
    XSession::waitUntil([&] { return x.clipboard() != before; }, 5000);
    EXPECT_EQ(x.clipboard(), "Quillane\nPlease select one of the four available options.");
    x.key("Return");
    ASSERT_TRUE(XSession::waitUntil([&] { return x.findWindows("^Quillane$").isEmpty(); }));
    XSession::pause(1500);
    EXPECT_EQ(statusArea("no-choice-after.png"), idle)
        << "the status area shows the idle countdown's date, not a time";
    EXPECT_NE(stored("Timer3f1Value"), "True");
    EXPECT_TRUE(x.programRunning());
}

}  // namespace
}  // namespace quillane
