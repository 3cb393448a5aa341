#pragma once

#include <QObject>

namespace quillane {

// Menu shortcuts keep working while a text box of a main window has the focus. A text box
// claims many Ctrl keys for itself (Ctrl+E moves to the end of the line, Ctrl+H deletes, Ctrl+D
// deletes forward), which would silently swallow Exit, Help and Redo. Here every key that is
// a menu shortcut of that window goes to its item; the edit items (Cut, Copy, Paste, Select
// All, Undo, Redo) then act on the text box themselves.
class TextBoxShortcuts : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quillane
