#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "platform/start_request.h"

class QPrinter;
class QWidget;

namespace quillane::platform {

class WallClock;

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };
enum class WindowState { NormalFocus, MinimizedFocus };

// How ExitWindowsEx ends the session (the countdown's shutdown asks for power-off with force).
enum ExitWindowsFlags : unsigned {
    EWX_LOGOFF = 0,
    EWX_SHUTDOWN = 1,
    EWX_REBOOT = 2,
    EWX_FORCE = 4,
    EWX_POWEROFF = 8,
};

// Tools launchers: the desktop's own programs that stand for the Windows tools of the Tools menu
// (Notepad, Calculator, CD Player, Dos, Find).
enum class DesktopTool { TextEditor, Calculator, AudioCdPlayer, Terminal, FileSearch };

// Everything the program asks of the operating system's desktop, so that every window can run
// against a fake in tests.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // The compatibility folder and its "system" folder, without a trailing separator.
    virtual QString GetWinPath() = 0;
    virtual QString GetSystemPath() = 0;
    // True on the family that keeps "regedt32.exe" in its system folder.
    bool IsWindowsNT();

    // The log-on name, as a 35-character buffer takes it (see fitUserName).
    virtual QString UserName() = 0;
    // The folder of the program's per-user files (history, My Info).
    virtual QString ProgramFolder() = 0;
    // The folder of the running executable.
    virtual QString ExecutableFolder() = 0;
    // The user's folder for downloads (the desktop's DOWNLOAD folder), where saving starts.
    virtual QString DownloadFolder() = 0;

    // False when another copy of the program already runs for this user.
    virtual bool AcquireSingleInstance() = 0;
    // From a second start: hands the copy that runs what this start was asked to open (nothing:
    // its window comes to the front). False when no copy took it.
    virtual bool ActivateRunningInstance(const StartRequest& request) = 0;
    // Why AcquireSingleInstance failed when it was not for a copy that runs, as the end of a
    // sentence that begins "Quillane cannot start: "; "" otherwise.
    virtual QString SingleInstanceProblem() const { return QString(); }
    // What this copy does with a later start's request.
    virtual void SetActivationHandler(std::function<void(const StartRequest&)> handler) = 0;

    // Starts a program from a command line (never through a shell); does not wait.
    virtual bool StartProgram(const QString& commandLine, WindowState state) = 0;
    // The desktop's default action on a file or address.
    virtual bool OpenDocument(const QString& fileOrAddress) = 0;

    // `defaultButton` is the one Enter presses (the first one when none is given); Escape
    // presses Cancel, else No.
    virtual MsgResult MsgBox(const QString& text, const QString& title, MsgButtons buttons,
                             MsgIcon icon, QWidget* parent = nullptr,
                             std::optional<MsgResult> defaultButton = std::nullopt) = 0;

    // The common dialogs. A cancelled dialog gives the empty text or false.
    virtual QString GetSaveFileName(QWidget* parent, const QString& title,
                                    const QString& suggestedPath, const QString& filter) = 0;
    virtual bool ExecPrintDialog(QPrinter& printer, QWidget* parent) = 0;
    virtual bool ExecPageSetupDialog(QPrinter& printer, QWidget* parent) = 0;
    // Shows a preview of the pages `paint` draws on the printer it is given, with the paper,
    // orientation and margins of `printer`; true when the user asked to print from it.
    virtual bool ExecPrintPreview(QPrinter& printer, QWidget* parent,
                                  const std::function<void(QPrinter*)>& paint) = 0;

    // ---- The desktop's notifications (a site the user allowed to show them) ----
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

    // Dial-up has no counterpart here: nothing is dialled and nothing hung up.
    virtual bool InternetAutodial() { return false; }
    virtual void InternetAutodialHangup() {}

    // The time of day and alarms by it (the date display).
    virtual WallClock& Clock() = 0;

    // The primary screen's size in pixels and its logical dots per inch.
    virtual QSize ScreenSize() = 0;
    virtual double ScreenDpi() = 0;

    // Exits the process (after every window has gone).
    virtual void EndProcess() = 0;

    // Favourites: the mounted volumes that My Sites lists, the folder picker, the file manager
    // on a folder, and the longest file name a folder takes.
    struct Volume {
        QString root;  // the mount point
        QString text;  // as the drive list shows it
        bool ready = true;
    };
    virtual QList<Volume> MountedVolumes() = 0;
    // A folder the user picks, starting at `startFolder`; "" when cancelled. Modal to `parent`.
    virtual QString BrowseForFolder(QWidget* parent, const QString& instruction,
                                    const QString& startFolder) = 0;
    // Opens the desktop's file manager on a folder.
    virtual bool ShowFolderInFileManager(const QString& folder) = 0;
    // Opens the file manager on the folder of a file, with the file selected where it can.
    virtual bool ShowFileInFileManager(const QString& file) = 0;
    // In bytes of the encoded name.
    virtual int MaxFileNameBytes(const QString& folder) = 0;
    // ---- Tools launchers (Tools menu: Notepad, Calculator, CD Player, HD, Find, Dos, Run;
    // E-mail Read/Write) ----
    // Starts this desktop's program for `tool`; `arguments` are the files to open (text editor)
    // or the folder to search in (file search, "" for none). False when the desktop has none or
    // it could not be started.
    virtual bool StartDesktopTool(DesktopTool tool, const QStringList& arguments) = 0;
    // A file manager window showing `folder` (the file manager's own D-Bus service, else the
    // folder opened with its default program).
    virtual bool OpenFolderWindow(const QString& folder) = 0;
    // Starts a program with exactly these arguments: no shell, no splitting; does not wait.
    virtual bool StartArgv(const QStringList& programAndArguments) = 0;
    // The folder that stands for drive C: the top of the volume that holds the home folder.
    virtual QString DriveCFolder() = 0;

    // --- For the countdown's time-up actions. ---
    // Plays a sound file once, without a window and without waiting; false when it cannot be
    // played.
    virtual bool PlaySound(const QString& soundFile) = 0;
    // Shuts the computer down (EWX_SHUTDOWN or EWX_POWEROFF, with or without EWX_FORCE) through
    // the desktop's own power-off, which applies its policy and may ask the user. Other requests
    // are refused. True when the request went out; when the power-off then fails (nobody to ask,
    // or a refusal), the power-off failure handler hears why, from the event loop.
    virtual bool ExitWindowsEx(unsigned flags) = 0;
    // What the program does when a power-off it asked for failed.
    void SetPowerOffFailedHandler(std::function<void(const QString& reason)> handler) {
        powerOffFailed_ = std::move(handler);
    }
    // --- end of the countdown's services ---

  protected:
    // Tells the power-off failure handler, once the caller is back in the event loop.
    void ReportPowerOffFailure(const QString& reason);

  private:
    std::function<void(const QString& reason)> powerOffFailed_;
};

// The user name rule: a name that does not fit 34 characters and the terminator is 35 blanks.
QString fitUserName(const QString& logonName);

// A command line split into program and arguments as Windows splits one: spaces separate words,
// double quotes group them, and a backslash escapes a quote.
QStringList splitCommandLine(const QString& commandLine);

// The countdown's shutdown on the family without ExitWindowsEx is the command line
// "RunDLL32.EXE SHELL32.DLL,SHExitWindowsEx 1": the flags it asks for, or nothing when the
// command line is another one.
std::optional<unsigned> ShutdownCommandFlags(const QString& commandLine);

}  // namespace quillane::platform
