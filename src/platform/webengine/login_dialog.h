#pragma once

#include <QDialog>

class QLineEdit;

namespace quillane::platform {

// Asks for the user name and password a site or a proxy wants. What is typed goes to the engine
// for this login only; the dialog keeps nothing once it is gone.
class LoginDialog : public QDialog {
    Q_OBJECT
  public:
    // `message` says who asks, in plain text.
    LoginDialog(const QString& message, QWidget* parent);

    QString user() const;
    QString password() const;

  private:
    QLineEdit* user_;
    QLineEdit* password_;
};

}  // namespace quillane::platform
