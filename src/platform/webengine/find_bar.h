#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QWebEnginePage;

namespace quillane::platform {

// Find on this Page: a bar under the page that searches it as the user types. Enter finds the
// next match, Shift+Enter the previous one, Escape closes the bar.
class FindBar : public QWidget {
    Q_OBJECT
  public:
    FindBar(QWebEnginePage* page, QWidget* parent);

    void open();
    void close();
    QLineEdit* input() const { return input_; }
    // How the last search ended: matches on the page and the one shown.
    int matches() const { return matches_; }

  signals:
    void searched();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void find(bool backward);

    QWebEnginePage* page_;
    QLineEdit* input_;
    QLabel* result_;
    int matches_ = 0;
};

}  // namespace quillane::platform
