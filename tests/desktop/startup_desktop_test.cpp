#include <gtest/gtest.h>

#include <QFileInfo>

#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

// The caption is the program's own, with nothing appended by the toolkit.
TEST(StartupDesktop, TheMainWindowOpensWithItsOwnCaption) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    EXPECT_EQ(x.windowName(x.mainWindow()), "Quillane (version 2.0)");
    // The engine's cache goes where the desktop keeps caches, not beside the settings.
    const QString cache = x.xdg().cacheHome() + "/quillane/engine";
    EXPECT_TRUE(XSession::waitUntil([&] { return QFileInfo(cache).isDir(); }, 10000))
        << cache.toStdString();
}

}  // namespace
}  // namespace quillane

namespace quillane {
namespace {

// The stored "Browser Startup" choice, as the window manager sees the window afterwards.
TEST(StartupDesktop, TheStoredStartUpStateIsTheWindowManagersState) {
    struct Case {
        const char* option;
        QStringList states;  // in _NET_WM_STATE
        QString wmState;
    };
    const Case cases[] = {
        {"option5value", {"_NET_WM_STATE_HIDDEN"}, "Iconic"},
        {"option7value",
         {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
         "Normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        test::XSession x;
        ASSERT_TRUE(x.ready()) << x.error().toStdString();
        x.store().WriteOption(c.option, "True");
        // A minimized window is not visible; find it whatever its state.
        ASSERT_TRUE(x.startProgram("^Quillane \\(version 2\\.0\\)$", false))
            << x.programLog().toStdString();
        const QString window = x.mainWindow();
        EXPECT_TRUE(test::XSession::waitUntil(
            [&] {
                const QStringList states = x.netWmState(window);
                for (const QString& s : c.states) {
                    if (!states.contains(s)) {
                        return false;
                    }
                }
                return x.wmState(window) == c.wmState;
            },
            10000))
            << x.netWmState(window).join(' ').toStdString() << " / "
            << x.wmState(window).toStdString();
    }
}

}  // namespace
}  // namespace quillane
