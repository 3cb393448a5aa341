#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>

#include "support/temp_xdg.h"

namespace quillane::test {

// A Wayland session with nothing on screen: weston's headless backend on a socket in private
// XDG folders, with its debug protocol on so that `weston-debug scene-graph` lists the windows
// it shows, and optionally XWayland for X11 programs.
class WestonSession {
  public:
    explicit WestonSession(bool withXWayland);
    ~WestonSession();
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    // False (with a reason) when weston (or its XWayland) did not come up.
    bool ready() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    TempXdg& xdg() { return xdg_; }
    QString waylandDisplay() const { return socket_; }
    QString xDisplay() const { return xDisplay_; }  // ":N" with XWayland, else ""

    // A desktop session's environment for a program: WAYLAND_DISPLAY, DISPLAY only with XWayland,
    // and no QT_QPA_PLATFORM, as a user who chose no platform has it.
    QProcessEnvironment environment() const;
    // What the compositor shows now, as weston-debug prints it.
    QString sceneGraph() const;
    // The top-level windows whose title matches, as "ROLE PID": e.g. "xdg_toplevel 1234" for a
    // native Wayland window, "(null) 99" for an X11 window through XWayland.
    QStringList topLevels(const QString& titleRegex) const;
    // Runs a program of the session (xdotool for the XWayland display); its output, trimmed.
    QString run(const QString& tool, const QStringList& arguments, int ms = 15000) const;
    QString log() const;

  private:
    TempXdg xdg_;
    QString socket_;
    QString xDisplay_;
    QString error_;
    std::unique_ptr<QProcess> weston_;
};

}  // namespace quillane::test
