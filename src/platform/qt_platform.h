#pragma once

#include <QString>

namespace quillane::platform {

// What the choice of Qt's window-system plugin depends on: the variables as the session set them
// (an empty variable counts as unset, as Qt counts it).
struct SessionDisplays {
    QString qtPlatform;      // QT_QPA_PLATFORM: the user's own choice
    QString x11Display;      // DISPLAY: an X server, XWayland inside a Wayland session
    QString waylandDisplay;  // WAYLAND_DISPLAY
};

// The plugin list to give Qt, "" to leave the user's or Qt's own choice. Window placement,
// a minimized start, raising a running copy and centring dialogs on their owner need X11: a
// Wayland compositor places windows itself. So X11 (XWayland in a Wayland session) wherever a
// display is there, with native Wayland as the fallback when that X server does not answer, and
// native Wayland when there is no X display.
QString QtPlatformFor(const SessionDisplays& session);

// Applies that choice to this process (QT_QPA_PLATFORM) before the QApplication exists; returns
// what it set, "" when it set nothing.
QString ChooseQtPlatform();

// Once the QApplication exists, takes a choice ChooseQtPlatform set out of the environment
// again, so that the programs Quillane starts (a text editor, xdg-open) choose for themselves.
void HandBackQtPlatform(const QString& chosen);

}  // namespace quillane::platform
