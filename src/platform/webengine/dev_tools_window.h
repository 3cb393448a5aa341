#pragma once

#include <QPointer>
#include <QWidget>

class QWebEnginePage;
class QWebEngineView;

namespace quillane::platform {

// The engine's developer tools for one page, in a window of their own that names the page. It
// goes with the page's window; closing it lets the page run without them.
class DevToolsWindow : public QWidget {
    Q_OBJECT
  public:
    // `owner` is the widget of the inspected page; the window lives and dies with it.
    DevToolsWindow(QWebEnginePage* inspected, QWidget* owner);
    ~DevToolsWindow() override;

  private:
    void showAddress();

    QPointer<QWebEnginePage> inspected_;  // may go first, with its window
    QWebEngineView* view_;
};

}  // namespace quillane::platform
