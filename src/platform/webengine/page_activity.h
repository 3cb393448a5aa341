#pragma once

#include <QObject>

class QWebEnginePage;

namespace quillane::platform {

// What the user has done on one page, for the rules that keep a page from acting on its own
// behalf: a window it opens or an address it records needs a click or a key of the user's on
// the page, one for each; a download needs one too, except for the one download each loaded
// document may start by itself. Each kind keeps its own account, so a click that opens a window
// may also start a download. It lives as a child of its page.
class PageActivity : public QObject {
    Q_OBJECT
  public:
    explicit PageActivity(QWebEnginePage* page);
    // The page's account, or null for a page of no browser control (the engine's own pages).
    static PageActivity* of(const QWebEnginePage* page);

    // A press of a mouse button or a key on the page, or a touch.
    void noteUserAction() { ++actions_; }

    // Each is true once for every user action since the last one it took.
    bool takeForWindow() { return take(windowMark_); }
    bool takeForAddress() { return take(addressMark_); }
    bool takeForMessages() { return take(messagesMark_); }
    // True for a user action not yet taken by a download, else for the first download since
    // the page's current document loaded.
    bool takeForDownload();
    // The same rule for the page's own print requests (window.print()): a page that asks again
    // and again cannot keep the print dialog on the screen.
    bool takeForPrint();

    // A save dialog for a download of this page is open.
    bool askingWhereToSave = false;

  private:
    bool take(quint64& mark);
    void newDocument();

    quint64 actions_ = 0;
    quint64 windowMark_ = 0;
    quint64 addressMark_ = 0;
    quint64 messagesMark_ = 0;
    quint64 downloadMark_ = 0;
    bool ownDownloadTaken_ = false;
    quint64 printMark_ = 0;
    bool ownPrintTaken_ = false;
    bool committed_ = true;  // the current load has its document (or there is no load)
};

}  // namespace quillane::platform
