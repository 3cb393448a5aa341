#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace quillane::platform {

// Text as the program's files are written: UTF-8, or Latin-1 when the bytes are not UTF-8.
// A byte-order mark at the start is kept as U+FEFF.
QString decodeUtf8OrLatin1(QByteArrayView bytes);

// A whole text file decoded as above, or as UTF-16 when it starts with a UTF-16 byte-order mark
// (either byte order), without the mark. A file that cannot be read gives nothing.
std::optional<QString> readTextFile(const QString& path);
// The same for bytes already read.
QString decodeTextFile(QByteArrayView bytes);

// The first `key` of the first [section] of an INI text, with the spaces around it removed.
// Lines starting with ';' or '#' are comments.
std::optional<QString> iniLookup(const QString& text, const QString& section, const QString& key,
                                 Qt::CaseSensitivity cs);

}  // namespace quillane::platform
