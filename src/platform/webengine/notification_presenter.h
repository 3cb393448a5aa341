#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class QWebEngineNotification;
class QWebEngineProfile;

namespace quillane::platform {

class SessionServices;

// Shows the notifications of sites the user allowed to send them on the desktop, each naming
// its site; a click on one goes to its page, and a site has a few on the screen at most: a
// further one takes the place of its oldest.
class NotificationPresenter : public QObject {
    Q_OBJECT
  public:
    // The profile's presenter, made and installed on first use.
    static NotificationPresenter* attach(QWebEngineProfile* profile, SessionServices& session);

  private:
    NotificationPresenter(QWebEngineProfile* profile, SessionServices& session);
    void present(std::unique_ptr<QWebEngineNotification> notification);
    // The notification went from the desktop, or its page took it back.
    void forget(QWebEngineNotification* notification, bool fromDesktop);

    struct Live {
        QPointer<QWebEngineNotification> notification;
        QString site;
        int handle;
    };
    SessionServices& session_;
    QList<Live> live_;
};

}  // namespace quillane::platform
