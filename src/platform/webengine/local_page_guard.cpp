#include "platform/webengine/local_page_guard.h"

#include <QWebEngineProfile>

namespace quillane::platform {

void LocalPageGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
    // Only what a local page asks for of a local file: the user's own loads (the address bar,
    // the command line) have no page behind them.
    if (!info.requestUrl().isLocalFile() || info.initiator().scheme() != QLatin1String("file")) {
        return;
    }
    switch (info.resourceType()) {
        case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
        case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadMainFrame:
            // A page it goes to replaces it in its window: nothing is left to read it.
        case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
        case QWebEngineUrlRequestInfo::ResourceTypeScript:
        case QWebEngineUrlRequestInfo::ResourceTypeImage:
        case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
        case QWebEngineUrlRequestInfo::ResourceTypeMedia:
        case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
        case QWebEngineUrlRequestInfo::ResourceTypeWorker:
        case QWebEngineUrlRequestInfo::ResourceTypeSharedWorker:
            // What the page shows and runs; a worker's own requests come here in turn.
            return;
        case QWebEngineUrlRequestInfo::ResourceTypeXhr:
            // fetch and XMLHttpRequest: the page's own document only.
            if (info.requestUrl().adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery) ==
                info.firstPartyUrl().adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery)) {
                return;
            }
            break;
        default:
            // Frames and objects (whose documents the page could read as its own), prefetches,
            // and whatever else a script could read back.
            break;
    }
    info.block(true);
}

void InstallLocalPageGuard(QWebEngineProfile* profile) {
    if (profile->findChild<LocalPageGuard*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    profile->setUrlRequestInterceptor(new LocalPageGuard(profile));
}

bool PopUpKeepsOpener(const QUrl& opener) {
    return !opener.isLocalFile();
}

}  // namespace quillane::platform
