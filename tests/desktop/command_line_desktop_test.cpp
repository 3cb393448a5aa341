#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

#include "support/page_server.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

// The program given addresses and files on its command line, by a person in a terminal, by
// another program, or by xdg-open once it is the desktop's web browser.
class CommandLineDesktop : public ::testing::Test {
  protected:
    XSession x;
    test::PageServer server;

    void SetUp() override {
        ASSERT_TRUE(x.ready()) << x.error().toStdString();
        for (const char* page : {"first", "second", "third", "shortcut", "linked", "typed"}) {
            server.setPage(QString("/%1.html").arg(page),
                           QString("<html><head><title>Page %1</title></head><body>%1</body>"
                                   "</html>")
                               .arg(page)
                               .toUtf8());
        }
    }
    QString url(const QString& page) const { return server.url("/" + page + ".html"); }
    // An Internet shortcut file as another browser saves it.
    QString shortcut(const QString& name, const QString& address) {
        const QString path = x.xdg().root() + "/home/" + name;
        x.xdg().write("home/" + name,
                      "[InternetShortcut]\r\nURL=" + address.toUtf8() + "\r\nIconIndex=0\r\n");
        return path;
    }
    // Another start of the program beside the running one; its exit code, -1 if it ran on.
    int secondStart(const QStringList& arguments, QProcessEnvironment env = {}) {
        QProcess second;
        second.setProcessEnvironment(env.isEmpty() ? x.program().processEnvironment() : env);
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(x.program().program(), arguments);
        if (!second.waitForFinished(20000)) {
            second.kill();
            second.waitForFinished();
            return -1;
        }
        return second.exitCode();
    }
    QString titled(const QString& page) { return "^Page " + page + "$"; }
};

// With a copy running, an address opens there in a new window that the window manager makes
// the active one; the page the user had stays in its window. A plain second start brings the
// primary window back and makes it active.
TEST_F(CommandLineDesktop, ARunningCopyOpensTheAddressAndComesForward) {
    ASSERT_TRUE(x.startProgram("^Page first$", true, {url("first")}))
        << x.programLog().toStdString();
    const QString primary = x.mainWindow();
    EXPECT_EQ(x.findWindows("^Page ").size(), 1);

    EXPECT_EQ(secondStart({url("second")}), 0);
    const QString opened = x.waitForWindow(titled("second"));
    ASSERT_FALSE(opened.isEmpty()) << x.programLog().toStdString();
    EXPECT_NE(opened, primary);
    EXPECT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == opened; }, 10000))
        << "active: " << x.activeWindow().toStdString();
    EXPECT_EQ(x.windowName(primary), "Page first");
    EXPECT_TRUE(x.programRunning());

    x.run("xdotool", {"windowminimize", primary});
    ASSERT_TRUE(XSession::waitUntil([&] { return x.wmState(primary) == "Iconic"; }, 5000));
    EXPECT_EQ(secondStart({}), 0);
    EXPECT_TRUE(XSession::waitUntil([&] { return x.wmState(primary) == "Normal"; }, 5000));
    EXPECT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == primary; }, 10000))
        << "active: " << x.activeWindow().toStdString();
    EXPECT_EQ(x.findWindows("^Page ").size(), 2) << "a plain second start opened a window";

    // Words that are no page open nothing, and options of the toolkit or the engine are not
    // taken.
    const int windows = int(x.findWindows(".").size());
    EXPECT_EQ(secondStart({"--", "javascript:alert(1)", "data:text/html,x"}), 0);
    EXPECT_EQ(secondStart({"--renderer-cmd-prefix=xterm", url("third")}), 2);
    XSession::pause(1500);
    EXPECT_EQ(x.findWindows(".").size(), windows);
    EXPECT_FALSE(server.requests.contains("/third.html"));
}

// A first start: the shortcut file's address in the primary window, a local page in a window of
// its own.
TEST_F(CommandLineDesktop, AShortcutFileOnTheCommandLineOpensItsAddress) {
    const QString file = shortcut("Saved page.url", url("shortcut"));
    x.xdg().write("home/local.html", "<html><head><title>Page local</title></head></html>");
    ASSERT_TRUE(
        x.startProgram("^Page shortcut$", true, {file, x.xdg().root() + "/home/local.html"}))
        << x.programLog().toStdString();
    EXPECT_FALSE(x.waitForWindow(titled("local")).isEmpty()) << x.programLog().toStdString();
    EXPECT_TRUE(server.requests.contains("/shortcut.html"));
    const QString local = x.findWindows(titled("local")).value(0);
    EXPECT_TRUE(x.netWmState(local).contains("_NET_WM_STATE_MAXIMIZED_VERT"))
        << "not made as Spawn makes it";
}

// Once Quillane is the desktop's web browser, xdg-open sends it links and shortcut files: the
// first starts the program, the next reaches the running copy.
TEST_F(CommandLineDesktop, XdgOpenReachesQuillaneOnceItIsTheDefaultBrowser) {
    // The desktop entry as installed, in the private data folder, naming this build.
    QFile source(QUILLANE_DESKTOP_ENTRY);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray entry = source.readAll();
    entry.replace("\nExec=quillane ", "\nExec=" + QByteArray(QUILLANE_BINARY) + " ");
    x.xdg().write("data/applications/quillane.desktop", entry);

    // xdg-utils as on a desktop it does not know (its generic way): no desktop named, no
    // $BROWSER; the MIME database of the system, the applications of the private folders.
    QProcessEnvironment env = x.environment();
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "BROWSER"}) {
        env.remove(name);
    }
    env.insert("XDG_DATA_DIRS", x.xdg().dataDir() + ":/usr/share");
    const auto xdg = [&](const QString& tool, const QStringList& arguments) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(x.xdg().root() + "/home");
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tool, arguments);
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
        }
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAll()).trimmed());
    };
    ASSERT_EQ(xdg("xdg-settings", {"set", "default-web-browser", "quillane.desktop"}).first, 0);
    EXPECT_EQ(xdg("xdg-settings", {"get", "default-web-browser"}).second, "quillane.desktop");
    ASSERT_EQ(xdg("xdg-mime", {"default", "quillane.desktop", "application/x-mswinurl"}).first, 0);
    EXPECT_EQ(xdg("xdg-mime", {"query", "default", "application/x-mswinurl"}).second,
              "quillane.desktop");

    // The first link starts the program (xdg-open waits for it to end).
    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(x.xdg().root() + "/home");
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start("xdg-open", {url("linked")});
    const QString linked = x.waitForWindow(titled("linked"), 30000);
    ASSERT_FALSE(linked.isEmpty());
    const qint64 pid = x.run("xdotool", {"getwindowpid", linked}).toLongLong();
    const auto end = qScopeGuard([&] {
        if (pid > 0) {
            QProcess::execute("kill", {QString::number(pid)});
        }
        if (!first.waitForFinished(20000)) {
            first.kill();
            first.waitForFinished();
        }
    });

    shortcut("typed.url", url("typed"));
    EXPECT_EQ(xdg("xdg-open", {"typed.url"}).first, 0);
    const QString typed = x.waitForWindow(titled("typed"), 30000);
    EXPECT_FALSE(typed.isEmpty());
    EXPECT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == typed; }, 10000));
    EXPECT_TRUE(server.requests.contains("/typed.html"));
    EXPECT_EQ(x.run("xdotool", {"getwindowpid", typed}).toLongLong(), pid)
        << "a second copy of the program runs";
}

}  // namespace
}  // namespace quillane
