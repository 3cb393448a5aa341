#include "platform/desktop.h"

#include <QFileInfo>

namespace quillane::platform {

bool Desktop::IsWindowsNT() {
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

}  // namespace quillane::platform
