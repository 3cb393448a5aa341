#pragma once

#include <QString>
#include <QStringList>

namespace quillane {

// The typed-address history file: one address a line, each ended by CR LF, in the order first
// visited. A reader ends a line at CR LF or a lone CR; a lone LF stays part of the line.
namespace history {

// Every line, empty ones included; nothing when the file cannot be read.
QStringList ReadLines(const QString& path);
bool CreateEmptyIfMissing(const QString& path);
// Deletes the file and creates it again with no content.
bool Empty(const QString& path);
bool AppendLine(const QString& path, const QString& address);

// Whether a history of `lines` lines is emptied at shutdown under the slider position.
bool MustBeEmptied(int sliderPosition, qsizetype lines);

}  // namespace history
}  // namespace quillane
