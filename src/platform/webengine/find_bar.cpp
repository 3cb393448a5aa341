/*
 * A find bar that runs QWebEnginePage::findText from its text field and buttons. It shows the
 * result the page reports back later in findTextFinished, which also stores the match count and
 * emits searched. Typing and Next search forward and Previous searches backward, while Enter and
 * Escape in the field are caught by an event filter. Closing searches for empty text to clear the
 * highlighting before hiding.
 */
#include "platform/webengine/find_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

namespace quillane::platform {

FindBar::FindBar(QWebEnginePage* page, QWidget* parent)
    : QWidget(parent), page_(page), input_(new QLineEdit(this)), result_(new QLabel(this)) {
    setObjectName(QStringLiteral("findBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(tr("&Find:"), this);
    label->setBuddy(input_);
    input_->setAccessibleName(tr("Find on this page"));
    input_->setClearButtonEnabled(true);
    // The filter sees Enter and Escape before the line edit does, so they can be taken from it.
    input_->installEventFilter(this);
    auto* previous = new QToolButton(this);
    previous->setText(tr("&Previous"));
    auto* next = new QToolButton(this);
    next->setText(tr("&Next"));
    auto* closeButton = new QToolButton(this);
    closeButton->setText(tr("Close"));
    closeButton->setAccessibleName(tr("Close the find bar"));
    layout->addWidget(label);
    layout->addWidget(input_, 1);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(result_);
    layout->addWidget(closeButton);

    // Each edit searches again from the start of the new text; an emptied field searches for
    // nothing, which clears the highlighting.
    connect(input_, &QLineEdit::textChanged, this, [this] { find(false); });
    connect(previous, &QToolButton::clicked, this, [this] { find(true); });
    connect(next, &QToolButton::clicked, this, [this] { find(false); });
    connect(closeButton, &QToolButton::clicked, this, &FindBar::close);
    connect(
        page_, &QWebEnginePage::findTextFinished, this, [this](const QWebEngineFindTextResult& r) {
            matches_ = r.numberOfMatches();
            result_->setText(input_->text().isEmpty() ? QString()
                             : matches_ == 0          ? tr("Not found")
                                             : tr("%1 of %2").arg(r.activeMatch()).arg(matches_));
            emit searched();
        });
    // The bar starts hidden until open is called.
    hide();
}

void FindBar::open() {
    show();
    input_->setFocus(Qt::ShortcutFocusReason);
    // Selecting the old text lets typing replace it, and a kept text is searched again at once so
    // the count fits the page as it is now.
    input_->selectAll();
    if (!input_->text().isEmpty()) {
        find(false);
    }
}

void FindBar::close() {
    page_->findText(QString());  // clears the highlighting
    hide();
}

void FindBar::find(bool backward) {
    page_->findText(input_->text(),
                    backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Holding Shift turns the search backward; the key is consumed so the line edit does
            // not also act on it.
            find(key->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quillane::platform
