#pragma once

#include <QIcon>

namespace quillane::tools {

// Quillane's icon in every size the program carries (16 to 256 pixels).
QIcon ProgramIcon();

}  // namespace quillane::tools
