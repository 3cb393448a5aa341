#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>

namespace quillane::platform {

// The powers the user allowed sites this run (notifications, location, camera, microphone,
// screen, the mouse pointer), shared by every window of the profile; nothing is kept on disk.
class SitePermissions : public QObject {
    Q_OBJECT
  public:
    // The profile's list, made on first use.
    static SitePermissions* of(QObject* profile);

    bool allowed(const QUrl& origin, QWebEnginePage::Feature feature) const;
    void allow(const QUrl& origin, QWebEnginePage::Feature feature);

    // How the question names a site and its power.
    static QString key(const QUrl& origin, QWebEnginePage::Feature feature);

  private:
    explicit SitePermissions(QObject* profile);
    QSet<QString> allowed_;
};

}  // namespace quillane::platform
