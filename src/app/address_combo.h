#pragma once

#include <QComboBox>

namespace quillane {

class Form1;

// The address bar's combo box. Keys and focus go through here, where real key presses arrive:
// the combo box owns the keyboard focus and feeds its text box directly, so nothing installed on
// the text box would see them. Qt's own combo box behaviour (choosing a listed entry when
// editing finishes, completing inline, inserting on Enter) is kept out: the window's handlers
// decide what every key does.
class AddressCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit AddressCombo(Form1* window, QWidget* parent);

  signals:
    // An entry was chosen from the list, with the mouse, the arrow keys or the wheel.
    void entryChosen();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    Form1* window_;
    bool leaving_ = false;
};

}  // namespace quillane
