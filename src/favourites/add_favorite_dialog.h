#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QPushButton;

namespace quillane {

namespace platform {
class Desktop;
}

// Add Favorite: saves the page of a main window as a shortcut file in a folder the user
// chooses, starting in the My Sites folder. Modal to its window; deletes itself when closed.
class AddFavoriteDialog : public QDialog {
    Q_OBJECT
  public:
    AddFavoriteDialog(platform::Desktop& desktop, const QString& title, const QString& address,
                      const QString& folder, QWidget* parent);

    QLineEdit* txtName;
    QLineEdit* txtAddress;
    QLineEdit* txtFolder;
    QPushButton* cmdBrowse;
    QDialogButtonBox* buttons;

  public slots:
    void accept() override;
    void on_cmdBrowse_Click();

  private:
    platform::Desktop& desktop_;
};

}  // namespace quillane
