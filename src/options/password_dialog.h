#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quillane {

class Application;

// "Set Administrator Password": the hint and the password (twice). What is typed is stored at
// once, so closing the dialog another way leaves the password in force; it has no close box.
class Form3 : public QDialog {
    Q_OBJECT
  public:
    explicit Form3(Application& app);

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
    Application& app_;
};

}  // namespace quillane
