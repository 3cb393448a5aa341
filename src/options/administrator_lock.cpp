// The administrator lock: Access, Hint and the Administrator box of the Options dialog.
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include "app/open_forms.h"
#include "options/admin_password.h"
#include "options/options_dialog.h"
#include "options/password_dialog.h"
#include "platform/desktop.h"
#include "settings/settings_store.h"

namespace quillane {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// Disabling the button and making the box read-only stops a second check from starting while one
// runs. The callback re-enables both, and it runs only while this dialog still exists.
void Form2::on_Command2_Click() {
    // The check takes a moment off the user-interface thread; the box and the button wait.
    Command2->setEnabled(false);
    Text1->setReadOnly(true);
    adminPassword_.check(Text1->text(), this, [this](bool granted) {
        Command2->setEnabled(true);
        Text1->setReadOnly(false);
        on_Command2_Checked(granted);
    });
}

// A refusal keeps the locked controls disabled and empties the box for another try. Success
// unlocks them and the pages, and shows "Access Granted!" until Timer1 fires and on_Timer1_Timer
// restores the normal title.
void Form2::on_Command2_Checked(bool granted) {
    if (!granted) {
        SetLockSetEnabled(false);
        show();
        desktop_.MsgBox(QStringLiteral("Invalid Password!. Please re-enter"),
                        QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::None, this);
        Text1->clear();
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The password stays as it is stored: the one just typed is the same.
    SetLockSetEnabled(true);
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
    const QString hint = store_.ReadText(values::kAdminPasswordHint);
    desktop_.MsgBox(hint.isEmpty() ? QStringLiteral("A hint was never created.")
                                   : QStringLiteral("My saved hint is... ") + hint,
                    QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::None, this);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form2::on_Check7_Click() {
    SettingsStore& store = store_;
    AdminPassword& password = adminPassword_;
    // Checking writes the lock at once. With no password set, the password dialog opens emptied
    // over this one, while the lock is already stored as on.
    if (Check7->isChecked()) {
        SetButtonColour(Check7, QColor(0, 192, 0));
        store.WriteCheck(values::kAdminLock, true);
        if (!password.isSet()) {
            // No password is stored: nor is one left in the dialog.
            Form3& dialog = forms_.passwordDialog();
            dialog.Text1->clear();
            dialog.Text2->clear();
            dialog.ShowOver(this);
            store.WriteCheck(values::kAdminLock, true);
        }
        return;
    }
    // Unchecking with no password asks nothing, since there is no password to delete.
    if (!password.isSet()) {
        if (Form3* dialog = forms_.passwordDialogIfLoaded()) {
            dialog->Text1->clear();
        }
        return;
    }
    const MsgResult answer =
        desktop_.MsgBox(QStringLiteral("Selecting Yes will delete the Administrator password!"),
                        QStringLiteral("Remove Administrator Security"), MsgButtons::YesNo,
                        MsgIcon::Question, this);
    // Any answer but Yes puts the box back to checked and green and keeps the lock stored as on.
    if (answer != MsgResult::Yes) {
        Check7->setChecked(true);
        SetButtonColour(Check7, QColor(0, 192, 0));
        store.WriteCheck(values::kAdminLock, true);
        return;
    }
    // The empty password takes set()'s immediate path, so the stored password is already empty
    // when the hint is cleared.
    password.set(QString());
    store.WriteText(values::kAdminPasswordHint, QString());
    if (Form3* dialog = forms_.passwordDialogIfLoaded()) {
        dialog->Text1->clear();
        dialog->Text2->clear();
        dialog->Text3->clear();
    }
    Check7->setChecked(false);
    SetButtonColour(Check7, QColor(255, 0, 0));
    store.WriteCheck(values::kAdminLock, false);
    TabStrip1->setEnabled(true);
    // The second argument leaves Check7 itself as it is, so it stays usable for locking again.
    SetLockSetEnabled(true, false);
}

}  // namespace quillane
