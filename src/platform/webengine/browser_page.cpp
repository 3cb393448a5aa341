/*
 * Decides, for a browser page, which addresses the web engine loads itself and which go to another
 * program. It also routes the page script's alerts, confirmations and prompts through the page's
 * PageMessages, with the view's top window as their parent. A main-frame navigation that
 * PageActivity marks as the user's own lets messages show again.
 */
#include "platform/webengine/browser_page.h"

#include <QMetaObject>
#include <QWebEngineView>

#include "platform/webengine/page_activity.h"
#include "platform/webengine/page_messages.h"

namespace quillane::platform {

bool EngineShowsScheme(const QString& scheme) {
    static const QStringList kShown{
        QStringLiteral("http"),        QStringLiteral("https"),      QStringLiteral("file"),
        QStringLiteral("about"),       QStringLiteral("data"),       QStringLiteral("blob"),
        QStringLiteral("filesystem"),  QStringLiteral("javascript"), QStringLiteral("qrc"),
        QStringLiteral("view-source"), QStringLiteral("chrome"),     QStringLiteral("devtools")};
    // An address with no scheme stays with the engine. The scheme is lowered first, so "HTTPS"
    // matches "https".
    return scheme.isEmpty() || kShown.contains(scheme.toLower());
}

BrowserPage::BrowserPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> otherProgram,
                         QObject* parent)
    : QWebEnginePage(profile, parent), otherProgram_(std::move(otherProgram)) {
    // The PageMessages is made with the page passed in and is not kept here; every later call
    // reaches it through PageMessages::of(this).
    new PageMessages(this);
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // A page the user goes to from a click or a key on the page may show messages again.
    if (PageActivity* activity = PageActivity::of(this);
        isMainFrame && activity && activity->takeForMessages()) {
        PageMessages::of(this)->allowAgain();
    }
    if (EngineShowsScheme(url.scheme())) {
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
    // Asked later: a message box inside the engine's call would run the event loop under it.
    QMetaObject::invokeMethod(
        this, [this, url] { otherProgram_(url); }, Qt::QueuedConnection);
    // Returning false stops the engine from loading the address itself.
    return false;
}

namespace {

QWidget* windowOf(QWebEnginePage* page) {
    QWebEngineView* view = QWebEngineView::forPage(page);
    // A page that is not in any view gets a null parent for its message box.
    return view ? view->window() : nullptr;
}

}  // namespace

void BrowserPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
    PageMessages::of(this)->show(PageMessages::Kind::Alert, securityOrigin, msg, windowOf(this));
}

bool BrowserPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
    return PageMessages::of(this)->show(PageMessages::Kind::Confirm, securityOrigin, msg,
                                        windowOf(this));
}

bool BrowserPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                                   const QString& defaultValue, QString* result) {
    // The prompt starts with the page's default text in it.
    QString answer = defaultValue;
    if (!PageMessages::of(this)->show(PageMessages::Kind::Prompt, securityOrigin, msg,
                                      windowOf(this), &answer)) {
        return false;
    }
    // result is written only when the user accepted and the engine passed a place for it; on
    // refusal it is left as it was.
    if (result) {
        *result = answer;
    }
    return true;
}

}  // namespace quillane::platform
