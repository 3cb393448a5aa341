#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QUrl;

namespace quillane::platform {

// What a window shows in place of a page whose process ended: what happened, in words, the
// page's address, and a button that loads it again. Nothing here is the page's: its own text
// never reaches this panel, so it shows whatever state the engine is in.
class PageEndedPanel : public QWidget {
    Q_OBJECT
  public:
    explicit PageEndedPanel(QWidget* parent = nullptr);

    // Shows `why` (a sentence) and `address`; the Reload button takes the focus when `focus`.
    void showEnded(const QString& why, const QUrl& address, bool focus);

    QLabel* Heading;
    QLabel* Why;
    QLabel* Address;
    QLabel* Advice;
    QPushButton* Reload;

  signals:
    void reloadRequested();
};

}  // namespace quillane::platform
