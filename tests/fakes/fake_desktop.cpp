/*
 * Implements the desktop services by recording each request into public lists and answering from
 * fields a test sets beforehand. Message boxes are answered from a queue, save, print, page setup,
 * preview and folder dialogs from preset answers, and tool launches by name. Many calls also
 * append to `events`, keeping one ordered record across messages, sounds, starts and shutdowns.
 * With `buildRealBoxes`, MsgBox also builds the program's real message box to learn how it would
 * show the text.
 */
#include "fakes/fake_desktop.h"

#include <QEventLoop>
#include <QTimer>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QTextDocument>

#include "platform/linux/linux_desktop.h"

namespace quillane::test {

FakeDesktop::FakeDesktop(QString root) : root_(std::move(root)) {
    // The system and program folders are made at once, so code under test can write into them.
    QDir().mkpath(GetSystemPath());
    QDir().mkpath(ProgramFolder());
    const QString volume = QFileInfo(root_).canonicalFilePath();
    // One volume, the canonical root path as both of its first two fields, marked ready.
    volumes.append({volume, volume, true});
}

bool FakeDesktop::StartProgram(const QString& commandLine, platform::WindowState) {
    started << commandLine;
    events << "start " + commandLine;
    // A command line that ShutdownCommandFlags accepts also reports `powerOffFailure` when one is
    // set; the start itself still returns true.
    if (platform::ShutdownCommandFlags(commandLine) && !powerOffFailure.isEmpty()) {
        ReportPowerOffFailure(powerOffFailure);
    }
    return true;
}

bool FakeDesktop::OpenDocument(const QString& fileOrAddress) {
    opened << fileOrAddress;
    events << "open " + fileOrAddress;
    return true;
}

platform::MsgResult FakeDesktop::MsgBox(const QString& text, const QString& title,
                                        platform::MsgButtons buttons, platform::MsgIcon icon,
                                        QWidget*,
                                        std::optional<platform::MsgResult> defaultButton) {
    // With no default given, Yes/No and Yes/No/Cancel boxes default to Yes and all others to Ok.
    const bool yesNo =
        buttons == platform::MsgButtons::YesNo || buttons == platform::MsgButtons::YesNoCancel;
    Message message{text, title, buttons, icon};
    message.defaultButton =
        defaultButton.value_or(yesNo ? platform::MsgResult::Yes : platform::MsgResult::Ok);
    if (buildRealBoxes) {
        QMessageBox box;
        platform::LinuxDesktop::SetUpMessageBox(box, text, title, buttons, icon, defaultButton);
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        // Markup is assumed when the label is missing, shows altered text, is rich text, or is
        // auto text that Qt::mightBeRichText flags. For example, "<b>x</b>" under AutoText counts
        // as markup.
        message.readAsMarkup =
            !label || label->text() != text || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    }
    messages.append(message);
    events << "message " + text;
    if (whileShown) {
        // Runs after the message is recorded and before it is answered.
        whileShown(message);
    }
    if (answers.empty()) {
        return message.defaultButton;
    }
    // Answers are used first in, first out. With {No} queued, the first box gets No and the next
    // gets its default button.
    const platform::MsgResult r = answers.front();
    answers.pop_front();
    return r;
}

bool FakeDesktop::InternetAutodial() {
    // Dialing always fails here, after being logged.
    dialLog << "dial";
    return false;
}

void FakeDesktop::InternetAutodialHangup() {
    dialLog << "hangup";
}

}  // namespace quillane::test

namespace quillane::test {

QString FakeDesktop::GetSaveFileName(QWidget*, const QString& title, const QString& suggestedPath,
                                     const QString&) {
    dialogs << "save: " + title + " " + suggestedPath;
    if (saveDialogMs > 0) {
        // A nested event loop keeps timers and posted events running for `saveDialogMs`, as a
        // modal dialog would.
        QEventLoop open;
        QTimer::singleShot(saveDialogMs, &open, &QEventLoop::quit);
        open.exec();
    }
    // `saveFileTakesSuggestion` wins over `saveFileAnswer`.
    return saveFileTakesSuggestion ? suggestedPath : saveFileAnswer;
}

bool FakeDesktop::ExecPrintDialog(QPrinter& printer, QWidget*) {
    dialogs << "print";
    // Checked in order: keep the printer as it came, else cancel when no PDF file is set, else
    // print to that PDF.
    if (printDialogKeepsPrinter) {
        return true;
    }
    if (pdfOutput.isEmpty()) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfOutput);
    return true;
}

bool FakeDesktop::ExecPageSetupDialog(QPrinter& printer, QWidget*) {
    dialogs << "page setup";
    // The default, invalid layout leaves the printer unchanged; the dialog is still reported as
    // accepted.
    if (pageSetupAnswer.isValid()) {
        printer.setPageLayout(pageSetupAnswer);
    }
    return true;
}

bool FakeDesktop::ExecPrintPreview(QPrinter& printer, QWidget*,
                                   const std::function<void(QPrinter*)>& paint) {
    dialogs << "print preview";
    if (!previewOutput.isEmpty()) {
        // The preview's pages, drawn on a printer of the preview's own.
        QPrinter preview(QPrinter::ScreenResolution);
        // The caller's printer is only read, so its settings stay unchanged.
        preview.setPageLayout(printer.pageLayout());
        preview.setOutputFormat(QPrinter::PdfFormat);
        preview.setOutputFileName(previewOutput);
        paint(&preview);
    }
    // Returned whether or not pages were drawn.
    return previewPrints;
}

}  // namespace quillane::test

namespace quillane::test {

QString FakeDesktop::BrowseForFolder(QWidget*, const QString& instruction,
                                     const QString& startFolder) {
    dialogs << "folder: " + instruction;
    folderPickerStarts << startFolder;
    return folderAnswer;
}

bool FakeDesktop::ShowFileInFileManager(const QString& file) {
    fileManagerItems << file;
    return true;
}

bool FakeDesktop::PlaySound(const QString& soundFile) {
    sounds << soundFile;
    events << "sound " + soundFile;
    return true;
}

bool FakeDesktop::ExitWindowsEx(unsigned flags) {
    exitWindows << flags;
    events << QStringLiteral("exit windows %1").arg(flags);
    // Each call records its flags and then reports `powerOffFailure` when one is set; it always
    // returns true.
    if (!powerOffFailure.isEmpty()) {
        ReportPowerOffFailure(powerOffFailure);
    }
    return true;
}

bool FakeDesktop::StartDesktopTool(platform::DesktopTool tool, const QStringList& arguments) {
    if (missingTools.contains(tool)) {
        // A missing tool records nothing in `launched`.
        return false;
    }
    QString name;
    switch (tool) {
        case platform::DesktopTool::TextEditor:
            name = "text editor";
            break;
        case platform::DesktopTool::Calculator:
            name = "calculator";
            break;
        case platform::DesktopTool::AudioCdPlayer:
            name = "audio CD player";
            break;
        case platform::DesktopTool::Terminal:
            name = "terminal";
            break;
        case platform::DesktopTool::FileSearch:
            name = "file search";
            break;
    }
    // For example, Calculator with {"a", "b"} is recorded as "calculator: a|b".
    launched << (arguments.isEmpty() ? name : name + ": " + arguments.join('|'));
    return true;
}

bool FakeDesktop::ShowFolderInFileManager(const QString& folder) {
    launched << "folder window: " + folder;
    return true;
}

bool FakeDesktop::StartArgv(const QStringList& programAndArguments) {
    launched << "program: " + programAndArguments.join('|');
    // `launched` joins the words with "|" and `events` with spaces; {"ls", "-l"} gives "program:
    // ls|-l" and "program ls -l".
    events << "program " + programAndArguments.join(' ');
    return true;
}

}  // namespace quillane::test
