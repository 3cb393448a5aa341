/*
 * Answers each download request of one profile. A request is first looked up among the engine ids
 * already answered, so the engine's own restart of a broken download is sent to the window that
 * followed it and refused there. A new request goes straight to start when retry queued its
 * address. Otherwise it must pass the page's one-question rule, the registry check and a save
 * dialog before start accepts it into the chosen file and opens a DownloadWindow. The windows, the
 * answered ids and the pending retries are kept between calls, and the journal given to each
 * window lets removeLeftovers clear partial files from an earlier run.
 */
#include "platform/webengine/downloads.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <utility>

#include "platform/desktop.h"
#include "platform/registry/registry.h"
#include "platform/registry/value_reader.h"
#include "platform/webengine/download_name.h"
#include "platform/webengine/download_window.h"
#include "platform/webengine/page_activity.h"
#include "platform/webengine/page_messages.h"
#include "settings/value_names.h"

namespace quillane::platform {
namespace {

const QString kInternetZoneKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3");
// The value of the zone's download action that refusedBy compares the registry number against.
constexpr qint32 kActionDisabled = 3;

// Finds the top-level window of the view that shows the request's page, used as owner of the
// message box and the save dialog; it is null when the request has no page or no view shows it.
QWidget* ownerOf(const QWebEngineDownloadRequest& request) {
    QWebEngineView* view = request.page() ? QWebEngineView::forPage(request.page()) : nullptr;
    return view ? view->window() : nullptr;
}

}  // namespace

Downloads* Downloads::attach(QWebEngineProfile* profile, reg::Registry& registry,
                             Desktop& desktop) {
    // Only direct children are searched, so there is one handler per profile: a second attach
    // returns the first, and the registry and desktop passed to it are not used.
    if (auto* existing = profile->findChild<Downloads*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new Downloads(profile, registry, desktop);
}

Downloads::Downloads(QWebEngineProfile* profile, reg::Registry& registry, Desktop& desktop)
    : QObject(profile),
      registry_(registry),
      desktop_(desktop),
      journal_(desktop.ProgramFolder() + QStringLiteral("/running-downloads.json")) {
    setObjectName(QStringLiteral("Downloads"));
    connect(profile, &QWebEngineProfile::downloadRequested, this, &Downloads::onDownloadRequested);
    // The windows are closed at aboutToQuit as well as in the destructor; since closeWindows
    // empties the list, the second call finds nothing to close.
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
            // Each window is detached before it is deleted, so it stops following a download the
            // engine is ending; windows already deleted are skipped by the null check.
            window->detach();
            delete window.data();
        }
    }
}

bool Downloads::refusedBy(reg::Registry& registry) {
    // Only a value equal to kActionDisabled refuses downloads; the registry is read on each call,
    // so a change applies to the next request.
    const auto action = reg::dwordOf(
        registry.query(reg::RootKey::CurrentUser, kInternetZoneKey, values::kFileDownloadAction));
    return action == kActionDisabled;
}

QList<DownloadWindow*> Downloads::windows() const {
    QList<DownloadWindow*> open;
    // Skips windows that were deleted, whose QPointer has become null.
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
    // The id is marked before anything else, so any later request with it counts as a restart,
    // whatever becomes of this one.
    answered_.insert(request->id(), nullptr);
    // take removes the queued path, so a retry skips the questions only once: Retry queues the old
    // path in retry, and the request made by page->download arrives here and starts straight into
    // that file.
    if (const QString path = retries_.take(request->url()); !path.isEmpty()) {
        start(request, path);
        return;
    }
    // One question at a time for a page, and none for a download the page started by itself
    // once its document had one.
    PageActivity* activity = PageActivity::of(request->page());
    // A page that has a question open gets no second one, and takeForDownload decides whether the
    // page may have this download; if either check fails the request is cancelled without asking.
    // A request whose page has no PageActivity skips this rule.
    if (activity && (activity->askingWhereToSave || !activity->takeForDownload())) {
        request->cancel();
        return;
    }
    // The page may go away while the dialog is open, so the flag is cleared only if its
    // PageActivity still exists.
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
    // If the request object went away during the dialog, nothing more is done with it: it is
    // neither cancelled nor started.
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
    // The list is taken before accept, so the partial file the engine adds afterwards is the only
    // new one.
    QStringList partialsBefore = PartialFilesFor(target.absoluteFilePath());
    request->accept();
    // Drops entries of deleted windows, so the list does not grow with every download.
    windows_.removeAll(nullptr);
    auto* window = new DownloadWindow(request, desktop_, journal_, std::move(partialsBefore));
    connect(window, &DownloadWindow::retryRequested, this, &Downloads::retry);
    // Replaces the null entry made on arrival, so the engine's restarts of this id reach the
    // window.
    answered_.insert(request->id(), window);
    windows_ << window;
    window->show();
}

void Downloads::removeLeftovers(QWidget* parent) {
    QSet<QString> held;
    for (DownloadWindow* window : windows()) {
        if (window->phase() == DownloadWindow::Phase::Running && !window->partialPath().isEmpty()) {
            held.insert(window->partialPath());
        }
    }
    // The partial files of downloads running in this run are passed as held, so the journal leaves
    // them even if an earlier run listed them.
    const QList<DownloadJournal::Entry> removed = journal_.removeLeftovers(held);
    if (removed.isEmpty()) {
        return;
    }
    // A few lines are enough to tell which; each is cut to fit.
    constexpr qsizetype kShown = 10;
    QStringList lines;
    for (qsizetype i = 0; i < std::min(removed.size(), kShown); ++i) {
        lines << tr("%1, from %2")
                     .arg(QDir::toNativeSeparators(removed[i].target),
                          ShownAddress(QUrl(removed[i].address)));
    }
    if (removed.size() > kShown) {
        lines << tr("and %n more", nullptr, int(removed.size() - kShown));
    }
    desktop_.MsgBox(tr("Quillane ended before these downloads were complete, so their unfinished "
                       "files were removed:\n\n%1\n\nTo have them, download them again from "
                       "their pages.")
                        .arg(lines.join(QLatin1Char('\n'))),
                    QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::Information, parent);
}

void Downloads::retry(const QUrl& address, const QString& path, QWebEnginePage* page) {
    // The path is queued under the address before page->download, whose request comes back through
    // onDownloadRequested and takes it; a second retry of the same address before then replaces
    // the path.
    retries_.insert(address, path);
    page->download(address, QFileInfo(path).fileName());
}

}  // namespace quillane::platform
