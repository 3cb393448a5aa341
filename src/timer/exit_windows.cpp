#include "timer/exit_windows.h"

#include "platform/desktop.h"

namespace quillane {

void cls_ExitWindows::ExitWindows(unsigned l_Command) {
    desktop_.ExitWindowsEx(l_Command | platform::EWX_FORCE);
}

}  // namespace quillane
