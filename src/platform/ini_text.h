#pragma once

#include <QString>
#include <optional>

namespace quillane::platform {

// A text file as the program's INI-style files are written: UTF-8, or Latin-1 when the bytes are
// not UTF-8. A file that cannot be read gives nothing.
std::optional<QString> readTextFile(const QString& path);

// The first `key` of the first [section] of an INI text, with the spaces around it removed.
// Lines starting with ';' or '#' are comments.
std::optional<QString> iniLookup(const QString& text, const QString& section, const QString& key,
                                 Qt::CaseSensitivity cs);

}  // namespace quillane::platform
