/*
 * Decides how a user-given path is launched. A whole text naming an existing path is started if it
 * is an executable file, and opened otherwise. Failing that, the text is split as a command line,
 * and a startable first word is resolved through platform::FindProgram and started with the
 * remaining words as arguments. Any other text is opened only if it starts with a scheme of two or
 * more characters.
 */
#include "timer/program_path.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/desktop/programs.h"
#include "platform/freedesktop/program_search.h"
#include "tools/windows_programs.h"

namespace quillane {
namespace {

ProgramLaunch start(const QString& program, const QStringList& arguments) {
    return {ProgramLaunch::Kind::Start, program, arguments};
}

}  // namespace

ProgramLaunch DecideProgramLaunch(const QString& path) {
    if (path.trimmed().isEmpty()) {
        return {};
    }
    const QFileInfo whole(path);
    if (whole.exists()) {
        return whole.isFile() && whole.isExecutable()
                   ? start(whole.absoluteFilePath(), {})
                   : ProgramLaunch{ProgramLaunch::Kind::Open, path, {}};
    }
    QStringList words = platform::splitCommandLine(path);
    if (!words.isEmpty() && tools::IsStartableProgram(words.first())) {
        const QString first = words.takeFirst();
        return start(platform::FindProgram(first), words);
    }
    // An address: a scheme of two letters or more (one letter would be a drive).
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // Example: "mailto:x" matches and is opened; "C:stuff" does not match, because the single
    // letter before the colon reads as a drive.
    if (address.match(path).hasMatch()) {
        return {ProgramLaunch::Kind::Open, path.trimmed(), {}};
    }
    // An unknown bare name such as "foo bar" reaches here and yields Kind::Nothing.
    return {};
}

}  // namespace quillane
