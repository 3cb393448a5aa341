#include "app/history_file.h"

#include <QFile>

#include "platform/files/ini_text.h"
#include "platform/files/private_files.h"

namespace quillane::history {

QStringList DecodeLines(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    }
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            continue;
        }
        // Line by line, so that one line in another encoding spoils no other.
        lines << platform::decodeUtf8OrLatin1(bytes.sliced(start, i - start));
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < bytes.size()) {
        lines << platform::decodeUtf8OrLatin1(bytes.sliced(start));  // without its terminator
    }
    return lines;
}

QString FilePath(const QString& programFolder, const QString& userName) {
    return programFolder + QLatin1Char('/') + userName + QStringLiteral(".txt");
}

QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return DecodeLines(file.readAll());
}

qsizetype CountLines(QIODevice& device) {
    qsizetype lines = 0;
    bool lastLineOpen = false;  // text after the last terminator
    bool afterCr = false;       // an LF here belongs to the CR before it
    bool atStart = true;
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = device.read(buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        qint64 i = 0;
        if (atStart) {
            atStart = false;
            // A byte-order mark is no line of its own. (Split over two reads it is taken as
            // text; no writer of this file puts one there.)
            if (n >= 3 && buffer[0] == '\xEF' && buffer[1] == '\xBB' && buffer[2] == '\xBF') {
                i = 3;
            }
        }
        for (; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\r') {
                ++lines;
                lastLineOpen = false;
                afterCr = true;
            } else if (c == '\n' && afterCr) {
                afterCr = false;
            } else {
                lastLineOpen = true;
                afterCr = false;
            }
        }
    }
    return lines + (lastLineOpen ? 1 : 0);
}

qsizetype CountLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return CountLines(file);
}

bool CreateEmptyIfMissing(const QString& path) {
    return platform::CreatePrivateFile(path);
}

bool Empty(const QString& path) {
    return platform::RecreatePrivateFile(path);
}

bool AppendLine(const QString& path, const QString& address) {
    return platform::AppendToPrivateFile(path, address.toUtf8() + "\r\n");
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
