#pragma once

#include <QString>

namespace quillane::platform {

// The program a command's first word names: with a slash, that file when it is executable;
// otherwise the first executable of that name in the folders of PATH. "" when there is none.
QString FindProgram(const QString& word);

}  // namespace quillane::platform
