#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace quillane {

class OpenForms;
namespace platform {
class Desktop;
}
class Form1;

namespace tools {

// Our own Run dialog: the user types a program (with its arguments), a folder, a document or an
// Internet address, and OK opens it. Programs start without a shell; what cannot be found is
// said in a message and the dialog stays for a correction.
class RunDialog : public QDialog {
    Q_OBJECT
  public:
    RunDialog(OpenForms& forms, platform::Desktop& desktop, Form1* owner, const QString& title,
              const QString& description);

    QLabel* icon;
    QLabel* description;
    QComboBox* command;  // "Open:"
    QPushButton* ok;
    QPushButton* cancel;

  public slots:
    void on_ok_Click();

  private:
    OpenForms& forms_;
    platform::Desktop& desktop_;
    Form1* owner_;
};

// Shows the Run dialog for `owner`. An empty title becomes "Run" and an empty description the
// usual one-line prompt; both are handed back as used.
RunDialog* ShowRunDialog(OpenForms& forms, platform::Desktop& desktop, Form1* owner, QString& title,
                         QString& description);

// What OK does with the typed text: an Internet address or a document opens in its program, a
// folder in a file manager window, anything else is a command line for the table of Windows
// programs. False when nothing could be opened or started.
bool RunTypedCommand(OpenForms& forms, platform::Desktop& desktop, Form1* owner,
                     const QString& text);

}  // namespace tools
}  // namespace quillane
