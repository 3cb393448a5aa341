#pragma once

#include <QIcon>

namespace quillane::tools {

// Quillane's icon in every size the program carries (16 to 256 pixels).
QIcon ProgramIcon();
// The icon its windows carry: the sizes a window manager draws from a window (up to 64 pixels).
// Each is decoded, and handed to the window system, as the first window is made; larger ones
// come from the icon installed with the desktop entry.
QIcon WindowIcon();

}  // namespace quillane::tools
