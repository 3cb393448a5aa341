#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWebEngineDownloadRequest;
class QWebEngineProfile;

namespace quillane::reg {
class Registry;
}

namespace quillane::platform {

class Desktop;
class DownloadWindow;

// Answers the downloads of one profile. A download is refused, and the user told so, while the
// Internet zone's file-download action is disabled; otherwise the user picks where to save it,
// starting in the download folder, and a small window shows its progress and can cancel it.
// Saving a page (Save Page As) chose its file already and is left alone.
class Downloads : public QObject {
    Q_OBJECT
  public:
    // The profile's handler, made on the first call.
    static Downloads* attach(QWebEngineProfile* profile, reg::Registry& registry, Desktop& desktop);
    ~Downloads() override;

    // True when "1803" of the Internet zone is 3 (disabled).
    static bool refusedBy(reg::Registry& registry);
    // The progress windows of the downloads that run.
    QList<DownloadWindow*> windows() const;

  private:
    Downloads(QWebEngineProfile* profile, reg::Registry& registry, Desktop& desktop);
    void onDownloadRequested(QWebEngineDownloadRequest* request);
    void closeWindows();

    reg::Registry& registry_;
    Desktop& desktop_;
    QList<QPointer<DownloadWindow>> windows_;
};

}  // namespace quillane::platform
