#include "platform/webengine/webengine_browser_control.h"

#include <QAuthenticator>
#include <QChildEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>
#include <array>

#include "platform/desktop.h"
#include "platform/registry/registry.h"
#include "platform/webengine/browser_page.h"
#include "platform/webengine/browser_view.h"
#include "platform/webengine/dev_tools_window.h"
#include "platform/webengine/download_name.h"
#include "platform/webengine/find_bar.h"
#include "platform/webengine/local_page_guard.h"
#include "platform/webengine/login_dialog.h"
#include "platform/webengine/page_activity.h"
#include "platform/webengine/page_hang_watch.h"
#include "platform/webengine/page_messages.h"
#include "platform/webengine/page_printing.h"
#include "platform/webengine/page_process_watch.h"
#include "platform/webengine/permission_bar.h"
#include "platform/webengine/popup_guard.h"
#include "platform/webengine/profile_services.h"
#include "platform/webengine/site_permissions.h"
#include "platform/webengine/zoom_steps.h"
#include "settings/value_names.h"

namespace quillane::platform {
namespace {

const QString kBrowserMainKey = QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main");

}  // namespace

WebEngineBrowserControl::WebEngineBrowserControl(QWebEngineProfile* profile,
                                                 reg::Registry& registry, Desktop& desktop,
                                                 QWidget* parent)
    : BrowserControl(parent),
      view_(new BrowserView(
          [this](const QUrl& address) {
              userGoes();
              view_->load(address);
          },
          this)),
      registry_(registry),
      desktop_(desktop) {
    SetUpProfile(profile, registry, desktop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view_->setPage(new BrowserPage(
        profile, [this](const QUrl& address) { offerToOtherProgram(address); }, view_));
    view_->settings()->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    activity_ = new PageActivity(view_->page());
    printing_ = std::make_unique<PagePrinting>(view_, desktop);
    permissions_ = new PermissionBar(view_->page(), *SitePermissions::of(profile), this);
    layout->addWidget(permissions_);
    layout->addWidget(view_, 1);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            &WebEngineBrowserControl::showPageMenu);
    processWatch_ = new PageProcessWatch(view_, layout, this);
    hangWatch_ = new PageHangWatch(view_, layout, *processWatch_, this);
    connect(processWatch_, &PageProcessWatch::pageEnded, this, &BrowserControl::PageEnded);
    connect(processWatch_, &PageProcessWatch::reloadRequested, this,
            &WebEngineBrowserControl::Refresh);
    // A page back after its process ended may keep its address and title: the window is told.
    connect(processWatch_, &PageProcessWatch::pageBack, this,
            [this] { emit TitleChange(LocationName()); });
    // The page's input widget comes and goes with the page's documents; each one is watched
    // for the user's own clicks and keys.
    view_->installEventFilter(this);
    setFocusProxy(view_);

    QWebEnginePage* p = view_->page();
    connect(p, &QWebEnginePage::loadStarted, this, [this] {
        takeEngineZoom();  // before the new document resets it
        busy_ = true;
        committed_ = false;
        stopped_ = false;
        historyStep_ = false;  // a step to another document is a load like any other
        emit DownloadBegin();
    });
    connect(p, &QWebEnginePage::loadProgress, this, [this](int progress) {
        // The engine may report progress of a load it has been told to stop, or whose process
        // ended.
        if (!stopped_ && !processWatch_->ended()) {
            emit ProgressChange(progress, 100);
        }
    });
    connect(p, &QWebEnginePage::loadFinished, this, &WebEngineBrowserControl::onLoadFinished);
    // The new page's address is committed: the page is what the window shows from now on,
    // whether it then loads completely, is stopped, or is the engine's error page.
    connect(p, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        if (url.isEmpty()) {
            return;
        }
        // A load's first address is its document's. Any later change happens inside that
        // document (history.pushState, a fragment): a visit only when the user made it, on the
        // page or with Back and Forward, never when the page's script did it on its own.
        const bool newDocument = busy_ && !committed_;
        committed_ = committed_ || busy_;
        // Whatever the user did so far is used up by this change, whichever kind it is.
        const bool userMade = activity_->takeForAddress() | std::exchange(historyStep_, false);
        // A new document the user asked for with the window's commands, or the window's first.
        const bool asked = newDocument && std::exchange(userLoad_, false);
        if (newDocument || userMade) {
            setPageMovedByItself(!userMade && !asked);
            emit NavigateComplete2(url.toString());
        }
    });
    connect(p, &QWebEnginePage::titleChanged, this, [this] { emit TitleChange(LocationName()); });
    connect(p, &QWebEnginePage::iconChanged, this, &BrowserControl::IconChange);
    connect(p, &QWebEnginePage::linkHovered, this,
            [this](const QString& url) { emit StatusTextChange(url); });
    connect(p, &QWebEnginePage::newWindowRequested, this,
            &WebEngineBrowserControl::onNewWindowRequested);
    connect(p, &QWebEnginePage::windowCloseRequested, this, &BrowserControl::WindowClosing);
    // The page's own print request (window.print(), the PDF viewer's print button).
    connect(p, &QWebEnginePage::printRequested, this, [this] {
        if (activity_->takeForPrint()) {
            ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT, QVariant(), nullptr);
        }
    });
    // The engine asks for full screen only on the user's click or key (the page's request, the
    // video controls' button), and gives the window back on the page's own exit or when the page
    // goes; the window shows the page alone in between.
    connect(p, &QWebEnginePage::fullScreenRequested, this,
            [this](QWebEngineFullScreenRequest request) {
                request.accept();
                if (fullScreen_ == request.toggleOn()) {
                    return;
                }
                fullScreen_ = request.toggleOn();
                emit FullScreenRequested(fullScreen_, ShownSite(request.origin()));
            });
    connect(p, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl& address, QAuthenticator* login) {
                askLogin(address, login, QString());
            });
    connect(p, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl& address, QAuthenticator* login, const QString& proxyHost) {
                askLogin(address, login, proxyHost);
            });
}

WebEngineBrowserControl::~WebEngineBrowserControl() = default;

QWebEnginePage* WebEngineBrowserControl::page() const {
    return view_->page();
}

void WebEngineBrowserControl::onLoadFinished(bool ok) {
    busy_ = false;
    const QString address = LocationURL();
    applyZoom();
    // Loading the address the window already shows commits no new address; it is a navigation
    // all the same, unless it was a reload or stopped before it got anywhere.
    if (!committed_ && !reloading_ && !stopped_ && !processWatch_->ended() && !address.isEmpty()) {
        setPageMovedByItself(!userLoad_);
        emit NavigateComplete2(address);
    }
    userLoad_ = false;  // a load that showed no new document (refused, a download) used it
    reloading_ = false;
    emit DownloadComplete();
    if (ok) {
        emit DocumentComplete(address);
    } else {
        emit NavigateError(address, 0);
    }
    // A load cut short by the end of the page's process: that end is the last word.
    if (processWatch_->ended()) {
        emit PageEnded(processWatch_->why());
    }
}

void WebEngineBrowserControl::onNewWindowRequested(QWebEngineNewWindowRequest& request) {
    // The page menu's View page source: a window of the browser's whatever the mode. Pages
    // cannot open such addresses themselves; the engine refuses them.
    if (request.requestedUrl().scheme() == QLatin1String("view-source")) {
        if (!request.isUserInitiated()) {
            return;
        }
        NewWindowRequest ask(request.requestedUrl().toString(), false, true);
        emit NewWindow2(&ask);
        if (auto* target = qobject_cast<WebEngineBrowserControl*>(ask.newWindow())) {
            request.openIn(target->page());
        }
        return;
    }
    // A page opens a window only when the user asked for it with a click or a key on the page,
    // and one window for each such action, whatever the mode makes of it; a pop-up's own page
    // is held to the same rule.
    if (!request.isUserInitiated() || !activity_->takeForWindow()) {
        return;
    }
    const QUrl address = request.requestedUrl();
    const QString scheme = address.scheme().toLower();
    const bool otherProgram = !EngineShowsScheme(scheme);
    NewWindowRequest ask(address.toString(), otherProgram);
    emit NewWindow2(&ask);
    if (ask.cancel) {
        return;
    }
    if (auto* target = qobject_cast<WebEngineBrowserControl*>(ask.newWindow())) {
        // Opened in the new window's own page, so the pop-up keeps its opener; a local page's
        // pop-up is loaded apart, out of its reach.
        if (!PopUpKeepsOpener(view_->url())) {
            if (address != QUrl(QStringLiteral("about:blank"))) {
                target->Navigate(address.toString());
            }
            return;
        }
        request.openIn(target->page());
        return;
    }
    // Unanswered: an address of the web goes to the desktop's browser, one of another program
    // to that program once the user agrees, as a link to it would. Local files and the engine's
    // own addresses are never handed to the desktop by a page.
    if (otherProgram) {
        offerToOtherProgram(address);
    } else if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        desktop_.OpenDocument(address.toString());
    }
}

void WebEngineBrowserControl::offerToOtherProgram(const QUrl& address) {
    if (asking_) {
        return;  // one question at a time; the page may ask again later
    }
    asking_ = true;
    QPointer<WebEngineBrowserControl> self(this);
    const MsgResult answer = desktop_.MsgBox(
        tr("This page wants to open the following address with another program:\n\n%1\n\n"
           "Open it?")
            .arg(ShownAddress(address)),
        QStringLiteral("Quillane"), MsgButtons::YesNo, MsgIcon::Question, window(),
        // A stray Enter hands nothing over.
        MsgResult::No);
    if (!self) {
        return;
    }
    asking_ = false;
    if (answer == MsgResult::Yes) {
        desktop_.OpenDocument(address.toString());
    }
}

void WebEngineBrowserControl::askLogin(const QUrl& address, QAuthenticator* login,
                                       const QString& proxyHost) {
    const QUrl site = address.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                                       QUrl::RemoveFragment);
    const QString asker = proxyHost.isEmpty() ? site.toString() : proxyHost;
    const QString key = asker + QLatin1Char('\n') + login->realm();
    // One login box at a time, and none again for a login the user declined until they go
    // somewhere themselves: a page's pictures and frames cannot fill the desktop with them.
    if (askingLogin_ || declinedLogins_.contains(key)) {
        *login = QAuthenticator();
        return;
    }
    QString message = proxyHost.isEmpty()
                          ? tr("%1 asks for a user name and password.").arg(ShownAddress(site))
                          : tr("The proxy %1 asks for a user name and password.").arg(proxyHost);
    if (!login->realm().isEmpty()) {
        message +=
            QLatin1Char('\n') + tr("It says: \"%1\"").arg(FitPageMessage(login->realm(), 3, 80));
    }
    if (proxyHost.isEmpty() && address.scheme() != QLatin1String("https")) {
        message += QLatin1Char('\n') +
                   tr("This site's connection is not encrypted: the user name and password can "
                      "be read on the way.");
    }
    askingLogin_ = true;
    QPointer<WebEngineBrowserControl> self(this);
    QPointer<LoginDialog> dialog = new LoginDialog(message, window());
    const bool given = dialog->exec() == QDialog::Accepted;
    if (!self) {
        return;
    }
    askingLogin_ = false;
    if (given && dialog) {
        login->setUser(dialog->user());
        login->setPassword(dialog->password());
    } else {
        declinedLogins_.insert(key);
        *login = QAuthenticator();
    }
    delete dialog;
}

namespace {

// A press that stands for the user acting on the page, as the web counts one: a mouse button, a
// touch, or a key that types or moves; not a modifier alone, Escape, a held key's repeats, or a
// shortcut on its way to the menus (Ctrl+L begins with the Ctrl key on the page).
bool isUserAction(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return true;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_Escape:
            return false;
        default:
            return !key->isAutoRepeat() &&
                   !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }
}

}  // namespace

bool WebEngineBrowserControl::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
            if (watched == view_) {
                if (auto* child =
                        qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                    child->installEventFilter(this);
                }
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
            if (watched != view_ && isUserAction(event)) {
                activity_->noteUserAction();
                hangWatch_->userWaits();
            }
            break;
        case QEvent::Wheel:
            // Ctrl and the wheel zoom the page in the engine itself, unless the page takes the
            // wheel; what it made of it is read once it has answered.
            if (watched != view_ &&
                static_cast<QWheelEvent*>(event)->modifiers() & Qt::ControlModifier) {
                engineZoomed_ = true;
                QTimer::singleShot(200, this, [this] { takeEngineZoom(); });
            }
            break;
        default:
            break;
    }
    return BrowserControl::eventFilter(watched, event);
}

void WebEngineBrowserControl::Navigate(const QString& address) {
    if (address.isEmpty()) {
        return;
    }
    userGoes();
    view_->load(QUrl::fromUserInput(address));
}

void WebEngineBrowserControl::GoBack() {
    userGoes();
    historyStep_ = true;
    view_->page()->triggerAction(QWebEnginePage::Back);
}
void WebEngineBrowserControl::GoForward() {
    userGoes();
    historyStep_ = true;
    view_->page()->triggerAction(QWebEnginePage::Forward);
}
void WebEngineBrowserControl::Refresh() {
    userGoes();
    reloading_ = true;
    view_->page()->triggerAction(QWebEnginePage::Reload);
}
void WebEngineBrowserControl::Stop() {
    stopped_ = busy_;
    view_->page()->triggerAction(QWebEnginePage::Stop);
}

void WebEngineBrowserControl::userGoes() {
    userLoad_ = true;
    hangWatch_->userWaits();
    declinedLogins_.clear();
    permissions_->userGoes();
    // The page the user goes to may show its messages, even if the one before was silenced.
    PageMessages::of(view_->page())->allowAgain();
}

QString WebEngineBrowserControl::browserPage(const QString& valueName) const {
    const auto value = registry_.query(reg::RootKey::CurrentUser, kBrowserMainKey, valueName);
    if (!value || value->type != reg::RegType::Sz) {
        return QString();
    }
    const qsizetype nul = value->data.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? value->data : value->data.left(nul));
}

void WebEngineBrowserControl::GoHome() {
    userGoes();
    const QString home = browserPage(values::kStartPage);
    view_->load(home.isEmpty() ? QUrl(QStringLiteral("about:blank")) : QUrl::fromUserInput(home));
}

void WebEngineBrowserControl::GoSearch() {
    userGoes();
    const QString search = browserPage(values::kSearchPage);
    view_->load(search.isEmpty() ? QUrl(QStringLiteral("about:blank"))
                                 : QUrl::fromUserInput(search));
}

bool WebEngineBrowserControl::ExecWB(int command, int, const QVariant& input, QVariant* output) {
    QWebEnginePage* p = view_->page();
    const bool hasPage = !view_->url().isEmpty();
    switch (command) {
        case OLECMDID_SAVEAS:
            if (hasPage) {
                saveAs();
            }
            return hasPage;
        case OLECMDID_PRINT:
            return hasPage && printing_->Print();
        case OLECMDID_PRINTPREVIEW:
            if (hasPage) {
                printing_->PrintPreview();
            }
            return hasPage;
        case OLECMDID_PAGESETUP:
            return printing_->PageSetup();
        case OLECMDID_PROPERTIES:
            if (hasPage) {
                showProperties();
            }
            return hasPage;
        case OLECMDID_CUT:
            p->triggerAction(QWebEnginePage::Cut);
            return true;
        case OLECMDID_COPY:
            p->triggerAction(QWebEnginePage::Copy);
            return true;
        case OLECMDID_PASTE:
            p->triggerAction(QWebEnginePage::Paste);
            return true;
        case OLECMDID_UNDO:
            p->triggerAction(QWebEnginePage::Undo);
            return true;
        case OLECMDID_REDO:
            p->triggerAction(QWebEnginePage::Redo);
            return true;
        case OLECMDID_SELECTALL:
            p->triggerAction(QWebEnginePage::SelectAll);
            return true;
        case OLECMDID_ZOOM:
            if (output) {
                // A zoom between two of the text sizes is none of them.
                takeEngineZoom();
                const std::optional<int> size = TextSizeOf(zoom_);
                if (size) {
                    *output = *size;
                }
                return size.has_value();
            }
            if (bool ok = false; input.toInt(&ok), ok && input.toInt() >= 0 && input.toInt() <= 4) {
                setZoom(kTextSizes[static_cast<size_t>(input.toInt())]);
                return true;
            }
            return false;
        default:
            return false;
    }
}

void WebEngineBrowserControl::saveAs() {
    QString title = view_->title().isEmpty() ? QStringLiteral("page") : view_->title();
    title.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    // The page chose its title: it is made a name as a download's is (no hidden file, nothing
    // that disguises the name, short enough for the disk with the extension).
    const QString name = SafeDownloadName(title, view_->url(), kFileNameBytes - 5);
    const QString path = desktop_.GetSaveFileName(
        window(), tr("Save Page As"),
        desktop_.DownloadFolder() + QLatin1Char('/') + name + QStringLiteral(".html"),
        tr("Web page, complete (*.html *.htm);;Web archive (*.mhtml)"));
    if (path.isEmpty()) {
        return;
    }
    const bool archive = path.endsWith(QStringLiteral(".mhtml"), Qt::CaseInsensitive);
    view_->page()->save(path, archive ? QWebEngineDownloadRequest::MimeHtmlSaveFormat
                                      : QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
}

void WebEngineBrowserControl::showProperties() {
    const QUrl url = view_->url();
    const QString title = view_->title();
    const QString script = QStringLiteral(
        "[document.contentType, (performance.getEntriesByType('navigation')[0] || "
        "{}).decodedBodySize "
        "|| document.documentElement.outerHTML.length]");
    view_->page()->runJavaScript(
        script, [self = this, alive = life_.token(), url, title](const QVariant& result) {
            if (!alive) {
                return;
            }
            const QVariantList parts = result.toList();
            const QString type = parts.value(0).toString();
            const qlonglong size = parts.value(1).toLongLong();
            self->desktop_.MsgBox(
                tr("Title:\t%1\nAddress:\t%2\nProtocol:\t%3\nType:\t%4\nSize:\t%5 bytes")
                    .arg(title, url.toString(), url.scheme().toUpper(),
                         type.isEmpty() ? tr("Not available") : type)
                    .arg(size),
                tr("Properties"), MsgButtons::Ok, MsgIcon::Information, self->window());
        });
}

void WebEngineBrowserControl::FindOnPage() {
    // Made on first use: the page shows sooner without it.
    if (!findBar_) {
        findBar_ = new FindBar(view_->page(), this);
        layout()->addWidget(findBar_);
    }
    findBar_->open();
}

void WebEngineBrowserControl::ZoomIn() {
    takeEngineZoom();
    setZoom(NextZoomStep(zoom_, 1));
}

void WebEngineBrowserControl::ZoomOut() {
    takeEngineZoom();
    setZoom(NextZoomStep(zoom_, -1));
}

void WebEngineBrowserControl::ResetZoom() {
    engineZoomed_ = false;
    setZoom(1.0);
}

void WebEngineBrowserControl::setZoom(double factor) {
    zoom_ = factor;
    applyZoom();
}

void WebEngineBrowserControl::applyZoom() {
    view_->setZoomFactor(zoom_);
}

void WebEngineBrowserControl::takeEngineZoom() {
    if (std::exchange(engineZoomed_, false)) {
        zoom_ = view_->zoomFactor();
    }
}

void WebEngineBrowserControl::ShowDevTools() {
    if (!devTools_) {
        devTools_ = new DevToolsWindow(view_->page(), this);
    }
    devTools_->show();
    devTools_->raise();
    devTools_->activateWindow();
}

void WebEngineBrowserControl::AllowDropsToNavigate(bool allow) {
    view_->setDropsNavigate(allow);
}

void WebEngineBrowserControl::showPageMenu(const QPoint& position) {
    // Only the engine asks for the page menu, with what the press was on.
    if (!view_->lastContextMenuRequest()) {
        return;
    }
    QMenu* menu = view_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    QAction* inspect = menu->addAction(tr("&Inspect"));
    inspect->setObjectName(QStringLiteral("inspect"));
    connect(inspect, &QAction::triggered, this, [this] {
        ShowDevTools();
        view_->page()->triggerAction(QWebEnginePage::InspectElement);
    });
    menu->popup(view_->mapToGlobal(position));
}

void WebEngineBrowserControl::ExitFullScreen() {
    // The window is given back at once, whether or not the page's process is there to answer.
    if (std::exchange(fullScreen_, false)) {
        emit FullScreenRequested(false, QString());
        view_->page()->triggerAction(QWebEnginePage::ExitFullScreen);
    }
}

QString WebEngineBrowserControl::LocationURL() const {
    const QUrl url = view_->url();
    return url.isEmpty() ? QString() : url.toString();
}

QString WebEngineBrowserControl::LocationName() const {
    // A pop-up whose opener wrote its document has a title but no address of its own.
    return view_->title();
}

void WebEngineBrowserControl::SetFocus() {
    view_->setFocus(Qt::OtherFocusReason);
}

}  // namespace quillane::platform
