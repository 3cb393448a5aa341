// Keys every desktop browser answers, besides the menu bar's own shortcuts.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "app/main_window.h"

namespace quillane {

void Form1::createKeyboardShortcuts() {
    const auto shortcut = [this](const char* name, const QList<QKeySequence>& keys,
                                 void (Form1::*handler)()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
    };
    shortcut("keyReload", {QKeySequence(Qt::Key_F5)}, &Form1::on_mnurefresh_Click);
    shortcut("keyBack", {QKeySequence(Qt::ALT | Qt::Key_Left)}, &Form1::on_mnuback_Click);
    shortcut("keyForward", {QKeySequence(Qt::ALT | Qt::Key_Right)}, &Form1::on_mnuforward_Click);
    shortcut("keyAddress",
             {QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::ALT | Qt::Key_D),
              QKeySequence(Qt::Key_F6)},
             &Form1::focusAddressBar);
}

void Form1::focusAddressBar() {
    if (!Combo1->isEnabled()) {
        return;
    }
    Combo1->setFocus(Qt::ShortcutFocusReason);
    Combo1->lineEdit()->selectAll();
}

}  // namespace quillane
