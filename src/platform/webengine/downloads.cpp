#include "platform/webengine/downloads.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <utility>

#include "platform/desktop.h"
#include "platform/registry/registry.h"
#include "platform/registry/value_reader.h"
#include "platform/webengine/download_name.h"
#include "platform/webengine/download_window.h"
#include "platform/webengine/page_activity.h"

namespace quillane::platform {
namespace {

const QString kInternetZoneKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3");
const QString kFileDownloadAction = QStringLiteral("1803");
constexpr qint32 kActionDisabled = 3;

QWidget* ownerOf(const QWebEngineDownloadRequest& request) {
    QWebEngineView* view = request.page() ? QWebEngineView::forPage(request.page()) : nullptr;
    return view ? view->window() : nullptr;
}

}  // namespace

Downloads* Downloads::attach(QWebEngineProfile* profile, reg::Registry& registry,
                             Desktop& desktop) {
    if (auto* existing = profile->findChild<Downloads*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new Downloads(profile, registry, desktop);
}

Downloads::Downloads(QWebEngineProfile* profile, reg::Registry& registry, Desktop& desktop)
    : QObject(profile), registry_(registry), desktop_(desktop) {
    setObjectName(QStringLiteral("Downloads"));
    connect(profile, &QWebEngineProfile::downloadRequested, this, &Downloads::onDownloadRequested);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Downloads::closeWindows);
}

Downloads::~Downloads() {
    closeWindows();
}

void Downloads::closeWindows() {
    // The downloads end with the engine; their windows go first, while the desktop they report
    // to still exists.
    for (const QPointer<DownloadWindow>& window : std::exchange(windows_, {})) {
        if (window) {
            window->detach();
            delete window.data();
        }
    }
}

bool Downloads::refusedBy(reg::Registry& registry) {
    const auto action = reg::dwordOf(
        registry.query(reg::RootKey::CurrentUser, kInternetZoneKey, kFileDownloadAction));
    return action == kActionDisabled;
}

QList<DownloadWindow*> Downloads::windows() const {
    QList<DownloadWindow*> open;
    for (const QPointer<DownloadWindow>& window : windows_) {
        if (window) {
            open << window.data();
        }
    }
    return open;
}

void Downloads::onDownloadRequested(QWebEngineDownloadRequest* request) {
    if (request->isSavePageDownload()) {
        return;  // accepted already, into the file the user chose
    }
    // The engine asks again for a download it had when it restarts one whose connection broke
    // off. The download has failed: it is not fetched again unless the user chooses Retry.
    if (answered_.contains(request->id())) {
        if (DownloadWindow* window = answered_.value(request->id())) {
            window->refuseRestart(request);
        } else {
            request->cancel();
        }
        return;
    }
    answered_.insert(request->id(), nullptr);
    if (const QString path = retries_.take(request->url()); !path.isEmpty()) {
        start(request, path);
        return;
    }
    // One question at a time for a page, and none for a download the page started by itself
    // once its document had one.
    PageActivity* activity = PageActivity::of(request->page());
    if (activity && (activity->askingWhereToSave || !activity->takeForDownload())) {
        request->cancel();
        return;
    }
    QPointer<PageActivity> asking(activity);
    if (asking) {
        asking->askingWhereToSave = true;
    }
    askAndStart(request);
    if (asking) {
        asking->askingWhereToSave = false;
    }
}

void Downloads::askAndStart(QWebEngineDownloadRequest* request) {
    QPointer<QWebEngineDownloadRequest> guard(request);
    QWidget* owner = ownerOf(*request);
    const QString name = SafeDownloadName(request->suggestedFileName(), request->url());
    if (refusedBy(registry_)) {
        request->cancel();
        desktop_.MsgBox(tr("Downloads are disabled, so \"%1\" was not downloaded.\n\n"
                           "They are enabled again under Downloads on the Settings page of the "
                           "Quillane Options.")
                            .arg(name),
                        QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::Warning, owner);
        return;
    }
    const QString path = desktop_.GetSaveFileName(
        owner, tr("Save Download As"), QDir(desktop_.DownloadFolder()).filePath(name), QString());
    if (!guard) {
        return;  // the engine let go of it while the user chose
    }
    if (path.isEmpty()) {
        request->cancel();
        return;
    }
    start(request, path);
}

void Downloads::start(QWebEngineDownloadRequest* request, const QString& path) {
    const QFileInfo target(path);
    request->setDownloadDirectory(target.absolutePath());
    request->setDownloadFileName(target.fileName());
    request->accept();
    windows_.removeAll(nullptr);
    auto* window = new DownloadWindow(request, desktop_);
    connect(window, &DownloadWindow::retryRequested, this, &Downloads::retry);
    answered_.insert(request->id(), window);
    windows_ << window;
    window->show();
}

void Downloads::retry(const QUrl& address, const QString& path, QWebEnginePage* page) {
    retries_.insert(address, path);
    page->download(address, QFileInfo(path).fileName());
}

}  // namespace quillane::platform
