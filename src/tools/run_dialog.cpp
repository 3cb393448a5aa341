/*
 * Runs what a user types in a Run dialog. The dialog only collects text: OK hands the trimmed text
 * to RunTypedCommand, which sends an Internet address or a document to the desktop, a folder to a
 * file manager and anything else to StartWindowsProgram. A true result closes the dialog; false
 * keeps it open with an error message and the text selected. ShowRunDialog fills in a default
 * title and prompt and brings the dialog forward.
 */
#include "tools/run_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "platform/desktop.h"
#include "tools/launchers.h"
#include "tools/program_icon.h"

namespace quillane::tools {
namespace {

// An address with a scheme of its own (http:, mailto:, file:, ...), not a path or a word.
bool isAddress(const QString& text) {
    // A one-letter scheme, as in "c:/notes", is refused so that drive paths reach the Windows
    // program table; text with blanks or a leading slash is taken as a command or a path.
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme().size() > 1 && !text.contains(QLatin1Char(' ')) &&
           !text.startsWith(QLatin1Char('/'));
}

}  // namespace

RunDialog::RunDialog(OpenForms& forms, platform::Desktop& desktop, Form1* owner,
                     const QString& title, const QString& descriptionText)
    : QDialog(owner), forms_(forms), desktop_(desktop), owner_(owner) {
    setObjectName(QStringLiteral("RunDialog"));
    setWindowTitle(title);
    // The dialog deletes itself when it closes, so the pointer ShowRunDialog returns holds only
    // while the dialog is open.
    setAttribute(Qt::WA_DeleteOnClose);

    icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    description = new QLabel(descriptionText, this);
    description->setObjectName(QStringLiteral("description"));
    description->setWordWrap(true);
    description->setTextFormat(Qt::PlainText);

    auto* openLabel = new QLabel(tr("&Open:"), this);
    command = new QComboBox(this);
    command->setObjectName(QStringLiteral("command"));
    command->setAccessibleName(tr("Open:"));
    command->setEditable(true);
    command->setInsertPolicy(QComboBox::NoInsert);
    command->setCompleter(nullptr);
    command->setMinimumWidth(300);
    openLabel->setBuddy(command);

    auto* buttons = new QDialogButtonBox(this);
    ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("ok"));
    // OK stays disabled until the text holds something other than blanks; on_ok_Click checks the
    // text again.
    ok->setEnabled(false);
    cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &RunDialog::on_ok_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(command, &QComboBox::editTextChanged, this,
            [this](const QString& text) { ok->setEnabled(!text.trimmed().isEmpty()); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(description, 0, 1, 1, 2);
    grid->addWidget(openLabel, 1, 0);
    grid->addWidget(command, 1, 1, 1, 2);
    grid->addWidget(buttons, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    command->setFocus(Qt::OtherFocusReason);
}

void RunDialog::on_ok_Click() {
    const QString text = command->currentText().trimmed();
    if (text.isEmpty()) {
        return;
    }
    if (RunTypedCommand(forms_, desktop_, owner_, text)) {
        accept();
        return;
    }
    // The dialog stays open after this message; focus returns to the field with its text selected,
    // so new typing replaces it.
    desktop_.MsgBox(tr("Quillane cannot find '%1'. Make sure you typed the name correctly, "
                       "and then try again.")
                        .arg(text),
                    windowTitle(), platform::MsgButtons::Ok, platform::MsgIcon::Critical, this);
    command->setFocus(Qt::OtherFocusReason);
    command->lineEdit()->selectAll();
}

RunDialog* ShowRunDialog(OpenForms& forms, platform::Desktop& desktop, Form1* owner, QString& title,
                         QString& description) {
    if (title.isEmpty()) {
        title = QStringLiteral("Run");
    }
    if (description.isEmpty()) {
        description = QStringLiteral("Type the name of a program to open, ") +
                      QStringLiteral("then click OK when finished.");
    }
    auto* dialog =
        new RunDialog(forms, desktop, owner, title, description);  // deletes itself on close
    // Raising and activating the dialog brings it to the front and gives it the keyboard.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

bool RunTypedCommand(OpenForms& forms, platform::Desktop& desktop, Form1* owner,
                     const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        return false;
    }
    if (isAddress(typed)) {
        return desktop.OpenDocument(typed);
    }
    QString path = typed;
    // Quotes around the whole text are stripped only for the file checks: "/home/u/My notes.txt"
    // in quotes becomes /home/u/My notes.txt and opens as a document if it exists. The last call
    // still gets the text with its quotes.
    if (path.size() > 1 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"'))) {
        path = path.mid(1, path.size() - 2);
    }
    const QFileInfo file(path);
    if (file.isDir()) {
        return desktop.ShowFolderInFileManager(file.absoluteFilePath());
    }
    // An executable file, like a path that does not exist, falls through and is started as a
    // command line.
    if (file.isFile() && !file.isExecutable()) {
        return desktop.OpenDocument(file.absoluteFilePath());
    }
    return StartWindowsProgram(forms, desktop, owner, typed);
}

}  // namespace quillane::tools
