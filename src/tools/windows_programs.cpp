#include "tools/windows_programs.h"

#include <QDir>
#include <QFileInfo>

#include "platform/freedesktop/program_search.h"

namespace quillane::tools {
namespace {

using platform::DesktopTool;
using Kind = DesktopCommand::Kind;

// Where a Windows program may stand: by its name alone, or in one of the two folders.
enum Place { Bare = 1, InWindows = 2, InSystem = 4 };

struct Row {
    QStringList names;  // lower case, with and without the extension
    int places;
    Kind kind;
    DesktopTool tool;
};

const QList<Row>& table() {
    static const QList<Row> rows = {
        {{"notepad.exe", "notepad"},
         Bare | InWindows | InSystem,
         Kind::Tool,
         DesktopTool::TextEditor},
        // The calculator of the Windows folder is another program: it starts only if it is there.
        {{"calc.exe", "calc"}, Bare | InSystem, Kind::Tool, DesktopTool::Calculator},
        {{"cdplayer.exe", "cdplayer"},
         Bare | InWindows | InSystem,
         Kind::Tool,
         DesktopTool::AudioCdPlayer},
        {{"explorer.exe", "explorer"}, Bare | InWindows, Kind::FolderWindow, {}},
        {{"cmd.exe", "cmd", "command.com", "command"},
         Bare | InWindows | InSystem,
         Kind::Tool,
         DesktopTool::Terminal},
        {{"rundll32.exe", "rundll32"}, Bare | InWindows | InSystem, Kind::InternetOptions, {}},
    };
    return rows;
}

// The first word of a command line as it stands in the text (quotes kept) and the rest.
std::pair<QString, QString> splitFirstWord(const QString& line) {
    const QString text = line.trimmed();
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) {
            return {text.left(i), text.mid(i + 1).trimmed()};
        }
    }
    return {text, QString()};
}

QString unquoted(QString word) {
    word.remove(QLatin1Char('"'));
    return word;
}

int placeOf(const QString& program, const WindowsFolders& folders) {
    if (!program.contains(QLatin1Char('/'))) {
        return Bare;
    }
    const QString folder = QDir::cleanPath(QFileInfo(program).path());
    int place = 0;
    if (!folders.windows.isEmpty() && folder == QDir::cleanPath(folders.windows)) {
        place |= InWindows;
    }
    if (!folders.system.isEmpty() && folder == QDir::cleanPath(folders.system)) {
        place |= InSystem;
    }
    return place;
}

// A Windows path on this desktop: drive C is the volume that holds the home folder.
QString desktopPath(QString path, const WindowsFolders& folders) {
    if (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].toLower() == QLatin1Char('c')) {
        path = folders.driveC + QLatin1Char('/') +
               path.mid(2).replace(QLatin1Char('\\'), QLatin1Char('/'));
        return QDir::cleanPath(path);
    }
    return path;
}

// Explorer's switches come separated by commas ("/n,/e,c:\"); what is left is the folder.
QString explorerFolder(const QString& arguments, const WindowsFolders& folders) {
    QStringList kept;
    for (const QString& part : arguments.split(QLatin1Char(','))) {
        const QString p = part.trimmed().toLower();
        if (kept.isEmpty() && (p == QStringLiteral("/n") || p == QStringLiteral("/e") ||
                               p == QStringLiteral("/root") || p.isEmpty())) {
            continue;
        }
        kept << part;
    }
    const QString folder = unquoted(kept.join(QLatin1Char(',')).trimmed());
    return folder.isEmpty() ? folders.home : desktopPath(folder, folders);
}

bool isInternetOptions(const QString& arguments) {
    QString a = arguments.toLower();
    a.remove(QLatin1Char(' '));
    return a.startsWith(QStringLiteral("shell32.dll,control_rundll")) &&
           a.contains(QStringLiteral("inetcpl.cpl"));
}

}  // namespace

bool IsStartableProgram(const QString& word) {
    return !platform::FindProgram(word).isEmpty();
}

QStringList ResolveCommandLine(const QString& commandLine, const ProgramCheck& isProgram) {
    const QString text = commandLine.trimmed();
    if (text.isEmpty()) {
        return {};
    }
    if (text.startsWith(QLatin1Char('"'))) {
        const QStringList words = platform::splitCommandLine(text);
        return !words.isEmpty() && isProgram(words.first()) ? words : QStringList();
    }
    // Each blank ends a candidate, shortest first, as Windows looks a program up.
    for (qsizetype end = 0; end <= text.size(); ++end) {
        if (end < text.size() && text[end] != QLatin1Char(' ')) {
            continue;
        }
        const QString program = text.left(end);
        if (program.endsWith(QLatin1Char(' ')) || !isProgram(program)) {
            continue;
        }
        return QStringList{program} + platform::splitCommandLine(text.mid(end + 1));
    }
    return {};
}

DesktopCommand MapWindowsCommand(const QString& commandLine, const WindowsFolders& folders,
                                 const ProgramCheck& isProgram) {
    const auto [first, rest] = splitFirstWord(commandLine);
    const QString program = unquoted(first);
    const QString name = QFileInfo(program).fileName().toLower();
    const int place = placeOf(program, folders);
    for (const Row& row : table()) {
        if (!row.names.contains(name) || !(row.places & place)) {
            continue;
        }
        switch (row.kind) {
            case Kind::Tool: {
                QStringList files;
                if (row.tool == DesktopTool::TextEditor) {
                    for (const QString& f : platform::splitCommandLine(rest)) {
                        files << desktopPath(f, folders);
                    }
                }
                return {Kind::Tool, row.tool, files};
            }
            case Kind::FolderWindow:
                return {Kind::FolderWindow, {}, {explorerFolder(rest, folders)}};
            case Kind::InternetOptions:
                // No other control panel or library call has a counterpart here.
                return isInternetOptions(rest) ? DesktopCommand{Kind::InternetOptions, {}, {}}
                                               : DesktopCommand{};
            default:
                break;
        }
    }
    const QStringList argv = ResolveCommandLine(commandLine, isProgram);
    return argv.isEmpty() ? DesktopCommand{} : DesktopCommand{Kind::Program, {}, argv};
}

}  // namespace quillane::tools
