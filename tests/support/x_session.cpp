/*
 * Runs an Xvfb display with openbox as its window manager for desktop tests. It starts the program
 * under test there and drives and inspects its windows through xdotool, xprop, xwininfo, xclip and
 * import. The constructor starts Xvfb and then openbox, keeping the first failure in error_.
 * startCommand does nothing unless ready(), and it waits until the program's window is managed and
 * stable. Every tool gets baseEnvironment, which binds it to this display with Qt's xcb platform.
 * waitUntil and pause keep the event loop turning while they wait.
 */
#include "support/x_session.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include "platform/registry/registry.h"

#ifndef QUILLANE_BINARY
// Without a build definition the default binary path is empty, so startProgram then depends on
// binary_.
#define QUILLANE_BINARY ""
#endif

namespace quillane::test {
namespace {

QProcessEnvironment baseEnvironment(const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    // Forcing xcb and dropping WAYLAND_DISPLAY keeps Qt programs on this X display even when the
    // tests themselves run inside a Wayland session.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    env.remove("XAUTHORITY");
    if (::geteuid() == 0) {
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    // The program under test never reaches the machine's system bus (logind could power the
    // machine off): a test that wants one points this at a private bus of its own.
    if (!env.contains("DBUS_SYSTEM_BUS_ADDRESS")) {
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quillane-test-system-bus");
    }
    return env;
}

}  // namespace

// openbox is started only once Xvfb answers, so error_ keeps the first failure.
XSession::XSession() {
    if (startX()) {
        startWindowManager();
    }
}

XSession::~XSession() {
    // Stopped in the reverse order of starting: the program, then openbox, then the X server they
    // both use.
    stop(program_.get());
    stop(windowManager_.get());
    stop(xserver_.get());
}

// A null or finished process is skipped; otherwise it gets terminate, then kill if it is still
// running after five seconds.
void XSession::stop(QProcess* process) const {
    if (!process || process->state() == QProcess::NotRunning) {
        return;
    }
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

bool XSession::startX() {
    // A display number nobody uses: the lock file and the socket tell, and Xvfb refuses a taken
    // one, in which case the next number is tried.
    const int first = 200 + static_cast<int>(QCoreApplication::applicationPid() % 500);
    for (int n = first; n < first + 60; ++n) {
        if (QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n)) ||
            QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n))) {
            continue;
        }
        auto server = std::make_unique<QProcess>();
        server->setProcessChannelMode(QProcess::MergedChannels);
        server->start("Xvfb", {QString(":%1").arg(n), "-screen", "0", "1280x1024x24", "-nolisten",
                               "tcp", "-noreset"});
        if (!server->waitForStarted(5000)) {
            error_ = "Xvfb could not be started: " + server->errorString();
            return false;
        }
        const QString socket = QString("/tmp/.X11-unix/X%1").arg(n);
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && server->state() == QProcess::Running &&
               !QFileInfo::exists(socket)) {
            // waitForFinished(50) serves as a 50 ms sleep that ends at once if Xvfb exits.
            server->waitForFinished(50);
        }
        if (server->state() != QProcess::Running) {
            // If Xvfb is still running after ten seconds without a socket, the number is kept
            // anyway and xdpyinfo decides.
            continue;  // taken after all
        }
        display_ = QString(":%1").arg(n);
        xserver_ = std::move(server);
        // display_ must be set before this call, because run() builds its environment from it.
        if (run("xdpyinfo", {}).isEmpty()) {
            error_ = "the X server on " + display_ + " does not answer";
            return false;
        }
        return true;
    }
    error_ = "no free X display number";
    return false;
}

bool XSession::startWindowManager() {
    windowManager_ = std::make_unique<QProcess>();
    // The window manager reads its configuration and theme from the system's folders, not the
    // program's private ones.
    QProcessEnvironment env = baseEnvironment(display_);
    // These replace any XDG folders the test process points at, such as a TempXdg's.
    env.insert("XDG_CONFIG_DIRS", "/etc/xdg");
    env.insert("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    windowManager_->setProcessEnvironment(env);
    windowManager_->setProcessChannelMode(QProcess::MergedChannels);
    windowManager_->start("openbox", {"--sm-disable"});
    if (!windowManager_->waitForStarted(5000)) {
        error_ = "openbox could not be started: " + windowManager_->errorString();
        return false;
    }
    // The window manager is up once it has announced itself on the root window.
    const bool announced = waitUntil(
        [&] {
            // xprop prints "window id" only once _NET_SUPPORTING_WM_CHECK is set on the root
            // window.
            return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
        },
        10000);
    if (!announced) {
        error_ = "openbox did not take over the display";
    }
    return announced;
}

SettingsStore& XSession::store() {
    if (!store_) {
        // Created on first use, with the registry first because the store is built on it; both use
        // xdg_'s folders.
        registry_ = std::make_unique<reg::Registry>(reg::Registry::Locations::fromXdg(xdg_.dirs()));
        store_ = std::make_unique<SettingsStore>(*registry_);
    }
    return *store_;
}

QString XSession::run(const QString& tool, const QStringList& arguments, int ms) const {
    QProcess process;
    QProcessEnvironment env = baseEnvironment(display_);
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    if (!process.waitForStarted(5000)) {
        return QString();
    }
    process.closeWriteChannel();
    // A tool still running after ms is killed, and what it printed up to then is returned trimmed;
    // a start failure gives an empty string.
    if (!process.waitForFinished(ms)) {
        process.kill();
        process.waitForFinished(2000);
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool XSession::startProgram(const QString& windowName, bool visibleOnly,
                            const QStringList& arguments) {
    // binary_, when set, takes the place of the build-time QUILLANE_BINARY path.
    const QString binary = binary_.isEmpty() ? QStringLiteral(QUILLANE_BINARY) : binary_;
    return startCommand(QStringList{binary} + arguments, windowName, visibleOnly);
}

bool XSession::startCommand(const QStringList& command, const QString& windowName,
                            bool visibleOnly) {
    if (!ready() || command.isEmpty()) {
        return false;
    }
    // A program started earlier is stopped first; the log file is opened for appending, so
    // program.log keeps the output of every program started.
    stop(program_.get());
    program_ = std::make_unique<QProcess>();
    program_->setProcessEnvironment(baseEnvironment(display_));
    program_->setProcessChannelMode(QProcess::MergedChannels);
    program_->setStandardOutputFile(xdg_.root() + "/program.log", QIODevice::Append);
    program_->start(command.first(), command.mid(1));
    if (!program_->waitForStarted(10000)) {
        return false;
    }
    // The toolkit may replace a window's native window once while it starts (when the page's
    // first drawing surface appears): the window counts once the window manager manages it and
    // its id has stayed the same for a moment.
    QString previous;
    int sameFor = 0;
    // The result of waitUntil is not used; whether the wait succeeded is read from sameFor
    // afterwards.
    waitUntil(
        [&] {
            const QString found = findWindows(windowName, visibleOnly).value(0);
            const bool managed = !found.isEmpty() && wmState(found) != "Withdrawn";
            // The count resets whenever the window is missing, withdrawn or has a new id. Polls
            // finding A, B, B, B, B, B give 0, 0, 1, 2, 3, 4, so five sightings in a row of the
            // same managed id are needed.
            sameFor = managed && found == previous ? sameFor + 1 : 0;
            previous = found;
            if (sameFor < 4) {
                pause(150);
                return false;
            }
            return true;
        },
        30000);
    // If the 30 seconds run out first, sameFor is below 4, mainWindow_ is cleared and the start
    // reports false.
    mainWindow_ = sameFor >= 4 ? previous : QString();
    return !mainWindow_.isEmpty();
}

QProcessEnvironment XSession::environment() const {
    return baseEnvironment(display_);
}

bool XSession::programRunning() const {
    return program_ && program_->state() == QProcess::Running;
}

bool XSession::waitForProgramEnd(int ms) {
    return waitUntil([&] { return !programRunning(); }, ms);
}

QString XSession::programLog() const {
    QFile log(xdg_.root() + "/program.log");
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

QStringList XSession::findWindows(const QString& nameRegex, bool onlyVisible) const {
    QStringList arguments{"search"};
    if (onlyVisible) {
        arguments << "--onlyvisible";
    }
    arguments << "--name" << nameRegex;
    const QString out = run("xdotool", arguments);
    // xdotool prints one window id per line; no match gives empty output and an empty list.
    return out.isEmpty() ? QStringList() : out.split('\n', Qt::SkipEmptyParts);
}

QString XSession::waitForWindow(const QString& nameRegex, int ms, bool visibleOnly) const {
    QString found;
    waitUntil(
        [&] {
            const QStringList windows = findWindows(nameRegex, visibleOnly);
            found = windows.value(0);
            return !found.isEmpty();
        },
        ms);
    return found;
}

QString XSession::activeWindow() const {
    return run("xdotool", {"getactivewindow"});
}

QString XSession::windowName(const QString& window) const {
    return run("xdotool", {"getwindowname", window});
}

QRect XSession::windowGeometry(const QString& window) const {
    // xwininfo, not xdotool: under a window manager xdotool counts the frame's offset twice.
    const QString out = run("xwininfo", {"-id", window});
    const auto value = [&](const QString& label) {
        // A label missing from xwininfo's output gives 0 for that field.
        const QRegularExpressionMatch m = QRegularExpression(label + ":\\s*(-?\\d+)").match(out);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                 value("Height"));
}

QStringList XSession::netWmState(const QString& window) const {
    // "_NET_WM_STATE(ATOM) = _NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ"
    const QString out = run("xprop", {"-id", window, "_NET_WM_STATE"});
    const qsizetype eq = out.indexOf('=');
    // Output without "=" means xprop did not report the property, so the list is empty.
    if (eq < 0) {
        return {};
    }
    QStringList states;
    for (const QString& atom : out.mid(eq + 1).split(',', Qt::SkipEmptyParts)) {
        states << atom.trimmed();
    }
    return states;
}

QString XSession::wmState(const QString& window) const {
    const QString out = run("xprop", {"-id", window, "WM_STATE"});
    const QRegularExpressionMatch m = QRegularExpression("window state:\\s*(\\w+)").match(out);
    // A window without WM_STATE, or an id that xprop cannot read, counts as "Withdrawn", which
    // startCommand treats as unmanaged.
    return m.hasMatch() ? m.captured(1) : QString("Withdrawn");
}

bool XSession::activate(const QString& window) const {
    run("xdotool", {"windowactivate", "--sync", window}, 5000);
    // Activation is confirmed by polling the active window for up to five seconds rather than by
    // windowactivate's own result.
    return waitUntil([&] { return activeWindow() == window; }, 5000);
}

void XSession::key(const QString& keys) const {
    run("xdotool", {"key", "--clearmodifiers", "--delay", "40", keys});
}

void XSession::type(const QString& text) const {
    // At 25 ms a character, the 60 second limit leaves room for about 2400 characters.
    run("xdotool", {"type", "--clearmodifiers", "--delay", "25", text}, 60000);
}

void XSession::click(const QString& window, int x, int y, int button) const {
    run("xdotool", {"mousemove", "--window", window, QString::number(x), QString::number(y),
                    "click", QString::number(button)});
}

void XSession::doubleClick(const QString& window, int x, int y) const {
    run("xdotool", {"mousemove", "--window", window, QString::number(x), QString::number(y),
                    "click", "--repeat", "2", "--delay", "80", "1"});
}

void XSession::drag(const QPoint& from, const QPoint& to) const {
    QStringList steps{"mousemove",
                      QString::number(from.x()),
                      QString::number(from.y()),
                      "sleep",
                      "0.2",
                      "mousedown",
                      "1"};
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
        // QPoint's division rounds: from (0,0) to (100,50), step 1 lands on (5,3), and step 20
        // lands exactly on (100,50).
        const QPoint at = from + (to - from) * i / kSteps;
        steps << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "sleep"
              << "0.05";
    }
    // A few moves over the target, for it to answer the drag before the drop.
    for (int i = 1; i <= 6; ++i) {
        // i % 2 makes x alternate between to.x()+1 and to.x(), so each move changes the pointer's
        // position.
        steps << "mousemove" << QString::number(to.x() + i % 2) << QString::number(to.y())
              << "sleep"
              << "0.1";
    }
    steps << "mouseup"
          << "1";
    run("xdotool", steps, 30000);
}

QString XSession::clipboard() const {
    QProcess process;
    process.setProcessEnvironment(baseEnvironment(display_));
    // Unlike run(), the output is not trimmed, so the clipboard text comes back exactly as it is,
    // trailing newlines included.
    process.start("xclip", {"-o", "-selection", "clipboard"});
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool XSession::screenshot(const QString& path) const {
    QDir().mkpath(QFileInfo(path).absolutePath());
    run("import", {"-display", display_, "-window", "root", path}, 30000);
    // Success is judged by the file existing afterwards, not by import's exit status.
    return QFileInfo::exists(path);
}

// done() is checked once more after the deadline, so a condition met during the last sleep still
// counts; a negative ms makes QDeadlineTimer never expire.
bool XSession::waitUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) {
            return done();
        }
        // Pending events are processed each round, so signals and queued work in the test process
        // still run during the wait.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

void XSession::pause(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        // Unlike msleep alone, this keeps the event loop turning for the whole pause.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

}  // namespace quillane::test
