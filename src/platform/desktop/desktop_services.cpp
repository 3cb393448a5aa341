#include "platform/desktop.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace quillane::platform {

void SessionServices::ReportPowerOffFailure(const QString& reason) {
    if (!powerOffFailed_) {
        return;
    }
    // The countdown that asked ends its run first, as it does after any power-off.
    QTimer::singleShot(0, [handler = powerOffFailed_, reason] { handler(reason); });
}

bool Places::IsWindowsNT() {
    return QFileInfo(GetSystemPath() + QStringLiteral("/regedt32.exe")).exists();
}

QString fitUserName(const QString& logonName) {
    constexpr qsizetype kBuffer = 35;
    return logonName.size() >= kBuffer ? QString(kBuffer, QLatin1Char(' ')) : logonName;
}

QStringList splitCommandLine(const QString& commandLine) {
    QStringList words;
    QString current;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        if (c == QLatin1Char('\\') && i + 1 < commandLine.size() &&
            commandLine[i + 1] == QLatin1Char('"')) {
            current += QLatin1Char('"');
            inWord = true;
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inWord) {
                words << current;
                current.clear();
                inWord = false;
            }
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord) {
        words << current;
    }
    return words;
}

std::optional<unsigned> ShutdownCommandFlags(const QString& commandLine) {
    const QStringList words = splitCommandLine(commandLine);
    if (words.size() != 3) {
        return std::nullopt;
    }
    // The program may be named with its folder, in either family's separators.
    QString program = words[0].toLower();
    program = program.mid(
        std::max(program.lastIndexOf(QLatin1Char('\\')), program.lastIndexOf(QLatin1Char('/'))) +
        1);
    if (program != QLatin1String("rundll32.exe") && program != QLatin1String("rundll32")) {
        return std::nullopt;
    }
    if (words[1].compare(QLatin1String("shell32.dll,SHExitWindowsEx"), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    bool ok = false;
    const unsigned flags = words[2].toUInt(&ok);
    return ok ? std::optional<unsigned>(flags) : std::nullopt;
}

}  // namespace quillane::platform
