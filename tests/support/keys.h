#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace quillane::test {

// Keys as a person presses them: to whatever holds the keyboard focus, never to a widget the
// test picked. `window` is made the active window first.
void activate(QWidget* window);
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeText(const QString& text);
// The widget that receives keys now (the focus widget, or the active window).
QWidget* keyTarget();

}  // namespace quillane::test
