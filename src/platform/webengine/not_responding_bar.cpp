#include "platform/webengine/not_responding_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quillane::platform {

NotRespondingBar::NotRespondingBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("NotRespondingBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xc4));
    shade.setColor(QPalette::WindowText, Qt::black);
    setPalette(shade);
    Message = new QLabel(tr("This page is not responding."), this);
    Message->setObjectName(QStringLiteral("Message"));
    // Access keys the menu bar does not use (its Forward and Stop have W and O).
    Wait = new QPushButton(tr("Wa&it"), this);
    Wait->setObjectName(QStringLiteral("Wait"));
    StopPage = new QPushButton(tr("Stop p&age"), this);
    StopPage->setObjectName(QStringLiteral("StopPage"));
    // Enter presses the button that has the focus, as in a dialog.
    Wait->setAutoDefault(true);
    StopPage->setAutoDefault(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(Message, 1);
    layout->addWidget(Wait);
    layout->addWidget(StopPage);
    connect(Wait, &QPushButton::clicked, this, &NotRespondingBar::waitChosen);
    connect(StopPage, &QPushButton::clicked, this, &NotRespondingBar::stopChosen);
    hide();
}

void NotRespondingBar::showFor(bool focus) {
    show();
    if (focus) {
        Wait->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace quillane::platform
