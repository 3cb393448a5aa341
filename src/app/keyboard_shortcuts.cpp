// Keys every desktop browser answers, besides the menu bar's own shortcuts.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

#include "app/address_combo.h"
#include "app/main_window.h"
#include "platform/browser_control.h"

namespace quillane {

// Each key becomes a QAction added to the window itself, so it fires wherever the focus is inside
// this window, and its object name lets it be found by name.
void Form1::createKeyboardShortcuts() {
    // Binds keys to the same member slot a menu item runs, so F5 does exactly what Refresh on the
    // menu bar does.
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

    // The page's zoom, in steps, as Ctrl and the wheel already zoom it.
    const auto pageKey = [this](const char* name, const QList<QKeySequence>& keys,
                                const std::function<void(platform::BrowserControl&)>& command) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        addAction(action);
        // The command is copied into the connection, and WebBrowser1 is read when the key fires
        // rather than when the action is made.
        connect(action, &QAction::triggered, this, [this, command] { command(*WebBrowser1); });
    };
    // Ctrl plus any extra modifiers; ctrl(Qt::Key_Plus, Qt::KeypadModifier), for example, is Ctrl
    // with the keypad plus.
    const auto ctrl = [](Qt::Key key, Qt::KeyboardModifiers more = {}) {
        return QKeySequence(QKeyCombination(Qt::ControlModifier | more, key));
    };
    // Several sequences cover different keyboards: Ctrl+= is the unshifted plus key on many
    // layouts, and a plus may arrive with or without Shift or from the keypad.
    pageKey("keyZoomIn",
            {ctrl(Qt::Key_Plus), ctrl(Qt::Key_Plus, Qt::ShiftModifier), ctrl(Qt::Key_Equal),
             ctrl(Qt::Key_Plus, Qt::KeypadModifier)},
            [](platform::BrowserControl& page) { page.ZoomIn(); });
    pageKey("keyZoomOut",
            {ctrl(Qt::Key_Minus), ctrl(Qt::Key_Underscore, Qt::ShiftModifier),
             ctrl(Qt::Key_Minus, Qt::KeypadModifier)},
            [](platform::BrowserControl& page) { page.ZoomOut(); });
    pageKey("keyZoomReset", {ctrl(Qt::Key_0), ctrl(Qt::Key_0, Qt::KeypadModifier)},
            [](platform::BrowserControl& page) { page.ResetZoom(); });
    // The engine's developer tools for the page.
    pageKey("keyDevTools", {QKeySequence(Qt::Key_F12), ctrl(Qt::Key_I, Qt::ShiftModifier)},
            [](platform::BrowserControl& page) { page.ShowDevTools(); });
}

void Form1::focusAddressBar() {
    // A disabled address bar cannot take focus, so the combo explains why instead, and nothing is
    // selected.
    if (!Combo1->isEnabled()) {
        static_cast<AddressCombo*>(Combo1)->explainDisabled();
        return;
    }
    Combo1->setFocus(Qt::ShortcutFocusReason);
    Combo1->lineEdit()->selectAll();
}

}  // namespace quillane
