#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <memory>

#include "platform/desktop.h"
#include "platform/freedesktop/xdg_dirs.h"
#include "platform/linux/linux_wall_clock.h"

class QMessageBox;
struct ca_context;  // libcanberra's player

namespace quillane::platform {

// The desktop on Linux: freedesktop folders and services.
class LinuxDesktop : public Desktop {
  public:
    explicit LinuxDesktop(XdgDirs dirs);
    ~LinuxDesktop() override;

    QString GetWinPath() override;
    QString GetSystemPath() override;
    QString UserName() override;
    QString ProgramFolder() override;
    QString ExecutableFolder() override;
    QString DownloadFolder() override;
    bool AcquireSingleInstance() override;
    bool ActivateRunningInstance(const StartRequest& request) override;
    QString SingleInstanceProblem() const override;
    void SetActivationHandler(std::function<void(const StartRequest&)> handler) override;
    bool StartProgram(const QString& commandLine, WindowState state) override;
    bool OpenDocument(const QString& fileOrAddress) override;
    // Whether the desktop has a program for the type of `file` (or a type it is a kind of).
    bool HasProgramFor(const QString& file) const;
    MsgResult MsgBox(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon,
                     QWidget* parent = nullptr,
                     std::optional<MsgResult> defaultButton = std::nullopt) override;
    // The message box MsgBox shows, made ready but not shown.
    static void SetUpMessageBox(QMessageBox& box, const QString& text, const QString& title,
                                MsgButtons buttons, MsgIcon icon,
                                std::optional<MsgResult> defaultButton = std::nullopt);
    QString GetSaveFileName(QWidget* parent, const QString& title, const QString& suggestedPath,
                            const QString& filter) override;
    bool ExecPrintDialog(QPrinter& printer, QWidget* parent) override;
    bool ExecPageSetupDialog(QPrinter& printer, QWidget* parent) override;
    bool ExecPrintPreview(QPrinter& printer, QWidget* parent,
                          const std::function<void(QPrinter*)>& paint) override;
    int ShowNotification(Notification notification) override;
    void CloseNotification(int handle) override;
    WallClock& Clock() override { return clock_; }
    QSize ScreenSize() override;
    double ScreenDpi() override;
    void EndProcess() override;

    // Favourites.
    QList<Volume> MountedVolumes() override;
    QString BrowseForFolder(QWidget* parent, const QString& instruction,
                            const QString& startFolder) override;
    bool ShowFolderInFileManager(const QString& folder) override;
    bool ShowFileInFileManager(const QString& file) override;
    int MaxFileNameBytes(const QString& folder) override;
    // ---- Tools launchers (Tools menu, E-mail menu): linux_desktop_tools.cpp ----
    bool StartDesktopTool(DesktopTool tool, const QStringList& arguments) override;
    bool StartArgv(const QStringList& programAndArguments) override;
    QString DriveCFolder() override;

    // --- The countdown's time-up actions: libcanberra plays the sound, logind powers off. ---
    bool PlaySound(const QString& soundFile) override;
    bool ExitWindowsEx(unsigned flags) override;

  private:
    ca_context* sound_ = nullptr;  // made at the first sound, kept so that it can finish playing
    std::unique_ptr<class DesktopNotifications> notifications_;  // made at the first one
    std::unique_ptr<QObject> powerOffReplies_;  // owns the power-off answers still to come
                                                // --- end of the countdown's services ---

  private:
    XdgDirs dirs_;
    LinuxWallClock clock_;
    // Reads one later start's request from `peer`, answers it and carries it out.
    void takeStartRequest(QLocalSocket* peer);

    QString instanceFolder_;
    QString instanceProblem_;  // why the lock could not be taken, other than a copy that runs
    std::unique_ptr<QLockFile> instanceLock_;
    // Where a second start knocks; only this user can reach it.
    std::unique_ptr<QLocalServer> instanceServer_;
    std::function<void(const StartRequest&)> activationHandler_;
};

}  // namespace quillane::platform
