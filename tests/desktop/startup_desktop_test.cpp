#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/desktop.h"
#include "support/page_server.h"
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
    // The window manager has the program's icon in the sizes it draws for a window.
    const QString icons = x.run("xprop", {"-id", x.mainWindow(), "_NET_WM_ICON"});
    for (int size : {16, 24, 32, 48, 64}) {
        EXPECT_TRUE(icons.contains(QString("Icon (%1 x %1)").arg(size))) << size;
    }
    // The engine's cache goes where the desktop keeps caches, not beside the settings.
    const QString cache = x.xdg().cacheHome() + "/quillane/engine";
    EXPECT_TRUE(XSession::waitUntil([&] { return QFileInfo(cache).isDir(); }, 10000))
        << cache.toStdString();
}

// A long typed-address history already on disk is in the address bar from the start: the
// first prefix typed completes to the newest listed address, and Enter loads it.
TEST(StartupDesktop, ALongHistoryOnDiskCompletesTheFirstAddressTyped) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    test::PageServer server;
    for (const char* page : {"newest", "older"}) {
        server.setPage(QString("/listed-%1").arg(page),
                       QString("<html><head><title>Listed %1</title></head><body>%1</body></html>")
                           .arg(page)
                           .toUtf8());
    }
    x.store().WriteOption("check16value", "1");
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    const QString folder = x.xdg().dataHome() + "/quillane";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile history(folder + "/" + platform::fitUserName(QString::fromLocal8Bit(user->pw_name)) +
                  ".txt");
    ASSERT_TRUE(history.open(QIODevice::WriteOnly));
    QByteArray lines =
        (server.url("/listed-newest") + "\r\n" + server.url("/listed-older") + "\r\n").toUtf8();
    for (int i = 0; i < 50000; ++i) {
        lines += "http://site" + QByteArray::number(i) + ".example.test/\r\n";
    }
    history.write(lines);
    history.close();

    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    const QString window = x.mainWindow();
    ASSERT_TRUE(x.activate(window));
    x.key("ctrl+l");
    x.type(server.url("/listed-"));
    x.key("Return");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.windowName(window) == "Listed newest"; }, 20000))
        << x.windowName(window).toStdString();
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

namespace quillane {
namespace {

// A first run stores what its start-up decided, and the shutdown that Exit runs stores the
// history limit as the program ends: settings written in the program's last moments are not
// lost.
TEST(StartupDesktop, AFirstRunStoresItsSettingsUpToTheLastMoment) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    const auto stored = [&](const char* name) { return x.store().ReadOption(name); };
    EXPECT_TRUE(XSession::waitUntil([&] { return stored("mnutimerpause") == "Pause"; }, 10000));
    EXPECT_EQ(stored("check16value"), "0");
    EXPECT_EQ(stored("check17value"), "1");
    EXPECT_FALSE(stored("Slider1value"));

    ASSERT_TRUE(x.activate(x.mainWindow()));
    x.key("ctrl+e");
    ASSERT_TRUE(x.waitForProgramEnd()) << x.programLog().toStdString();
    EXPECT_EQ(stored("Slider1value"), "0");
}

}  // namespace
}  // namespace quillane
