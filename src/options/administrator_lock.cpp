// The administrator lock: Access, Hint and the Administrator box of the Options dialog.
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include "app/application.h"
#include "options/admin_password.h"
#include "options/options_dialog.h"
#include "options/password_dialog.h"
#include "platform/desktop.h"

namespace quillane {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

void Form2::on_Command2_Click() {
    AdminPassword& password = app_.adminPassword();
    if (!password.matches(Text1->text())) {
        SetLockSetEnabled(false);
        show();
        app_.desktop().MsgBox(QStringLiteral("Invalid Password!. Please re-enter"),
                              QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::None, this);
        Text1->clear();
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    SetLockSetEnabled(true);
    password.set(Text1->text());
    Text1->clear();
    TabStrip1->setEnabled(true);
    setWindowTitle(QStringLiteral("Access Granted!"));
    Timer1->start();
}

void Form2::on_Timer1_Timer() {
    setWindowTitle(QStringLiteral("Quillane Options"));
    Timer1->stop();
}

void Form2::on_Command1_Click() {
    const QString hint = AsText(app_.store().ReadOption(QStringLiteral("TextboxpphValue")));
    app_.desktop().MsgBox(hint.isEmpty() ? QStringLiteral("A hint was never created.")
                                         : QStringLiteral("My saved hint is... ") + hint,
                          QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::None, this);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form2::on_Check7_Click() {
    SettingsStore& store = app_.store();
    AdminPassword& password = app_.adminPassword();
    if (Check7->isChecked()) {
        SetButtonColour(Check7, QColor(0, 192, 0));
        store.WriteOption(QStringLiteral("check7advalue"), CheckText(true));
        if (!password.isSet()) {
            Form3& dialog = app_.passwordDialog();
            dialog.show();
            dialog.raise();
            dialog.Text3->setFocus(Qt::OtherFocusReason);
            store.WriteOption(QStringLiteral("check7advalue"), CheckText(true));
        }
        return;
    }
    if (!password.isSet()) {
        return;
    }
    const MsgResult answer = app_.desktop().MsgBox(
        QStringLiteral("Selecting Yes will delete the Administrator password!"),
        QStringLiteral("Remove Administrator Security"), MsgButtons::YesNo, MsgIcon::Question,
        this);
    if (answer != MsgResult::Yes) {
        Check7->setChecked(true);
        SetButtonColour(Check7, QColor(0, 192, 0));
        store.WriteOption(QStringLiteral("check7advalue"), CheckText(true));
        return;
    }
    password.set(QString());
    store.WriteOption(QStringLiteral("TextboxpphValue"), QString());
    if (Form3* dialog = app_.passwordDialogIfLoaded()) {
        dialog->Text2->clear();
        dialog->Text3->clear();
    }
    Check7->setChecked(false);
    SetButtonColour(Check7, QColor(255, 0, 0));
    store.WriteOption(QStringLiteral("check7advalue"), CheckText(false));
    TabStrip1->setEnabled(true);
    SetLockSetEnabled(true, false);
}

}  // namespace quillane
