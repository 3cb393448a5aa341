/*
 * Resolves a command's first word to an executable file, by path when it holds a slash and through
 * PATH otherwise.
 */
#include "platform/freedesktop/program_search.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace quillane::platform {

QString FindProgram(const QString& word) {
    if (word.isEmpty()) {
        return QString();
    }
    if (word.contains(QLatin1Char('/'))) {
        const QFileInfo file(word);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(word);
}

}  // namespace quillane::platform
