#pragma once

#include <QSet>
#include <memory>

#include "platform/browser_control.h"

class QAuthenticator;
class QPrinter;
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

    QWebEnginePage* page() const;
    QWebEngineView* view() const { return view_; }
    // The find bar, made the first time Find on this Page is used.
    class FindBar* findBar() const {
        return findBar_;
    }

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
    void applyZoom();
    void saveAs();
    bool printTo(QPrinter* printer);
    void showProperties();
    // Made on first use: building one loads the print system and asks for its printers.
    QPrinter& printer();

    QWebEngineView* view_;
    class FindBar* findBar_ = nullptr;
    std::unique_ptr<QPrinter> printer_;  // keeps the page setup between prints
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
    int textSize_ = 2;
};

}  // namespace quillane::platform
