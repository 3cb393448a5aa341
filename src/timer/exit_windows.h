#pragma once

namespace quillane {

namespace platform {
class SessionServices;
}

// Shuts the computer down for the countdown's last choice.
class cls_ExitWindows {
  public:
    explicit cls_ExitWindows(platform::SessionServices& session) : session_(session) {}

    // Ends the session as `l_Command` (EWX_* flags) says, closing running programs without
    // asking (EWX_FORCE). The right to shut down is not taken here: the desktop's power-off
    // checks it, and may ask the user.
    void ExitWindows(unsigned l_Command);

  private:
    platform::SessionServices& session_;
};

}  // namespace quillane
