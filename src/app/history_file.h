#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QIODevice;

namespace quillane {

// The typed-address history file: one address a line, each ended by CR LF, in the order first
// visited. A reader ends a line at CR LF or a lone CR; a lone LF stays part of the line. Each
// line is UTF-8, or Latin-1 when its bytes are not UTF-8. The file and its folder are private
// to the user: they hold every address typed, queries included.
namespace history {

// Every line, empty ones included; nothing when the file cannot be read.
// The user's typed-address history in the program's folder.
QString FilePath(const QString& programFolder, const QString& userName);
QStringList ReadLines(const QString& path);
QStringList DecodeLines(QByteArrayView bytes);
// How many lines ReadLines would give, without keeping them; 0 when the file cannot be read.
qsizetype CountLines(const QString& path);
qsizetype CountLines(QIODevice& device);
bool CreateEmptyIfMissing(const QString& path);
// Deletes the file and creates it again with no content.
bool Empty(const QString& path);
bool AppendLine(const QString& path, const QString& address);

// Whether a history of `lines` lines is emptied at shutdown under the slider position.
bool MustBeEmptied(int sliderPosition, qsizetype lines);

}  // namespace history
}  // namespace quillane
