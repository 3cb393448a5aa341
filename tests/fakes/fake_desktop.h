#pragma once

#include <QPageLayout>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "fakes/fake_wall_clock.h"
#include "platform/desktop.h"

namespace quillane::test {

// A desktop that records what the program asks of it and answers message boxes from a queue
// (Ok, or the first button, when the queue is empty).
class FakeDesktop : public platform::Desktop {
  public:
    struct Message {
        QString text, title;
        platform::MsgButtons buttons;
        platform::MsgIcon icon;
        // With `buildRealBoxes`: whether the program's own message box, made from this text,
        // would read it as markup (bold, links, tags hidden) instead of showing it as it stands.
        bool readAsMarkup = false;
        // The button Enter presses: the one given, else the first.
        platform::MsgResult defaultButton = platform::MsgResult::Ok;
    };

    explicit FakeDesktop(QString root);

    QString GetWinPath() override { return root_ + "/windows"; }
    QString GetSystemPath() override { return root_ + "/windows/system"; }
    QString UserName() override { return userName; }
    QString ProgramFolder() override { return root_ + "/program"; }
    QString ExecutableFolder() override { return root_ + "/bin"; }
    QString DownloadFolder() override { return root_ + "/downloads"; }
    bool AcquireSingleInstance() override { return !anotherCopyRuns; }
    bool ActivateRunningInstance(const platform::StartRequest& request) override {
        activationRequests << request;
        return runningCopyAnswers;
    }
    void SetActivationHandler(std::function<void(const platform::StartRequest&)> handler) override {
        activationHandler = std::move(handler);
    }
    bool StartProgram(const QString& commandLine, platform::WindowState) override;
    bool OpenDocument(const QString& fileOrAddress) override;
    // Answers from `answers`; with none queued, as Enter would: the default button.
    platform::MsgResult MsgBox(
        const QString& text, const QString& title, platform::MsgButtons buttons,
        platform::MsgIcon icon, QWidget* parent = nullptr,
        std::optional<platform::MsgResult> defaultButton = std::nullopt) override;
    bool InternetAutodial() override;
    void InternetAutodialHangup() override;
    QString GetSaveFileName(QWidget*, const QString& title, const QString& suggestedPath,
                            const QString&) override;
    bool ExecPrintDialog(QPrinter& printer, QWidget* parent) override;
    bool ExecPageSetupDialog(QPrinter& printer, QWidget* parent) override;
    int ShowNotification(Notification notification) override {
        notifications.append(std::move(notification));
        return static_cast<int>(notifications.size());
    }
    void CloseNotification(int handle) override { closedNotifications << handle; }
    bool ExecPrintPreview(QPrinter& printer, QWidget* parent,
                          const std::function<void(QPrinter*)>& paint) override;
    platform::WallClock& Clock() override { return clock; }
    FakeWallClock clock;  // the real time until a test moves it
    QSize ScreenSize() override { return screenSize; }
    double ScreenDpi() override { return 96.0; }
    void EndProcess() override { ++endProcessCalls; }

    // ---- Tools launchers (Tools menu, E-mail menu, Run, Find) ----
    // Each start is recorded in `launched` as "text editor", "calculator", "audio CD player",
    // "terminal" or "file search" (with its arguments after ": "), "folder window: FOLDER" or
    // "program: WORD|WORD|..."; a tool in `missingTools` is not there and starts nothing.
    bool StartDesktopTool(platform::DesktopTool tool, const QStringList& arguments) override;
    bool ShowFolderInFileManager(const QString& folder) override;
    bool StartArgv(const QStringList& programAndArguments) override;
    QString DriveCFolder() override { return root_ + "/c"; }
    QStringList launched;
    QSet<platform::DesktopTool> missingTools;

    // --- The countdown's time-up actions, recorded. ---
    bool PlaySound(const QString& soundFile) override;
    bool ExitWindowsEx(unsigned flags) override;
    QStringList sounds;           // the files played, in order
    QList<unsigned> exitWindows;  // the flags of each ExitWindowsEx
    // When not empty, every power-off (either family's) fails afterwards for this reason.
    QString powerOffFailure;
    // What each message, sound, start or shutdown was, in the order they came.
    QStringList events;
    // --- end of the countdown's services ---

    QString userName = "tester";
    bool anotherCopyRuns = false;
    bool runningCopyAnswers = true;  // the copy that runs takes a second start's request
    // What a second start asked of the running copy, and what the running copy does then.
    QList<platform::StartRequest> activationRequests;
    std::function<void(const platform::StartRequest&)> activationHandler;
    QStringList started;
    QStringList opened;
    QList<Message> messages;
    bool buildRealBoxes = false;
    // Runs while a message is "on screen", before it is answered.
    std::function<void(const Message&)> whileShown;
    std::deque<platform::MsgResult> answers;
    QStringList dialLog;  // "dial" and "hangup", in order
    int endProcessCalls = 0;
    QSize screenSize{1024, 768};  // 15360 x 11520 twips
    // Answers of the common dialogs: a save path ("" cancels), a PDF file for printing.
    QString saveFileAnswer;
    bool saveFileTakesSuggestion = false;  // answers with the path the dialog was given
    int saveDialogMs = 0;  // how long the save dialog stays open, running events as a modal one
    QString pdfOutput;
    // The notifications shown, in order (a handle is the place in this list, from 1), and the
    // handles closed.
    QList<Notification> notifications;
    QList<int> closedNotifications;
    // What the print dialog chooses; `pdfOutput` with PdfFormat, else the printer as it came.
    bool printDialogKeepsPrinter = false;
    QPageLayout pageSetupAnswer;  // a valid one is what the user sets in Page Setup
    QString previewOutput;        // the preview's pages are drawn into this PDF file
    bool previewPrints = false;   // the user presses Print in the preview
    QStringList dialogs;          // titles or kinds, in order

    // Favourites: the volumes listed (by default one, the root folder of the test, ready), the
    // folder picker's answer ("" cancels) and the starting folders it was given, the folders
    // shown in the file manager, and the file name limit.
    QList<Volume> MountedVolumes() override { return volumes; }
    QString BrowseForFolder(QWidget*, const QString& instruction,
                            const QString& startFolder) override;
    bool ShowFileInFileManager(const QString& file) override;
    QStringList fileManagerItems;  // files shown selected in the file manager
    int MaxFileNameBytes(const QString&) override { return maxFileNameBytes; }
    QList<Volume> volumes;
    QString folderAnswer;
    QStringList folderPickerStarts;
    int maxFileNameBytes = 255;

  private:
    QString root_;
};

}  // namespace quillane::test
