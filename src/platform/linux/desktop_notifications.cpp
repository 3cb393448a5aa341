/*
 * Shows notifications through the freedesktop notification service over D-Bus without blocking.
 * Show stores each request under a local handle starting at 1. If the body-markup capability is
 * known, it sends the notification at once; otherwise it queues the handle and asks
 * GetCapabilities once for all queued handles. The service's id arrives asynchronously and is
 * recorded in shown_, and a Close that comes earlier is deferred through closeWanted.
 * ActionInvoked and NotificationClosed signals are mapped from id back to handle to run the
 * notification's callbacks.
 */
#include "platform/linux/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace quillane::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// A page's notification is no place for a page of text.
constexpr qsizetype kMaxTitle = 200;
constexpr qsizetype kMaxMessage = 1000;

QString cut(const QString& text, qsizetype length) {
    // The result never exceeds `length` characters. For example, 1005 characters cut to 1000 keep
    // 999 and add an ellipsis.
    return text.size() <= length ? text : text.left(length - 1) + QChar(0x2026);
}

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

}  // namespace

DesktopNotifications::DesktopNotifications() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The signals arrive for every notification of the service; handleOf ignores ids this object
    // did not get back from Notify.
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
}

DesktopNotifications::~DesktopNotifications() = default;

int DesktopNotifications::Show(Desktop::Notification notification) {
    if (!QDBusConnection::sessionBus().isConnected()) {
        // 0 is never a handle, so callers can tell that nothing was shown.
        return 0;
    }
    const int handle = ++next_;
    shown_.insert(handle, Shown{std::move(notification)});
    if (bodyMarkup_) {
        send(handle);
    } else {
        unsent_ << handle;
        askCapabilities();
    }
    return handle;
}

void DesktopNotifications::askCapabilities() {
    // Only one GetCapabilities call is in flight at a time; handles queued meanwhile go out with
    // its answer.
    if (std::exchange(asking_, true)) {
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call(QStringLiteral("GetCapabilities"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        asking_ = false;
        const QDBusPendingReply<QStringList> reply = *watcher;
        // A service that does not answer shows text as it is, if it shows anything.
        bodyMarkup_ = !reply.isError() && reply.value().contains(QStringLiteral("body-markup"));
        // Once set, bodyMarkup_ stays known, so later Shows send at once. Every send therefore
        // runs with bodyMarkup_ holding a value.
        for (int handle : std::exchange(unsent_, {})) {
            send(handle);
        }
    });
}

void DesktopNotifications::send(int handle) {
    const auto it = shown_.constFind(handle);
    if (it == shown_.constEnd()) {
        return;
    }
    // Closed while waiting for the capabilities: the notification is never sent and is dropped
    // without the closed callback.
    if (it->closeWanted) {
        shown_.remove(handle);
        return;
    }
    const Desktop::Notification& n = it->notification;
    QString body = cut(n.site, kMaxTitle) + QLatin1Char('\n') + cut(n.message, kMaxMessage);
    // A service that reads markup would take the page's text for its own.
    if (*bodyMarkup_) {
        body = body.toHtmlEscaped();
    }
    QDBusMessage notify = call(QStringLiteral("Notify"));
    // Arguments follow the order of Notify: app name; replaces id 0 for a new notification; icon;
    // summary (title, else site); body; the action pair whose key "default" is a click on the
    // notification; hints; and -1 for the service's own timeout.
    notify << QStringLiteral("Quillane") << quint32(0) << QStringLiteral("quillane")
           << cut(n.title.isEmpty() ? n.site : n.title, kMaxTitle) << body
           << QStringList{QStringLiteral("default"), tr("Open")}
           << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("quillane")}}
           << qint32(-1);
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, handle] {
        watcher->deleteLater();
        const QDBusPendingReply<quint32> reply = *watcher;
        const auto it = shown_.find(handle);
        if (it == shown_.end()) {
            return;
        }
        // A failed Notify drops the entry without notice, and neither callback runs.
        if (reply.isError()) {
            shown_.erase(it);
            return;
        }
        it->id = reply.value();
        // A Close that came while Notify was pending is carried out now that the id is known.
        if (it->closeWanted) {
            Close(handle);
        }
    });
}

void DesktopNotifications::Close(int handle) {
    const auto it = shown_.find(handle);
    if (it == shown_.end()) {
        return;
    }
    // id 0 means Notify has not answered yet. The entry is kept so that the answer can close it.
    if (it->id == 0) {
        it->closeWanted = true;  // closed once the service has answered
        return;
    }
    QDBusMessage close = call(QStringLiteral("CloseNotification"));
    close << it->id;
    QDBusConnection::sessionBus().asyncCall(close);
    // The entry is removed at once. The NotificationClosed signal the service then sends matches
    // no handle, so the closed callback does not run for a Close made here.
    shown_.erase(it);
}

int DesktopNotifications::handleOf(uint id) const {
    for (auto it = shown_.cbegin(); it != shown_.cend(); ++it) {
        // A linear search over shown_. id 0 never matches, so entries still waiting for an answer
        // are skipped.
        if (it->id == id && id != 0) {
            return it.key();
        }
    }
    return 0;
}

void DesktopNotifications::onActionInvoked(uint id, const QString& action) {
    // Only the "default" action counts, the one sent with Notify.
    if (const int handle = handleOf(id); handle && action == QLatin1String("default")) {
        if (const auto clicked = shown_[handle].notification.clicked) {
            clicked();
        }
    }
}

void DesktopNotifications::onClosed(uint id, uint) {
    if (const int handle = handleOf(id)) {
        // The entry is taken out before the callback runs, so the callback finds it gone.
        const auto closed = shown_.take(handle).notification.closed;
        if (closed) {
            closed();
        }
    }
}

}  // namespace quillane::platform
