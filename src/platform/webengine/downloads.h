#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include "platform/webengine/download_journal.h"

class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWidget;

namespace quillane::reg {
class Registry;
}

namespace quillane::platform {

class Desktop;
class DownloadWindow;

// Answers the downloads of one profile. A download is refused, and the user told so, while the
// Internet zone's file-download action is disabled; otherwise the user picks where to save it,
// starting in the download folder under a name made safe, and a window follows it to its end.
// A page gets one save question at a time, and only for a download the user started with a
// click or a key on it, or the one download its document may start by itself. Saving a page
// (Save Page As) chose its file already and is left alone.
class Downloads : public QObject {
    Q_OBJECT
  public:
    // The profile's handler, made on the first call.
    static Downloads* attach(QWebEngineProfile* profile, reg::Registry& registry, Desktop& desktop);
    ~Downloads() override;

    // True when values::kFileDownloadAction of the Internet zone is 3 (disabled).
    static bool refusedBy(reg::Registry& registry);
    // The windows of the downloads, running or ended, that are still open.
    QList<DownloadWindow*> windows() const;
    // Removes the partial files that downloads of an earlier run left (it ended before they
    // were complete) and no download of this run holds, and tells the user which, over
    // `parent`. Run once this copy is the only one.
    void removeLeftovers(QWidget* parent);

  private:
    Downloads(QWebEngineProfile* profile, reg::Registry& registry, Desktop& desktop);
    void onDownloadRequested(QWebEngineDownloadRequest* request);
    void askAndStart(QWebEngineDownloadRequest* request);
    void start(QWebEngineDownloadRequest* request, const QString& path);
    void retry(const QUrl& address, const QString& path, QWebEnginePage* page);
    void closeWindows();

    reg::Registry& registry_;
    Desktop& desktop_;
    QList<QPointer<DownloadWindow>> windows_;
    // The engine's numbers of the downloads answered so far, and their windows.
    QHash<quint32, QPointer<DownloadWindow>> answered_;
    // Downloads the user asked to retry, by address: saved where they were going, unasked.
    QHash<QUrl, QString> retries_;
    DownloadJournal journal_;
};

}  // namespace quillane::platform
