#pragma once

#include <QObject>
#include <QString>

class QBoxLayout;
class QWebEngineView;

namespace quillane::platform {

class PageEndedPanel;

// Watches the process behind a view's page. When it ends (a crash, a kill, the system out of
// memory, or the user stopping a page that did not answer), the view gives way to a panel that
// says so, with the page's address and a Reload button; the next load of the page (the panel's
// button, F5 and Refresh, the address bar) brings the view back. Nothing is reloaded by itself:
// a page that takes its process down at every load cannot keep the program busy.
class PageProcessWatch : public QObject {
    Q_OBJECT
  public:
    // The panel goes into `layout`, beside the view.
    PageProcessWatch(QWebEngineView* view, QBoxLayout* layout, QObject* parent);

    // True from the end of the page's process until the next load starts.
    bool ended() const { return ended_; }
    // What happened, as a sentence.
    QString why() const { return why_; }
    PageEndedPanel* panel() const { return panel_; }
    // The next end of the process is the user's own doing (Stop page).
    void expectStop() { stopExpected_ = true; }

  signals:
    void pageEnded(const QString& why);
    // The user asked for the page again from the panel.
    void reloadRequested();
    // The first load after the end has shown a document again.
    void pageBack();

  private:
    void onTerminated(int status, int exitCode);
    void onLoadStarted();
    void onDocument();

    QWebEngineView* view_;
    PageEndedPanel* panel_;  // a child of the view's parent, as the view
    bool ended_ = false;
    bool coming_back_ = false;  // a load started after the end; its document is not shown yet
    bool stopExpected_ = false;
    QString why_;
};

}  // namespace quillane::platform
