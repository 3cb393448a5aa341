#include "app/address_combo.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "app/main_window.h"

namespace quillane {

AddressCombo::AddressCombo(Form1* window, QWidget* parent) : QComboBox(parent), window_(window) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // the address bar completes by its own rule
    // Leaving the text box makes the combo box choose a listed entry equal to the text; that is
    // not a choice of the user's and must not navigate.
    connect(this, &QComboBox::activated, this, [this] {
        if (!leaving_) {
            emit entryChosen();
        }
    });
}

void AddressCombo::keyPressEvent(QKeyEvent* event) {
    // Keys with Ctrl or Alt are shortcuts or list keys (Alt+Down opens the list).
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        window_->on_Combo1_KeyDown(event->key())) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void AddressCombo::focusOutEvent(QFocusEvent* event) {
    {
        const QScopedValueRollback leaving(leaving_, true);
        QComboBox::focusOutEvent(event);
    }
    // A menu or the list opening over the bar is not leaving it.
    if (event->reason() != Qt::PopupFocusReason) {
        window_->on_Combo1_LostFocus();
    }
}

void AddressCombo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        setToolTip(isEnabled() ? QString()
                               : tr("The address bar is turned off. To turn it on, choose "
                                    "Preferences > Quillane Options, and on the Startup page "
                                    "press Enable under Address Bar."));
    }
    QComboBox::changeEvent(event);
}

}  // namespace quillane
