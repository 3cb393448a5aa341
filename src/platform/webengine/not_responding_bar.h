#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace quillane::platform {

// The bar above a page that does not answer: it says so and offers Wait (leave the page be) and
// Stop page (end the page's process).
class NotRespondingBar : public QFrame {
    Q_OBJECT
  public:
    explicit NotRespondingBar(QWidget* parent = nullptr);

    // Shows the bar; Wait, the harmless choice, takes the focus when `focus`.
    void showFor(bool focus);

    QLabel* Message;
    QPushButton* Wait;
    QPushButton* StopPage;

  signals:
    void waitChosen();
    void stopChosen();
};

}  // namespace quillane::platform
