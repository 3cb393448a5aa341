// The desktop's own programs for the Windows tools of the Tools menu, the file manager window,
// and starting a program from its words.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include "platform/freedesktop/default_application.h"
#include "platform/linux/linux_desktop.h"

namespace quillane::platform {
namespace {

// A program looked up by name on the search path, with how it is told the folder to search in.
struct Candidate {
    const char* program;
    // How the program takes the folder to search in ("" when it takes none); %s is the folder.
    const char* folderArgument;
};

// Programs tried in order when the desktop names no application of its own.
const Candidate kTextEditors[] = {
    {"gnome-text-editor", ""}, {"gedit", ""}, {"kate", ""},  {"kwrite", ""},
    {"mousepad", ""},          {"pluma", ""}, {"xed", ""},   {"featherpad", ""},
    {"leafpad", ""},           {"geany", ""}, {"xedit", ""},
};
const Candidate kCalculators[] = {
    {"gnome-calculator", ""}, {"kcalc", ""},        {"galculator", ""},  {"mate-calc", ""},
    {"qalculate-gtk", ""},    {"qalculate-qt", ""}, {"speedcrunch", ""}, {"xcalc", ""},
};
const Candidate kAudioCdPlayers[] = {{"sound-juicer", ""}, {"asunder", ""}};
const Candidate kTerminals[] = {
    {"x-terminal-emulator", ""}, {"gnome-terminal", ""}, {"konsole", ""},   {"xfce4-terminal", ""},
    {"mate-terminal", ""},       {"lxterminal", ""},     {"qterminal", ""}, {"xterm", ""},
};
const Candidate kFileSearchers[] = {
    {"catfish", "%s"}, {"kfind", "%s"}, {"gnome-search-tool", "--path=%s"}, {"fsearch", ""}};

// Walks the list in order and returns the first program that QStandardPaths::findExecutable finds,
// with its full path as the first word; nullopt when none is installed. The folder is added only
// when both the folder and the pattern are non-empty: folder "/home/u/Docs" gives
// gnome-search-tool {path, "--path=/home/u/Docs"}, while fsearch gets {path} alone.
template <size_t N>
std::optional<QStringList> firstOnPath(const Candidate (&candidates)[N], const QString& folder) {
    for (const Candidate& c : candidates) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(c.program));
        if (path.isEmpty()) {
            continue;
        }
        QStringList argv{path};
        const QString folderArgument = QString::fromLatin1(c.folderArgument);
        if (!folder.isEmpty() && !folderArgument.isEmpty()) {
            // The pattern is copied before replace() because folderArgument is const; every %s in
            // it becomes the folder.
            argv << QString(folderArgument).replace(QStringLiteral("%s"), folder);
        }
        return argv;
    }
    return std::nullopt;
}

// An empty list means no terminal was found; callers test isEmpty() rather than an optional.
QStringList terminalArgv() {
    if (const auto t = firstOnPath(kTerminals, QString())) {
        return *t;
    }
    return {};
}

// The desktop's application for a MIME type, as the words to start, inside a terminal when
// its entry says so.
std::optional<QStringList> defaultApplicationArgv(const XdgDirs& dirs, const QString& mimeType,
                                                  const QStringList& files) {
    const auto app = findDefaultApplication(dirs, mimeType);
    if (!app) {
        return std::nullopt;
    }
    // An entry whose Exec gives no words counts as no application, so the callers' fallbacks take
    // over.
    QStringList argv = execArguments(app->exec, files);
    if (argv.isEmpty()) {
        return std::nullopt;
    }
    if (app->terminal) {
        const QStringList terminal = terminalArgv();
        if (terminal.isEmpty()) {
            return std::nullopt;
        }
        // The terminal comes first, then -e, then the application's own words, e.g.
        // {"/usr/bin/xterm", "-e", "vim", "a.txt"}.
        argv = terminal + QStringList{QStringLiteral("-e")} + argv;
    }
    return argv;
}

}  // namespace

// Each tool builds the words to start; the result is false when no program was found or the start
// failed.
bool LinuxDesktop::StartDesktopTool(DesktopTool tool, const QStringList& arguments) {
    std::optional<QStringList> argv;
    switch (tool) {
        case DesktopTool::TextEditor:
            argv = defaultApplicationArgv(dirs_, QStringLiteral("text/plain"), arguments);
            if (!argv) {
                // The fallback editors take the files after the program, whereas the desktop's
                // application already placed them through its Exec line.
                if ((argv = firstOnPath(kTextEditors, QString()))) {
                    *argv += arguments;
                }
            }
            break;
        case DesktopTool::Calculator:
            // The calculator takes no arguments and has no desktop default looked up.
            argv = firstOnPath(kCalculators, QString());
            break;
        case DesktopTool::AudioCdPlayer:
            // The audio-CD handler is asked for with no files.
            argv = defaultApplicationArgv(dirs_, QStringLiteral("x-content/audio-cdda"), {});
            if (!argv) {
                argv = firstOnPath(kAudioCdPlayers, QString());
            }
            break;
        case DesktopTool::Terminal:
            if (const QStringList t = terminalArgv(); !t.isEmpty()) {
                argv = t;
            }
            break;
        case DesktopTool::FileSearch:
            // Only the first argument is used, as the folder; value(0) gives an empty string when
            // there is none, so no folder argument is added.
            argv = firstOnPath(kFileSearchers, arguments.value(0));
            break;
    }
    return argv && StartArgv(*argv);
}

// The first word is the program and the rest are its arguments; an empty list or an empty program
// gives false without starting anything.
bool LinuxDesktop::StartArgv(const QStringList& programAndArguments) {
    if (programAndArguments.isEmpty() || programAndArguments.first().isEmpty()) {
        return false;
    }
    QStringList arguments = programAndArguments;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments);
}

// The mount root of the volume that holds the home folder, e.g. "/home" when home has its own
// partition; "/" when that volume cannot be read.
QString LinuxDesktop::DriveCFolder() {
    const QStorageInfo volume(QDir::homePath());
    return volume.isValid() ? volume.rootPath() : QStringLiteral("/");
}

}  // namespace quillane::platform
