#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "settings/settings_store.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace reg {
class Registry;
}

namespace test {

// The built program as a person meets it: on a private X server (Xvfb) under a window manager
// (openbox), with private XDG folders, driven by real X key and mouse events (xdotool, which
// goes through the X server like a keyboard does) and read the way the window manager sees it
// (window names, _NET_WM_STATE, WM_STATE) or through the files the program writes.
//
// Window ids are the decimal ids xdotool prints. Every wait runs the test's own event loop, so a
// PageServer of the test keeps answering while the program loads pages.
class XSession {
  public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // False (with a reason) when the X server or the window manager did not come up.
    bool ready() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    QString display() const { return display_; }

    // The program's private folders; the test's own process sees the same ones, so options can
    // be stored before the start and the program's writes read afterwards.
    TempXdg& xdg() { return xdg_; }
    SettingsStore& store();
    QString hivePath() const { return xdg_.configHome() + "/quillane/user.reg"; }

    // Starts the built program; true once a window whose name matches `windowName` is there
    // (and visible, unless `visibleOnly` is false: a minimized window is not). Its id is then
    // mainWindow().
    bool startProgram(const QString& windowName = QStringLiteral("^Quillane \\(version 2\\.0\\)$"),
                      bool visibleOnly = true, const QStringList& arguments = {});
    QString mainWindow() const { return mainWindow_; }
    // ---- Another build of the program (an installed copy) for the next startProgram ----
    void setProgram(const QString& binary) { binary_ = binary; }
    // The same for a command line given as words, e.g. the Exec line of a desktop entry; a
    // program this session started before is ended first.
    bool startCommand(const QStringList& command,
                      const QString& windowName = QStringLiteral("^Quillane \\(version 2\\.0\\)$"),
                      bool visibleOnly = true);
    QProcess& program() { return *program_; }
    // The environment the program runs in: this display, the private folders.
    QProcessEnvironment environment() const;
    bool programRunning() const;
    // True when the program ended within `ms`.
    bool waitForProgramEnd(int ms = 15000);
    // What the program printed, for failure messages.
    QString programLog() const;

    // Windows, as the window manager sees them.
    QStringList findWindows(const QString& nameRegex, bool onlyVisible = true) const;
    // The first window whose name matches, within `ms`; "" when none came.
    QString waitForWindow(const QString& nameRegex, int ms = 20000, bool visibleOnly = true) const;
    QString activeWindow() const;
    QString windowName(const QString& window) const;
    QRect windowGeometry(const QString& window) const;    // the client area, screen coordinates
    QStringList netWmState(const QString& window) const;  // e.g. "_NET_WM_STATE_HIDDEN"
    QString wmState(const QString& window) const;         // "Normal", "Iconic" or "Withdrawn"
    // Asks the window manager to activate the window and waits until it has the focus.
    bool activate(const QString& window) const;

    // Input through the X server.
    void key(const QString& keys) const;  // xdotool key names: "ctrl+e", "Return", "alt+p"
    void type(const QString& text) const;
    // A click at a point of the window's client area.
    void click(const QString& window, int x, int y, int button = 1) const;
    void doubleClick(const QString& window, int x, int y) const;
    // A drag with the left button held, from one point of the screen to another, moving on the
    // way as a hand does so that both programs follow it.
    void drag(const QPoint& from, const QPoint& to) const;
    // The clipboard's text (read with xclip).
    QString clipboard() const;
    // What is on the screen, as a PNG.
    bool screenshot(const QString& path) const;

    // Runs an X tool against this display; its standard output, trimmed.
    QString run(const QString& tool, const QStringList& arguments, int ms = 15000) const;

    // Runs the event loop until `done` holds or `ms` pass; returns done().
    static bool waitUntil(const std::function<bool()>& done, int ms = 20000);
    // Lets `ms` pass with the event loop running (after input whose effect cannot be polled).
    static void pause(int ms);

  private:
    bool startX();
    bool startWindowManager();
    void stop(QProcess* process) const;

    TempXdg xdg_;
    QString display_;
    QString error_;
    std::unique_ptr<QProcess> xserver_;
    std::unique_ptr<QProcess> windowManager_;
    std::unique_ptr<QProcess> program_;
    std::unique_ptr<reg::Registry> registry_;
    std::unique_ptr<SettingsStore> store_;
    QString mainWindow_;
    QString binary_;  // "" for the program of this build
};

}  // namespace test
}  // namespace quillane
