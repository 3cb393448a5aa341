#pragma once

#include <QHash>
#include <QObject>
#include <optional>

#include "platform/desktop.h"

class QDBusPendingCallWatcher;

namespace quillane::platform {

// Notifications through the desktop's notification service (org.freedesktop.Notifications on
// the session bus). Nothing waits for the service: a notification is sent once the service has
// said what it can show, and its id is known when the service answers.
class DesktopNotifications : public QObject {
    Q_OBJECT
  public:
    DesktopNotifications();
    ~DesktopNotifications() override;

    int Show(Desktop::Notification notification);
    void Close(int handle);

  private slots:
    // The service's signals: the user clicked a notification, or it went.
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

  private:
    struct Shown {
        Desktop::Notification notification;
        quint32 id = 0;            // the service's, once it answered
        bool closeWanted = false;  // closed before the service answered
    };
    void askCapabilities();
    void send(int handle);
    int handleOf(uint id) const;

    std::optional<bool> bodyMarkup_;  // unknown until the service answered
    bool asking_ = false;
    QList<int> unsent_;
    QHash<int, Shown> shown_;
    int next_ = 0;
};

}  // namespace quillane::platform
