#include "support/keys.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace quillane::test {

void activate(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window, 2000);
}

QWidget* keyTarget() {
    if (QWidget* focus = QApplication::focusWidget()) {
        return focus;
    }
    return QApplication::activeWindow();
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Keys that a popup takes (an open menu or list) go there first, as they do on a desktop.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) {
        target = keyTarget();
    }
    if (target) {
        QTest::keyClick(target, key, modifiers);
    }
}

void typeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = keyTarget();
        if (!target) {
            return;
        }
        QTest::keyClicks(target, QString(c));
    }
}

}  // namespace quillane::test
