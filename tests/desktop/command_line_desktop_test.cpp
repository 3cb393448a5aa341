#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// Options are answered without a display, and a socket left behind by a copy that died (its
// window gone, nobody listening) does not keep the next start from becoming the browser.
TEST_F(CommandLineDesktop, OptionsAndALeftoverSocketAreAnsweredWithoutARunningCopy) {
    QProcessEnvironment noDisplay = x.environment();
    noDisplay.remove("DISPLAY");
    noDisplay.remove("WAYLAND_DISPLAY");
    const struct {
        QStringList arguments;
        int exitCode;
        QByteArray out, err;
    } cases[] = {
        {{"--help"}, 0, "Usage: quillane [OPTION]...", ""},
        {{"--version"}, 0, "Quillane 2.0", ""},
        {{"--no-such-option"}, 2, "", "Try 'quillane --help'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess run;
        run.setProcessEnvironment(noDisplay);
        run.start(QUILLANE_BINARY, c.arguments);
        ASSERT_TRUE(run.waitForFinished(20000));
        EXPECT_EQ(run.exitCode(), c.exitCode);
        EXPECT_TRUE(run.readAllStandardOutput().contains(c.out));
        EXPECT_TRUE(run.readAllStandardError().contains(c.err));
    }

    // The socket file of a copy that was killed: there, and refusing connections.
    const QString runtime = x.environment().value("XDG_RUNTIME_DIR");
    ASSERT_FALSE(runtime.isEmpty());
    QDir().mkpath(runtime);
    const QByteArray path =
        QFile::encodeName(runtime + QString("/quillane-%1.socket").arg(::geteuid()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(QFile::decodeName(path)));
    ASSERT_TRUE(x.startProgram("^Page first$", true, {url("first")}))
        << x.programLog().toStdString();
    EXPECT_TRUE(server.requests.contains("/first.html"));
    // The new copy listens there now: a second start reaches it.
    EXPECT_EQ(secondStart({url("second")}), 0);
    EXPECT_FALSE(x.waitForWindow(titled("second")).isEmpty()) << x.programLog().toStdString();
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
