#include "platform/webengine/browser_page.h"

#include <QMetaObject>

namespace quillane::platform {

bool EngineShowsScheme(const QString& scheme) {
    static const QStringList kShown{
        QStringLiteral("http"),        QStringLiteral("https"),      QStringLiteral("file"),
        QStringLiteral("about"),       QStringLiteral("data"),       QStringLiteral("blob"),
        QStringLiteral("filesystem"),  QStringLiteral("javascript"), QStringLiteral("qrc"),
        QStringLiteral("view-source"), QStringLiteral("chrome"),     QStringLiteral("devtools")};
    return scheme.isEmpty() || kShown.contains(scheme.toLower());
}

BrowserPage::BrowserPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> otherProgram,
                         QObject* parent)
    : QWebEnginePage(profile, parent), otherProgram_(std::move(otherProgram)) {}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (EngineShowsScheme(url.scheme())) {
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
    // Asked later: a message box inside the engine's call would run the event loop under it.
    QMetaObject::invokeMethod(
        this, [this, url] { otherProgram_(url); }, Qt::QueuedConnection);
    return false;
}

}  // namespace quillane::platform
