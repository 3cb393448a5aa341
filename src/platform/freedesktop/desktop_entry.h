#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quillane::platform {

// Reading and writing the few parts of freedesktop desktop entries that the program needs.
std::optional<QString> desktopEntryValue(const QString& entryText, const QString& key);
QString escapeDesktopValue(const QString& value);

// Exec lines: arguments quoted as the desktop entry rules say, and split back.
QString execLineFor(const QStringList& arguments);
QStringList splitExecLine(const QString& exec);
// The Exec line with its field codes (%u, %F, ...) removed, for starting with no file or address.
QString execWithoutFieldCodes(const QString& exec);

}  // namespace quillane::platform
