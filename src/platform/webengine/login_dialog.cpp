/*
 * A window-modal form that shows who asks, with user name and password fields and a Log In /
 * Cancel pair wired to accept and reject; the caller reads user() and password() after it returns.
 */
#include "platform/webengine/login_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillane::platform {

LoginDialog::LoginDialog(const QString& message, QWidget* parent)
    : QDialog(parent), user_(new QLineEdit(this)), password_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("loginDialog"));
    setWindowTitle(tr("Log In"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QFormLayout(this);
    auto* text = new QLabel(message, this);
    // The message is shown as plain text, so markup in it is never rendered.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMinimumWidth(320);
    layout->addRow(text);
    user_->setObjectName(QStringLiteral("loginUser"));
    password_->setObjectName(QStringLiteral("loginPassword"));
    password_->setEchoMode(QLineEdit::Password);
    layout->addRow(tr("&User name:"), user_);
    layout->addRow(tr("&Password:"), password_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Log In"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
    // The dialog keeps the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    user_->setFocus();
}

// Both getters read the fields' current text, which is what was typed until the dialog goes.
QString LoginDialog::user() const {
    return user_->text();
}

QString LoginDialog::password() const {
    return password_->text();
}

}  // namespace quillane::platform
