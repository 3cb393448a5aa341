#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quillane {

class AdminPassword;
class OpenForms;
class SettingsStore;
namespace platform {
class Dialogs;
}

// "Set Administrator Password": the hint and the password (twice). What is typed is stored at
// once, so closing the dialog another way leaves the password in force; it has no close box.
class Form3 : public QDialog {
    Q_OBJECT
  public:
    Form3(OpenForms& forms, SettingsStore& store, platform::Dialogs& dialogs,
          AdminPassword& adminPassword);

    // Shows the dialog over `owner`, active, with the keyboard focus in the hint box.
    void ShowOver(QWidget* owner);

    QLineEdit* Text3;       // "Enter Password Hint:"
    QLineEdit* Text1;       // "Enter Password:"
    QLineEdit* Text2;       // "Re-Enter Password:"
    QPushButton* Command1;  // " Save"
    QPushButton* Command2;  // " Cancel"

  public slots:
    void on_Text1_Change();
    void on_Text3_Change();
    void on_Command1_Click();
    void on_Command2_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    OpenForms& forms_;
    SettingsStore& store_;
    platform::Dialogs& dialogs_;
    AdminPassword& adminPassword_;
};

}  // namespace quillane
