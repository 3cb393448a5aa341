#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace quillane::platform {

class BrowserControl;

// A page's request for a new window, as NewWindow2 hands it to the window that holds the page.
// The handler either cancels it, hands back the control of a window made for it, or leaves it
// unanswered (the page then goes to the desktop's default browser).
class NewWindowRequest {
  public:
    explicit NewWindowRequest(QString address, bool forOtherProgram = false,
                              bool pageSource = false)
        : address_(std::move(address)),
          forOtherProgram_(forOtherProgram),
          pageSource_(pageSource) {}

    const QString& address() const { return address_; }
    // The address belongs to another program (mail, chat, other applications): no window of
    // the browser's shows it.
    bool forOtherProgram() const { return forOtherProgram_; }
    // The user asked for the page's source (the page menu's View page source): it opens in a
    // window of the browser's whatever the New Window mode.
    bool pageSource() const { return pageSource_; }
    bool cancel = false;
    void setNewWindow(BrowserControl* control) { newWindow_ = control; }
    BrowserControl* newWindow() const { return newWindow_; }

  private:
    QString address_;
    bool forOtherProgram_;
    bool pageSource_;
    QPointer<BrowserControl> newWindow_;
};

// The standard command numbers ExecWB takes.
enum ExecWbCommand : int {
    OLECMDID_SAVEAS = 4,
    OLECMDID_PRINT = 6,
    OLECMDID_PRINTPREVIEW = 7,
    OLECMDID_PAGESETUP = 8,
    OLECMDID_PROPERTIES = 10,
    OLECMDID_CUT = 11,
    OLECMDID_COPY = 12,
    OLECMDID_PASTE = 13,
    OLECMDID_UNDO = 15,
    OLECMDID_REDO = 16,
    OLECMDID_SELECTALL = 17,
    OLECMDID_ZOOM = 19,
};
enum ExecWbOption : int { OLECMDEXECOPT_DODEFAULT = 0, OLECMDEXECOPT_DONTPROMPTUSER = 2 };

// The browser control every main window drives: one embedded web view with the members and
// events the windows rely on.
class BrowserControl : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

    virtual void Navigate(const QString& address) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void GoHome() = 0;
    virtual void GoSearch() = 0;
    virtual void Refresh() = 0;
    virtual void Stop() = 0;
    // Runs a standard command on the current page; false when the control refuses it. With
    // `output` the command reports a result there (the text size for OLECMDID_ZOOM).
    virtual bool ExecWB(int command, int option, const QVariant& input = {},
                        QVariant* output = nullptr) = 0;

    virtual QString LocationURL() const = 0;
    virtual QString LocationName() const = 0;
    virtual bool Busy() const = 0;
    virtual void RegisterAsBrowser(bool on) { registeredAsBrowser_ = on; }
    bool registeredAsBrowser() const { return registeredAsBrowser_; }
    // The control itself stands for its automation object when handed back as a new window.
    BrowserControl* Object() { return this; }
    virtual void SetFocus() { setFocus(Qt::OtherFocusReason); }
    // The control's own find bar over the current page.
    virtual void FindOnPage() = 0;
    // The page's zoom one step larger or smaller, or back to the medium text size; the steps
    // include the five text sizes of OLECMDID_ZOOM.
    virtual void ZoomIn() {}
    virtual void ZoomOut() {}
    virtual void ResetZoom() {}
    // Gives the window back from a page shown full screen (FullScreenRequested).
    virtual void ExitFullScreen() {}
    // The engine's developer tools for this page, in a window of their own.
    virtual void ShowDevTools() {}
    // Whether a link, address or file dropped on the page loads in this control.
    virtual void AllowDropsToNavigate(bool /*allow*/) {}
    // True while the address of the last NavigateComplete2 is one the page went to by itself
    // (a refresh, a redirect of its script, long after the user last asked for anything).
    bool PageMovedByItself() const { return pageMovedByItself_; }

  protected:
    void setPageMovedByItself(bool byItself) { pageMovedByItself_ = byItself; }

  signals:
    void StatusTextChange(const QString& text);
    void ProgressChange(int progress, int maximum);
    void DownloadBegin();
    void DownloadComplete();
    void NewWindow2(quillane::platform::NewWindowRequest* request);
    void NavigateComplete2(const QString& address);
    // The page's title (LocationName) or icon changed after its address was committed.
    void TitleChange(const QString& title);
    void IconChange(const QIcon& icon);
    void DocumentComplete(const QString& address);
    void NavigateError(const QString& address, int statusCode);
    // The page asked to close its window (script in a window that script opened).
    void WindowClosing();
    // The page asked to be shown full screen (on) or to give the window back (off). `origin`
    // names the site that asked.
    void FullScreenRequested(bool on, const QString& origin);
    // The page's process ended (a crash, a kill, the system out of memory, or the user stopped
    // a page that did not answer): the control shows so in place of the page, with its address
    // and a way to load it again. `why` says what happened, as a sentence.
    void PageEnded(const QString& why);

  private:
    bool registeredAsBrowser_ = false;
    bool pageMovedByItself_ = false;
};

}  // namespace quillane::platform
