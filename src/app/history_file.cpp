#include "app/history_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/ini_text.h"

namespace quillane::history {

QStringList ReadLines(const QString& path) {
    const auto text = platform::readTextFile(path);
    if (!text || text->isEmpty()) {
        return {};
    }
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text->size(); ++i) {
        if (text->at(i) != QLatin1Char('\r')) {
            continue;
        }
        lines << text->mid(start, i - start);
        if (i + 1 < text->size() && text->at(i + 1) == QLatin1Char('\n')) {
            ++i;
        }
        start = i + 1;
    }
    if (start < text->size()) {
        lines << text->mid(start);  // a last line without its terminator
    }
    return lines;
}

bool CreateEmptyIfMissing(const QString& path) {
    if (QFileInfo::exists(path)) {
        return true;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

bool Empty(const QString& path) {
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

bool AppendLine(const QString& path, const QString& address) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    const QByteArray line = address.toUtf8() + "\r\n";
    return file.write(line) == line.size();
}

bool MustBeEmptied(int sliderPosition, qsizetype lines) {
    switch (sliderPosition) {
        case 0:
            return true;
        case 1:
            return lines >= 101;
        case 2:
            return lines >= 201;
        case 3:
            return lines >= 301;
        default:
            return false;
    }
}

}  // namespace quillane::history
