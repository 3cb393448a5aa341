#pragma once

#include <QPointer>
#include <QSet>
#include <memory>

#include "platform/browser_control.h"
#include "platform/webengine/browser_view.h"
#include "platform/webengine/life_guard.h"

class QAuthenticator;
class QWebEngineNewWindowRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace quillane::reg {
class Registry;
}

namespace quillane::platform {

class Desktop;

// The browser control on QtWebEngine: one view, its page's signals turned into the control's
// events.
class WebEngineBrowserControl : public BrowserControl {
    Q_OBJECT
  public:
    WebEngineBrowserControl(QWebEngineProfile* profile, reg::Registry& registry, Desktop& desktop,
                            QWidget* parent = nullptr);
    ~WebEngineBrowserControl() override;

    void Navigate(const QString& address) override;
    void GoBack() override;
    void GoForward() override;
    void GoHome() override;
    void GoSearch() override;
    void Refresh() override;
    void Stop() override;
    bool ExecWB(int command, int option, const QVariant& input, QVariant* output) override;
    QString LocationURL() const override;
    QString LocationName() const override;
    bool Busy() const override { return busy_; }
    void SetFocus() override;
    void FindOnPage() override;
    void ZoomIn() override;
    void ZoomOut() override;
    void ResetZoom() override;
    void ExitFullScreen() override;
    void ShowDevTools() override;
    void AllowDropsToNavigate(bool allow) override;

    QWebEnginePage* page() const;
    QWebEngineView* view() const { return view_; }
    // The find bar, made the first time Find on this Page is used.
    class FindBar* findBar() const {
        return findBar_;
    }
    class PagePrinting* printing() const {
        return printing_.get();
    }
    // The question of a site that asks for a power.
    class PermissionBar* permissionBar() const {
        return permissions_;
    }
    // The developer tools' window while it is open.
    QWidget* devTools() const { return devTools_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onLoadFinished(bool ok);
    void onNewWindowRequested(QWebEngineNewWindowRequest& request);
    // Asks the user before an address of another program's scheme leaves the browser.
    void offerToOtherProgram(const QUrl& address);
    // Asks for the user name and password a site (or, with `proxyHost`, the proxy) wants.
    void askLogin(const QUrl& address, QAuthenticator* login, const QString& proxyHost);
    // The user asked for another page (or this one again) with the window's own commands.
    void userGoes();
    QString browserPage(const QString& valueName) const;
    void setZoom(double factor);
    void applyZoom();
    // Takes the zoom the engine gave the page by itself (Ctrl and the wheel) as the window's.
    void takeEngineZoom();
    void saveAs();
    void showProperties();
    // The page menu: the engine's own, and Inspect.
    void showPageMenu(const QPoint& position);

    BrowserView* view_;
    class FindBar* findBar_ = nullptr;
    // Goes before the view: the page answers its scripts as it goes.
    std::unique_ptr<class PagePrinting> printing_;
    class PermissionBar* permissions_;
    QPointer<QWidget> devTools_;
    reg::Registry& registry_;
    Desktop& desktop_;
    bool busy_ = false;
    bool asking_ = false;
    bool askingLogin_ = false;
    QSet<QString> declinedLogins_;  // site or proxy, and realm
    // The user's clicks and keys on the page.
    class PageActivity* activity_ = nullptr;
    // The page's process: its end, and a page that does not answer.
    class PageProcessWatch* processWatch_ = nullptr;
    class PageHangWatch* hangWatch_ = nullptr;
    bool historyStep_ = false;  // Back or Forward was asked for
    // The next document is one the user asked for with the window's commands; the window's
    // first document counts as asked for.
    bool userLoad_ = true;
    bool committed_ = false;  // the current load has committed its address
    bool reloading_ = false;
    bool stopped_ = false;  // told to stop; late progress is not shown
    double zoom_ = 1.0;
    bool engineZoomed_ = false;  // the engine may have changed the zoom since it was taken
    bool fullScreen_ = false;
    LifeGuard life_;
};

}  // namespace quillane::platform
