#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace quillane::platform {

class WallClock;

// How ExitWindowsEx ends the session (the countdown's shutdown asks for power-off with force).
enum ExitWindowsFlags : unsigned {
    EWX_LOGOFF = 0,
    EWX_SHUTDOWN = 1,
    EWX_REBOOT = 2,
    EWX_FORCE = 4,
    EWX_POWEROFF = 8,
};

// What the user's session offers beyond windows: its clock, sound, notifications, power-off and
// (with no counterpart here) dial-up.
class SessionServices {
  public:
    virtual ~SessionServices() = default;

    // The time of day and alarms by it (the date display).
    virtual WallClock& Clock() = 0;

    // Plays a sound file once, without a window and without waiting; false when it cannot be
    // played.
    virtual bool PlaySound(const QString& soundFile) = 0;

    // The desktop's notifications (a site the user allowed to show them).
    struct Notification {
        QString title;
        QString message;
        QString site;  // named in the notification: the user sees who sent it
        std::function<void()> clicked;
        std::function<void()> closed;  // the user or the desktop took it away
    };
    // Shows a notification; a handle for CloseNotification, or 0 when there is nowhere to show
    // one.
    virtual int ShowNotification(Notification /*notification*/) { return 0; }
    virtual void CloseNotification(int /*handle*/) {}

    // Shuts the computer down (EWX_SHUTDOWN or EWX_POWEROFF, with or without EWX_FORCE) through
    // the desktop's own power-off, which applies its policy and may ask the user. Other requests
    // are refused. True when the request went out; when the power-off then fails (nobody to ask,
    // or a refusal), the power-off failure handler hears why, from the event loop.
    virtual bool ExitWindowsEx(unsigned flags) = 0;
    // What the program does when a power-off it asked for failed.
    void SetPowerOffFailedHandler(std::function<void(const QString& reason)> handler) {
        powerOffFailed_ = std::move(handler);
    }

    // Dial-up has no counterpart here: nothing is dialled and nothing hung up.
    virtual bool InternetAutodial() { return false; }
    virtual void InternetAutodialHangup() {}

  protected:
    // Tells the power-off failure handler, once the caller is back in the event loop.
    void ReportPowerOffFailure(const QString& reason);

  private:
    std::function<void(const QString& reason)> powerOffFailed_;
};

// The countdown's shutdown on the family without ExitWindowsEx is the command line
// "RunDLL32.EXE SHELL32.DLL,SHExitWindowsEx 1": the flags it asks for, or nothing when the
// command line is another one.
std::optional<unsigned> ShutdownCommandFlags(const QString& commandLine);

}  // namespace quillane::platform
