#include <gtest/gtest.h>

#include "support/page_server.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

// A page that shows message after message, each far taller than the screen, no longer holds the
// user: each dialog fits on the screen, the second one offers to stop the page's messages, and
// once the user takes that with the keyboard the page runs on and the window is theirs again.
TEST(PageMessagesDesktop, AFloodOfHugeMessagesIsStoppedWithTheKeyboard) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    test::PageServer server;
    server.setPage("/flood",
                   "<html><head><title>Flood</title></head><body><script>"
                   "window.onload = function () {"
                   "  for (var i = 0; i < 200; i++) alert('message ' + i + '\\n'.repeat(3000));"
                   "  document.title = 'Done'; };"
                   "</script></body></html>");
    x.store().WriteOption("check16value", "1");
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    const QString window = x.mainWindow();
    ASSERT_TRUE(x.activate(window));
    x.key("ctrl+l");
    x.type(server.url("/flood"));
    x.key("Delete");
    x.key("Return");

    const QString first = x.waitForWindow("^JavaScript Alert - http://127\\.0\\.0\\.1");
    ASSERT_FALSE(first.isEmpty()) << x.programLog().toStdString();
    const QRect screen(0, 0, 1280, 1024);
    EXPECT_TRUE(screen.contains(x.windowGeometry(first)))
        << x.windowGeometry(first).height() << " high";
    ASSERT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == first; }));
    x.key("Return");

    QString second;
    ASSERT_TRUE(XSession::waitUntil([&] {
        const QStringList now = x.findWindows("^JavaScript Alert - ");
        second = now.value(0);
        return !second.isEmpty() && second != first && x.activeWindow() == second;
    })) << x.programLog().toStdString();
    x.key("alt+d");
    x.key("Return");

    EXPECT_TRUE(XSession::waitUntil([&] { return x.windowName(window) == "Done"; }))
        << x.windowName(window).toStdString();
    EXPECT_TRUE(x.findWindows("^JavaScript Alert - ").isEmpty());
    // The window takes the user's keys again: Exit from its menu ends the program.
    ASSERT_TRUE(x.activate(window));
    x.key("alt+x");
    x.key("q");
    EXPECT_TRUE(x.waitForProgramEnd()) << x.programLog().toStdString();
    EXPECT_EQ(x.program().exitCode(), 0);
}

}  // namespace
}  // namespace quillane
