#include "app/address_combo.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

#include "app/dropped_address.h"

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
    // Drops and clicks reach the text box, not the combo box.
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
}

bool AddressCombo::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Only what stands for an address is taken; other text is not typed into the bar.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (DroppedAddress(*drag->mimeData()).isEmpty()) {
                drag->ignore();
            } else {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString address = DroppedAddress(*drop->mimeData());
            if (address.isEmpty()) {
                drop->ignore();
            } else {
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
                emit addressDropped(address);
            }
            return true;
        }
        case QEvent::MouseButtonPress:
            // A disabled widget takes no click: the click only says why.
            if (!isEnabled()) {
                explainDisabled();
                return true;
            }
            break;
        default:
            break;
    }
    return QComboBox::eventFilter(watched, event);
}

void AddressCombo::explainDisabled() {
    // A tool tip of the toolkit's own goes with the click's release or the key's: this one
    // stays until it has been read.
    if (!explanation_) {
        explanation_ = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        explanation_->setObjectName(QStringLiteral("addressBarExplanation"));
        explanation_->setWindowTitle(tr("The address bar is turned off"));
        explanation_->setForegroundRole(QPalette::ToolTipText);
        explanation_->setBackgroundRole(QPalette::ToolTipBase);
        explanation_->setAutoFillBackground(true);
        explanation_->setFrameShape(QFrame::Box);
        explanation_->setMargin(6);
        explanation_->setWordWrap(true);
        explanationTimer_ = new QTimer(this);
        explanationTimer_->setSingleShot(true);
        explanationTimer_->setInterval(8000);
        connect(explanationTimer_, &QTimer::timeout, explanation_, &QWidget::hide);
    }
    explanation_->setText(toolTip());
    const int wide = std::max(width(), 360);
    explanation_->resize(wide, explanation_->heightForWidth(wide));
    explanation_->move(mapToGlobal(QPoint(0, height() + 2)));
    explanation_->show();
    explanation_->raise();
    explanationTimer_->start();
}

void AddressCombo::keyPressEvent(QKeyEvent* event) {
    // Keys with Ctrl or Alt are shortcuts or list keys (Alt+Down opens the list).
    if (window_ && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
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
    if (window_ && event->reason() != Qt::PopupFocusReason) {
        window_->on_Combo1_LostFocus();
    }
}

void AddressCombo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        setToolTip(isEnabled() ? QString()
                               : tr("The address bar is turned off. To turn it on, choose "
                                    "Preferences > Quillane Options, and on the Startup page "
                                    "press Enable under Address Bar. Where an administrator "
                                    "password locks the options, the administrator can turn "
                                    "it on."));
        if (isEnabled() && explanation_) {
            explanation_->hide();
        }
        emit enabledChanged(isEnabled());
    }
    QComboBox::changeEvent(event);
}

}  // namespace quillane
