#include "platform/webengine/page_activity.h"

#include <QWebEnginePage>

namespace quillane::platform {

PageActivity::PageActivity(QWebEnginePage* page) : QObject(page) {
    setObjectName(QStringLiteral("PageActivity"));
    // Each document the page shows may start one download of its own, from the moment it is
    // committed (its address changes, or its load ends well when the address stays). A
    // navigation that turned into a download commits no document and gives none.
    connect(page, &QWebEnginePage::loadStarted, this, [this] { committed_ = false; });
    connect(page, &QWebEnginePage::urlChanged, this, [this] { newDocument(); });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok) {
            newDocument();
        }
        committed_ = true;
    });
}

PageActivity* PageActivity::of(const QWebEnginePage* page) {
    return page ? page->findChild<PageActivity*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool PageActivity::take(quint64& mark) {
    if (mark == actions_) {
        return false;
    }
    mark = actions_;
    return true;
}

void PageActivity::newDocument() {
    if (!std::exchange(committed_, true)) {
        ownDownloadTaken_ = false;
        ownPrintTaken_ = false;
    }
}

bool PageActivity::takeForDownload() {
    if (take(downloadMark_)) {
        return true;
    }
    return !std::exchange(ownDownloadTaken_, true);
}

bool PageActivity::takeForPrint() {
    if (take(printMark_)) {
        return true;
    }
    return !std::exchange(ownPrintTaken_, true);
}

}  // namespace quillane::platform
