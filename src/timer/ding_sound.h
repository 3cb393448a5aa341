#pragma once

#include <QString>

namespace quillane {

// The reminders' sound: "media/Ding.wav" under the Windows folder.
QString DingSoundPath(const QString& winPath);

// Puts the program's own sound there when the file is missing (a sound the user put there
// stays). False when it is missing and could not be written.
bool InstallDingSound(const QString& winPath);

}  // namespace quillane
