/*
 * Passes a session-end request to the session services, always adding EWX_FORCE.
 */
#include "timer/exit_windows.h"

#include "platform/desktop/session_services.h"

namespace quillane {

void cls_ExitWindows::ExitWindows(unsigned l_Command) {
    session_.ExitWindowsEx(l_Command | platform::EWX_FORCE);
}

}  // namespace quillane
