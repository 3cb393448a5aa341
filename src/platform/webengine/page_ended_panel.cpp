#include "platform/webengine/page_ended_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/webengine/page_messages.h"

namespace quillane::platform {
namespace {

QLabel* plainLabel(const QString& name, QWidget* parent) {
    // The address comes from the page: shown as it is, never as markup.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

PageEndedPanel::PageEndedPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageEndedPanel"));
    setAutoFillBackground(true);
    Heading = plainLabel(QStringLiteral("Heading"), this);
    Heading->setText(tr("This page has stopped working"));
    QFont big = Heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    Heading->setFont(big);
    Why = plainLabel(QStringLiteral("Why"), this);
    Address = plainLabel(QStringLiteral("Address"), this);
    // A long address is cut by the window, not the window widened for it.
    Address->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Advice = plainLabel(QStringLiteral("Advice"), this);
    Advice->setText(
        tr("Reload loads it again (also F5, Refresh, or Enter in the address bar); "
           "other pages and windows are not affected."));
    // No access key: the menu bar's own (Alt+R, Refresh) does the same from anywhere.
    Reload = new QPushButton(tr("Reload page"), this);
    Reload->setObjectName(QStringLiteral("Reload"));
    Reload->setDefault(true);
    Reload->setAutoDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Reload);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(12);
    column->addWidget(Heading);
    column->addWidget(Why);
    column->addWidget(Address);
    column->addWidget(Advice);
    column->addLayout(buttons);
    column->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addLayout(column, 1);
    layout->addStretch(0);

    connect(Reload, &QPushButton::clicked, this, &PageEndedPanel::reloadRequested);
}

void PageEndedPanel::showEnded(const QString& why, const QUrl& address, bool focus) {
    Why->setText(why);
    // As the page gave it, shortened, and with nothing in it that could make it read as another.
    Address->setText(tr("Address: %1").arg(ShownAddress(address)));
    Address->setVisible(!address.isEmpty());
    show();
    if (focus) {
        Reload->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace quillane::platform
