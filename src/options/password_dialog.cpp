/*
 * Sets the administrator password in a small tool dialog with three boxes: hint, password and
 * repeat. Edits go out at once: the password to AdminPassword as it is typed, and the hint to the
 * store. Save checks that the two entries agree, waits for AdminPassword to finish, then shows the
 * Options dialog locked. Only Save and Cancel leave it, and both hide it rather than close it.
 */
#include "options/password_dialog.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QWindow>

#include "app/open_forms.h"
#include "options/admin_password.h"
#include "options/options_dialog.h"
#include "platform/desktop.h"
#include "settings/form_values.h"
#include "settings/settings_store.h"

namespace quillane {

using platform::MsgButtons;
using platform::MsgIcon;

Form3::Form3(OpenForms& forms, SettingsStore& store, platform::Dialogs& dialogs,
             AdminPassword& adminPassword)
    : QDialog(nullptr),
      forms_(forms),
      store_(store),
      dialogs_(dialogs),
      adminPassword_(adminPassword) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Set Administrator Password"));
    // No close box, no minimize or maximize, not in the task bar: a tool window of the Options
    // dialog, which window managers keep above it and never minimize on its own.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* layout = new QVBoxLayout(this);
    // Each row stacks a caption above its box, with the caption as the box's buddy; only the
    // hint's caption is red.
    const auto row = [&](const QString& caption, const QString& name, bool red) {
        auto* label = new QLabel(caption, this);
        if (red) {
            label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        }
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setAccessibleName(caption);
        label->setBuddy(box);
        layout->addWidget(label);
        layout->addWidget(box);
        return box;
    };
    Text3 = row(QStringLiteral("Enter Password Hint:"), QStringLiteral("Text3"), true);
    Text1 = row(QStringLiteral("Enter Password:"), QStringLiteral("Text1"), false);
    Text2 = row(QStringLiteral("Re-Enter Password:"), QStringLiteral("Text2"), false);
    // A password is not shown on the screen as it is typed.
    Text1->setEchoMode(QLineEdit::Password);
    Text2->setEchoMode(QLineEdit::Password);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral(" Save"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral(" Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    // The dialog is fixed at its natural size, but at least 260 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));

    connect(Text1, &QLineEdit::textChanged, this, &Form3::on_Text1_Change);
    connect(Text3, &QLineEdit::textChanged, this, &Form3::on_Text3_Change);
    connect(Command1, &QPushButton::clicked, this, &Form3::on_Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::on_Command2_Click);
}

void Form3::ShowOver(QWidget* owner) {
    if (owner) {
        // Above its owner and centred on it; the window manager keeps it with its owner.
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
        // The dialog's centre is moved onto the centre of the owner's frame.
        move(owner->window()->frameGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    // Focus starts in the hint, the first box.
    Text3->setFocus(Qt::OtherFocusReason);
}

void Form3::closeEvent(QCloseEvent* event) {
    // Only Save and Cancel close it.
    if (isVisible()) {
        event->ignore();
    }
}

void Form3::reject() {}  // Escape does not close it either

void Form3::on_Text1_Change() {
    // Every edit is passed on as it is typed.
    adminPassword_.setWhileTyping(Text1->text());
}

void Form3::on_Text3_Change() {
    // The hint is written to the store on every change.
    store_.WriteText(values::kAdminPasswordHint, Text3->text());
}

void Form3::on_Command1_Click() {
    // The case of the letters is ignored in this comparison. On a mismatch both entries are
    // emptied and typing starts again in the first box.
    if (Text2->text().compare(Text1->text(), Qt::CaseInsensitive) != 0) {
        dialogs_.MsgBox(QStringLiteral("Your new password doesn't match. Please Re-Enter!!"),
                        QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::None, this);
        Text1->clear();
        Text2->clear();
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The hash takes a moment off the user-interface thread; the dialog waits for it.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    adminPassword_.set(Text1->text(), this, [this] {
        Command1->setEnabled(true);
        Command2->setEnabled(true);
        {
            // Stored: the typed password need not stay in the boxes.
            const QSignalBlocker quiet(Text1);
            Text1->clear();
            Text2->clear();
        }
        store_.WriteText(values::kAdminPasswordHint, Text3->text());
        dialogs_.MsgBox(QStringLiteral("Your new Password has been saved!"),
                        QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::None, this);
        // With the password stored, the Options dialog is shown again with its lock set and its
        // tab strip disabled.
        hide();
        Form2& options = forms_.options();
        options.show();
        options.SetLockSetEnabled(false);
        options.TabStrip1->setEnabled(false);
    });
}

void Form3::on_Command2_Click() {
    Form2& options = forms_.options();
    // Check7 first takes the stored lock state. When the lock is off, Cancel returns here and the
    // dialog stays shown.
    SetCheckedIfRead(options.Check7, store_.ReadCheck(values::kAdminLock));
    if (!options.Check7->isChecked()) {
        return;
    }
    Text1->clear();
    Text2->clear();
    Text3->clear();
    adminPassword_.flush();
    // Clearing Check7 emits toggled, which the Options dialog wires to on_Check7_Click.
    options.Check7->setChecked(false);
    SetButtonColour(options.Check7, QColor(255, 0, 0));
    store_.WriteCheck(values::kAdminLock, false);
    hide();
}

}  // namespace quillane
