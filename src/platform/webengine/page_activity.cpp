#include "platform/webengine/page_activity.h"

#include <QWebEnginePage>

namespace quillane::platform {

PageActivity::PageActivity(QWebEnginePage* page) : QObject(page) {
    setObjectName(QStringLiteral("PageActivity"));
    // A document that loaded may start one download of its own; a navigation that turned into a
    // download loads no document and gives none.
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok) {
            ownDownloadTaken_ = false;
        }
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

bool PageActivity::takeForDownload() {
    if (take(downloadMark_)) {
        return true;
    }
    return !std::exchange(ownDownloadTaken_, true);
}

}  // namespace quillane::platform
