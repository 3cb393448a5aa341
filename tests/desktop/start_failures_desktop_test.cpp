#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <cstring>
#include <functional>

#include "support/page_server.h"
#include "support/screenshots.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

constexpr uid_t kNobody = 65534;
const QString kMessageBox = QStringLiteral("^Quillane$");

bool giveToNobody(const QString& path) {
    return ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
}

// A local socket that listens where another user's process would, given to that user; it
// remembers whether anybody knocked.
class PlantedSocket {
  public:
    explicit PlantedSocket(const QString& path) : path_(path) {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0 || size_t(name.size()) >= sizeof(address.sun_path)) {
            return;
        }
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                     ::listen(fd_, 8) == 0 && giveToNobody(path);
    }
    ~PlantedSocket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    PlantedSocket(const PlantedSocket&) = delete;
    PlantedSocket& operator=(const PlantedSocket&) = delete;

    bool listening() const { return listening_; }
    // True when a connection waits, or came and went.
    bool knockedOn() const {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    QString path() const { return path_; }

  private:
    QString path_;
    int fd_ = -1;
    bool listening_ = false;
};

// Without a runtime folder, another user has put in the shared temporary folder, first, what a
// copy of Quillane would: the lock and the socket at the names of the user's copy, and a folder
// of that name with a lock and a listening socket of its own. The user's start runs all the
// same, and a second start hands its address to the user's copy, never to those sockets.
TEST(SingleInstanceDesktop, WhatAnotherUserPutInTheSharedFolderNeitherStopsAStartNorGetsAddresses) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can leave files that belong to another user";
    }
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    test::PageServer server;
    server.setPage("/handed.html", "<html><head><title>Handed over</title></head></html>");

    const QString shared = x.xdg().root() + "/shared-tmp";
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QByteArray savedTmp = qgetenv("TMPDIR");
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    const auto restore =
        qScopeGuard([&] { hadTmp ? qputenv("TMPDIR", savedTmp) : qunsetenv("TMPDIR"); });
    qputenv("TMPDIR", shared.toUtf8());
    qunsetenv("XDG_RUNTIME_DIR");  // put back by the session's folders as the test ends

    const QString name = QString("quillane-%1").arg(::geteuid());
    x.xdg().write("shared-tmp/" + name + ".lock", "");
    ASSERT_TRUE(giveToNobody(shared + "/" + name + ".lock"));
    const QString theirFolder = shared + "/" + name;
    ASSERT_TRUE(QDir().mkpath(theirFolder));
    ASSERT_EQ(::chmod(QFile::encodeName(theirFolder).constData(), 0755), 0);
    x.xdg().write("shared-tmp/" + name + "/" + name + ".lock", "");
    ASSERT_TRUE(giveToNobody(theirFolder + "/" + name + ".lock"));
    PlantedSocket besideLock(shared + "/" + name + ".socket");
    PlantedSocket inTheirFolder(theirFolder + "/" + name + ".socket");
    ASSERT_TRUE(besideLock.listening() && inTheirFolder.listening());
    ASSERT_TRUE(giveToNobody(theirFolder));

    ASSERT_TRUE(x.startProgram()) << "stopped by what another user left: "
                                  << x.programLog().toStdString();
    // A second start: its address reaches the user's copy.
    QProcess second;
    second.setProcessEnvironment(x.program().processEnvironment());
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(x.program().program(), {server.url("/handed.html")});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
    EXPECT_FALSE(x.waitForWindow("^Handed over$").isEmpty()) << x.programLog().toStdString();
    EXPECT_FALSE(besideLock.knockedOn());
    EXPECT_FALSE(inTheirFolder.knockedOn());
    EXPECT_TRUE(x.programRunning());
    // The user's own lock is in a folder of the user's alone.
    const QString own = x.xdg().cacheHome() + "/quillane-runtime";
    EXPECT_TRUE(QFileInfo::exists(own + "/" + name + ".lock"));
    EXPECT_EQ(QFileInfo(own).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A display number that no X server has.
QString unusedDisplay() {
    for (int n = 5900;; ++n) {
        if (!QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n))) {
            return QString(":%1").arg(n);
        }
    }
}

// A start that cannot run ends with status 1 and a sentence on standard error that names the
// cause and what to do; where there is a display, the same sentence is in a message box, which
// Enter closes. Never an abort, never a silent end.
TEST(StartFailuresDesktop, AStartThatCannotRunSaysWhyAndEndsWithStatusOne) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    const QString root = x.xdg().root();
    x.xdg().write("helper/QtWebEngineProcess", "not a program");
    ASSERT_TRUE(QFile::setPermissions(root + "/helper/QtWebEngineProcess",
                                      QFile::ReadOwner | QFile::WriteOwner));
    x.xdg().write("home-file", "a file where the home folder belongs");
    const bool root_ = ::geteuid() == 0;

    const struct {
        const char* name;
        std::function<void(QProcessEnvironment&)> change;
        QString says;  // what the sentence names
        bool box;      // there is a display to show it on
        bool needsRoot = false;
    } cases[] = {
        {"no display",
         [](QProcessEnvironment& env) {
             env.remove("DISPLAY");
             env.remove("WAYLAND_DISPLAY");
             env.remove("QT_QPA_PLATFORM");
         },
         "there is no display to show its windows on", false},
        {"a display that does not answer",
         [](QProcessEnvironment& env) {
             env.insert("DISPLAY", unusedDisplay());
             env.remove("QT_QPA_PLATFORM");
         },
         "it cannot open a window on the display", false},
        {"the engine's helper missing",
         [&](QProcessEnvironment& env) {
             env.insert("QTWEBENGINEPROCESS_PATH", root + "/nowhere/QtWebEngineProcess");
         },
         "the web engine's helper program " + root + "/nowhere/QtWebEngineProcess", true},
        {"the engine's helper not executable",
         [&](QProcessEnvironment& env) {
             env.insert("QTWEBENGINEPROCESS_PATH", root + "/helper/QtWebEngineProcess");
         },
         "cannot be run (it is not an executable file)", true},
        {"a home folder that cannot be used",
         [&](QProcessEnvironment& env) {
             env.insert("HOME", root + "/home-file");
             env.remove("XDG_DATA_HOME");
         },
         "Check that your home folder " + root + "/home-file exists", true},
        {"a runtime folder of another user's",
         [&](QProcessEnvironment& env) {
             QDir().mkpath(root + "/their-run");
             giveToNobody(root + "/their-run");
             env.insert("XDG_RUNTIME_DIR", root + "/their-run");
         },
         root + "/their-run (XDG_RUNTIME_DIR) belongs to another user", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root_) {
            continue;  // only root can give a folder to another user
        }
        QProcessEnvironment env = x.environment();
        c.change(env);
        QProcess start;
        start.setProcessEnvironment(env);
        start.start(QUILLANE_BINARY, {});
        ASSERT_TRUE(start.waitForStarted());
        QString copied;
        if (c.box) {
            const QString box = x.waitForWindow(kMessageBox);
            ASSERT_FALSE(box.isEmpty()) << start.readAllStandardError().toStdString();
            ASSERT_TRUE(x.activate(box));
            x.screenshot(test::ShotPath(QString("start-failure-%1.png").arg(c.name)));
            x.key("ctrl+c");  // the box's title and text
            XSession::waitUntil([&] { return x.clipboard().contains("Quillane cannot start"); },
                                5000);
            copied = x.clipboard();
            x.key("Return");
        }
        const bool ended =
            XSession::waitUntil([&] { return start.state() == QProcess::NotRunning; }, 30000);
        if (!ended) {
            start.kill();
            start.waitForFinished();
        }
        ASSERT_TRUE(ended) << "still running";
        EXPECT_EQ(start.exitStatus(), QProcess::NormalExit) << "an abort or a crash";
        EXPECT_EQ(start.exitCode(), 1);
        const QString said = QString::fromLocal8Bit(start.readAllStandardError());
        const qsizetype at = said.indexOf("quillane: Quillane cannot start: ");
        ASSERT_GE(at, 0) << said.toStdString();
        const QString sentence = said.mid(at + 10).section('\n', 0, 0);
        EXPECT_TRUE(sentence.contains(c.says)) << sentence.toStdString();
        if (c.box) {
            EXPECT_TRUE(copied.contains(sentence)) << copied.toStdString();
        }
        EXPECT_TRUE(x.findWindows("Quillane", false).isEmpty());
    }
}

// A running copy that does not answer (stopped here): a second start does not end silently or
// wait for ever; it says so, in a message box too, and ends with status 1.
TEST(StartFailuresDesktop, ASecondStartThatTheRunningCopyDoesNotAnswerSaysSo) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    const qint64 pid = x.program().processId();
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    const auto resume = qScopeGuard([&] { ::kill(pid_t(pid), SIGCONT); });
    QProcess second;
    second.setProcessEnvironment(x.program().processEnvironment());
    second.start(x.program().program(), {});
    const QString box = x.waitForWindow(kMessageBox, 40000);
    ASSERT_FALSE(box.isEmpty()) << second.readAllStandardError().toStdString();
    ASSERT_TRUE(x.activate(box));
    x.key("Return");
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(
        second.readAllStandardError().contains("Quillane is already running but does not answer."));
    ::kill(pid_t(pid), SIGCONT);
    XSession::pause(500);
    EXPECT_TRUE(x.programRunning());
    EXPECT_EQ(x.findWindows("^Quillane \\(version 2\\.0\\)$").size(), 1);
}

}  // namespace
}  // namespace quillane
