#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

#include "support/keys.h"

namespace quillane::test {

// A dialog the engine's call opens runs its own event loop inside that call; the user's answers
// come from a timer that runs in that loop, one answer for each dialog named `name` that comes,
// with the keys a person presses. A dialog with no answer left is closed with Escape.
class DialogAnswerer : public QObject {
  public:
    using Answer = std::function<void(QDialog*)>;

    explicit DialogAnswerer(const char* name) : name_(QString::fromLatin1(name)) {
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    void add(Answer answer) { answers_.push_back(std::move(answer)); }
    int shown() const { return shown_; }
    // Whether each dialog shown offered to show no more of the page's messages.
    std::vector<bool> offered;

  private:
    void poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name_ || !dialog->isVisible() || dialog == last_) {
            return;
        }
        last_ = dialog;
        ++shown_;
        offered.push_back(dialog->findChild<QCheckBox*>("pageMessageSilence") != nullptr);
        activate(dialog);
        if (answers_.empty()) {
            pressKey(Qt::Key_Escape);
            return;
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(dialog);
    }

    QString name_;
    QTimer timer_;
    std::deque<Answer> answers_;
    QPointer<QDialog> last_;
    int shown_ = 0;
};

}  // namespace quillane::test
