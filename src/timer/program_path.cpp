#include "timer/program_path.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/desktop.h"

namespace quillane {
namespace {

ProgramLaunch start(const QString& program, const QStringList& arguments) {
    return {ProgramLaunch::Kind::Start, program, arguments};
}

bool isProgramFile(const QFileInfo& file) {
    return file.isFile() && file.isExecutable();
}

}  // namespace

ProgramLaunch DecideProgramLaunch(const QString& path) {
    if (path.trimmed().isEmpty()) {
        return {};
    }
    const QFileInfo whole(path);
    if (whole.exists()) {
        return isProgramFile(whole) ? start(whole.absoluteFilePath(), {})
                                    : ProgramLaunch{ProgramLaunch::Kind::Open, path, {}};
    }
    QStringList words = platform::splitCommandLine(path);
    if (!words.isEmpty()) {
        const QString first = words.takeFirst();
        if (first.contains(QLatin1Char('/'))) {
            const QFileInfo program(first);
            if (isProgramFile(program)) {
                return start(program.absoluteFilePath(), words);
            }
        } else if (const QString found = QStandardPaths::findExecutable(first); !found.isEmpty()) {
            return start(found, words);
        }
    }
    // An address: a scheme of two letters or more (one letter would be a drive).
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (address.match(path).hasMatch()) {
        return {ProgramLaunch::Kind::Open, path.trimmed(), {}};
    }
    return {};
}

}  // namespace quillane
