#include "app/text_box_shortcuts.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/main_window.h"

namespace quillane {
namespace {

bool isTextBox(QObject* object) {
    if (qobject_cast<QLineEdit*>(object)) {
        return true;
    }
    auto* combo = qobject_cast<QComboBox*>(object);
    return combo && combo->isEditable();
}

bool isShortcutOf(const QWidget* window, const QKeySequence& pressed) {
    const QList<QAction*> actions = window->findChildren<QAction*>();
    for (const QAction* action : actions) {
        if (!action->isEnabled()) {
            continue;
        }
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (shortcut == pressed) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool TextBoxShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !isTextBox(watched)) {
        return false;
    }
    const auto* box = static_cast<QWidget*>(watched);
    const QWidget* window = box->window();
    if (!qobject_cast<const Form1*>(window)) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    if (!isShortcutOf(window, pressed)) {
        return false;
    }
    // Not claimed by the text box: the window's shortcut runs.
    event->ignore();
    return true;
}

}  // namespace quillane
