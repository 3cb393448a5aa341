/*
 * Turns start-up failures into one sentence on standard error and exit status 1. NoDisplayProblem
 * and ProgramFolderProblem return such a sentence, or an empty string, for checks made early in
 * the start. FatalStartMessages installs onMessage as the toolkit's message handler while it
 * lives. It keeps the earlier handler and the chosen platform in a function-local static that
 * onMessage reads. Fatal messages become a sentence through SentenceFor and end the process; all
 * others go to the earlier handler.
 */
#include "platform/instance/start_failure.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/files/private_files.h"

namespace quillane::platform {
namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("quillane", text);
}

// The toolkit's message handler takes plain functions: what the one below needs lives here,
// for as long as a FatalStartMessages does.
struct FatalHandling {
    // The handler installed before onMessage. The destructor restores it, and it receives every
    // non-fatal message.
    QtMessageHandler previous = nullptr;
    QString chosenPlatform;
};
// Empty while no FatalStartMessages is alive; onMessage then passes nothing on and ends nothing.
std::optional<FatalHandling>& handling() {
    static std::optional<FatalHandling> current;
    return current;
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::optional<FatalHandling>& now = handling();
    if (type != QtFatalMsg || !now) {
        if (now && now->previous) {
            now->previous(type, context, message);
        }
        return;
    }
    // _Exit skips atexit handlers and static destructors, and need not flush streams, hence the
    // explicit fflush. Returning instead would let the toolkit abort after its fatal message.
    TellCannotStart(FatalStartMessages::SentenceFor(message, now->chosenPlatform));
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

void TellCannotStart(const QString& sentence) {
    std::fprintf(stderr, "quillane: %s\n", sentence.toLocal8Bit().constData());
}

QString NoDisplayProblem() {
    // Any one of the three variables being set counts as a display, even when it points at
    // nothing. A display that does not answer is caught later by SentenceFor.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return QString();
    }
    return tr(
        "Quillane cannot start: there is no display to show its windows on (neither DISPLAY "
        "nor WAYLAND_DISPLAY is set). Start it in your desktop session, or under xvfb-run "
        "for a virtual display.");
}

QString ProgramFolderProblem(const QString& folder) {
    QString reason;
    // The folder is usable only when MakePrivateFolder succeeds and the effective user may also
    // write to and enter it.
    if (MakePrivateFolder(folder, &reason) &&
        ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0) {
        return QString();
    }
    // Covers two cases: MakePrivateFolder failing without giving a reason, and a folder that
    // access still refuses after it was made.
    if (reason.isEmpty()) {
        reason = tr("it cannot be written to");
    }
    return tr("Quillane cannot start: its folder %1 cannot be used (%2). Check that your home "
              "folder %3 exists and is yours, or set XDG_DATA_HOME to a folder you can write to.")
        .arg(folder, reason, QDir::homePath());
}

FatalStartMessages::FatalStartMessages(const QString& chosenPlatform) {
    // The state is in place before the handler is installed, so a message arriving at once finds
    // it.
    handling() = FatalHandling{nullptr, chosenPlatform};
    handling()->previous = qInstallMessageHandler(onMessage);
}

FatalStartMessages::~FatalStartMessages() {
    // The old handler is restored before the state is cleared. Otherwise a message arriving in
    // between would meet onMessage with no state and be forwarded nowhere.
    qInstallMessageHandler(handling()->previous);
    handling().reset();
}

QString FatalStartMessages::SentenceFor(const QString& message, const QString& chosenPlatform) {
    if (message.contains(QLatin1String("platform plugin"))) {
        const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
        // QT_QPA_PLATFORM is blamed only when the user set it; when the program chose the
        // platform, the display variables are named instead. Example: chosenPlatform "" with
        // QT_QPA_PLATFORM "wayland" gives this sentence. chosenPlatform set with DISPLAY ":1"
        // gives the DISPLAY sentence.
        if (chosenPlatform.isEmpty() && !platform.isEmpty()) {
            return tr("Quillane cannot start: the window system \"%1\" (QT_QPA_PLATFORM) could "
                      "not be started. Unset QT_QPA_PLATFORM, or set it to one that runs here.")
                .arg(platform);
        }
        const QString x11 = qEnvironmentVariable("DISPLAY");
        if (!x11.isEmpty()) {
            return tr("Quillane cannot start: it cannot open a window on the display \"%1\" "
                      "(DISPLAY): no display answers there. Start it in your desktop session, or "
                      "set DISPLAY to a display that runs.")
                .arg(x11);
        }
        // Reached with DISPLAY empty. WAYLAND_DISPLAY may be empty too, and the sentence then
        // shows "".
        return tr("Quillane cannot start: it cannot open a window on the Wayland display \"%1\" "
                  "(WAYLAND_DISPLAY): no compositor answers there. Start it in your desktop "
                  "session, or set WAYLAND_DISPLAY to a display that runs.")
            .arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
    }
    // Any other fatal message is shown by its first line alone, trimmed: "x failed\n  detail"
    // becomes "Quillane cannot start: x failed".
    const QString firstLine = message.section(QLatin1Char('\n'), 0, 0).trimmed();
    return tr("Quillane cannot start: %1").arg(firstLine);
}

}  // namespace quillane::platform
