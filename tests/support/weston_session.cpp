/*
 * Starts a headless weston compositor, optionally with XWayland, in a TempXdg's runtime folder,
 * and lets tests run tools against it and read what it shows. The constructor launches weston,
 * then polls until its socket exists. With XWayland it also waits until the log names the X
 * display and xdpyinfo answers there. The first failure leaves its reason in error_ and ends the
 * constructor early. environment() builds the variables used by run() and by the programs under
 * test, topLevels() parses weston-debug's scene graph, and the destructor terminates weston,
 * killing it after five seconds.
 */
#include "support/weston_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "support/x_session.h"

namespace quillane::test {

WestonSession::WestonSession(bool withXWayland) {
    // Wayland refuses a runtime folder others can enter.
    QFile::setPermissions(xdg_.runtimeDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // XWayland's socket goes where every X server's goes; weston gives up without the folder.
    if (withXWayland && !QFileInfo(QStringLiteral("/tmp/.X11-unix")).isDir()) {
        QDir().mkpath(QStringLiteral("/tmp/.X11-unix"));
        ::chmod("/tmp/.X11-unix", 01777);
    }
    // The process id in the socket name keeps test processes that run at the same time from
    // sharing one socket.
    socket_ = QStringLiteral("quillane-test-%1").arg(QCoreApplication::applicationPid());
    QStringList arguments{"--backend=headless-backend.so",
                          "--socket=" + socket_,
                          "--debug",
                          "--idle-time=0",
                          "--no-config",
                          "--width=1280",
                          "--height=960"};
    if (withXWayland) {
        arguments << "--xwayland";
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed so the compositor inherits neither display of an outer session.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("XDG_RUNTIME_DIR", xdg_.runtimeDir());
    weston_ = std::make_unique<QProcess>();
    weston_->setProcessEnvironment(env);
    weston_->setProcessChannelMode(QProcess::MergedChannels);
    // weston's merged output goes to this file, which log() rereads; the XWayland display number
    // is parsed from it.
    weston_->setStandardOutputFile(xdg_.root() + "/weston.log");
    weston_->start("weston", arguments);
    if (!weston_->waitForStarted(5000)) {
        error_ = "weston could not be started (the weston package): " + weston_->errorString();
        return;
    }
    const QString socketPath = xdg_.runtimeDir() + "/" + socket_;
    const QRegularExpression listening("xserver listening on display (:\\d+)");
    const bool up = XSession::waitUntil(
        [&] {
            if (weston_->state() != QProcess::Running || !QFileInfo::exists(socketPath)) {
                return false;
            }
            if (withXWayland) {
                // The whole log is reread on each poll until its "xserver listening on display :N"
                // line appears; that ":N" becomes xDisplay_.
                const QRegularExpressionMatch m = listening.match(log());
                xDisplay_ = m.hasMatch() ? m.captured(1) : QString();
                return !xDisplay_.isEmpty();
            }
            return true;
        },
        15000);
    if (!up) {
        error_ = "weston did not come up:\n" + log();
        return;
    }
    // XWayland starts when its first client comes: up before the program under test is.
    if (withXWayland &&
        !XSession::waitUntil([&] { return !run("xdpyinfo", {}, 10000).isEmpty(); }, 20000)) {
        error_ = "XWayland did not answer on " + xDisplay_ + ":\n" + log();
    }
}

WestonSession::~WestonSession() {
    if (weston_ && weston_->state() != QProcess::NotRunning) {
        weston_->terminate();
        if (!weston_->waitForFinished(5000)) {
            weston_->kill();
            weston_->waitForFinished(5000);
        }
    }
}

QProcessEnvironment WestonSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("XAUTHORITY");
    env.insert("XDG_RUNTIME_DIR", xdg_.runtimeDir());
    env.insert("WAYLAND_DISPLAY", socket_);
    // What a Wayland session's login sets; Qt alone would take native Wayland for it.
    env.insert("XDG_SESSION_TYPE", "wayland");
    // Without XWayland, DISPLAY is removed so X11 clients cannot reach any other X server.
    if (xDisplay_.isEmpty()) {
        env.remove("DISPLAY");
    } else {
        env.insert("DISPLAY", xDisplay_);
    }
    // QtWebEngine's sandbox does not run as root, so it is switched off for root only.
    if (::geteuid() == 0) {
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    // Never the machine's system bus (logind could power it off).
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quillane-test-system-bus");
    return env;
}

QString WestonSession::run(const QString& tool, const QStringList& arguments, int ms) const {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(tool, arguments);
    // A tool that cannot be started gives an empty string, the same as one that printed nothing.
    if (!process.waitForStarted(5000)) {
        return QString();
    }
    process.closeWriteChannel();
    // A tool still running after ms is killed; what it printed up to then is still returned.
    if (!process.waitForFinished(ms)) {
        process.kill();
        process.waitForFinished(2000);
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString WestonSession::sceneGraph() const {
    return run("weston-debug", {"scene-graph"}, 10000);
}

QStringList WestonSession::topLevels(const QString& titleRegex) const {
    // "View 1 (role xdg_toplevel, PID 42, surface ID 13, top-level window 'Flower' of app, ..."
    static const QRegularExpression view(
        "View \\d+ \\(role ([^,]+), PID (\\d+), [^\\n]*?top-level window '([^\\n]*?)'(?: of |, )");
    const QRegularExpression title(titleRegex);
    QStringList found;
    auto it = view.globalMatch(sceneGraph());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The title pattern is not anchored, so it matches any title that contains a match unless
        // the caller anchors it.
        if (title.match(m.captured(3)).hasMatch()) {
            found << m.captured(1) + " " + m.captured(2);
        }
    }
    return found;
}

QString WestonSession::log() const {
    QFile file(xdg_.root() + "/weston.log");
    // Empty when the log cannot be opened.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace quillane::test
