#pragma once

#include <QComboBox>

class QLabel;
class QTimer;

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
    // The window is going: focus changes of its teardown reach no handler of it.
    void forgetWindow() { window_ = nullptr; }

    // Says why the bar takes no input while it is disabled: its tool tip, shown at once under
    // the bar for a few seconds.
    void explainDisabled();
    // What says it, while it shows.
    QLabel* explanation() const { return explanation_; }

  signals:
    // An entry was chosen from the list, with the mouse, the arrow keys or the wheel.
    void entryChosen();
    // A link, address or file was dropped on the bar.
    void addressDropped(const QString& address);
    void enabledChanged(bool enabled);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Form1* window_;
    bool leaving_ = false;
    QLabel* explanation_ = nullptr;
    QTimer* explanationTimer_ = nullptr;
};

}  // namespace quillane
