/*
 * Takes each notification the profile hands over, owns it as a child, and mirrors it on the
 * desktop through the session's services, with a live_ entry pairing it with its site and desktop
 * handle. A desktop click clicks it; a close on either side drops the entry and deletes it. With
 * three live for one site, the oldest is closed before a new one shows.
 */
#include "platform/webengine/notification_presenter.h"

#include <QWebEngineNotification>
#include <QWebEngineProfile>

#include "platform/desktop/session_services.h"
#include "platform/webengine/page_messages.h"

namespace quillane::platform {
namespace {

// Example: with three of one site live, a fourth closes the first of them before it shows, leaving
// three.
constexpr int kPerSite = 3;

}  // namespace

NotificationPresenter* NotificationPresenter::attach(QWebEngineProfile* profile,
                                                     SessionServices& session) {
    // The presenter is a direct child of the profile, so a second attach finds it instead of
    // installing another.
    if (auto* existing =
            profile->findChild<NotificationPresenter*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new NotificationPresenter(profile, session);
}

NotificationPresenter::NotificationPresenter(QWebEngineProfile* profile, SessionServices& session)
    : QObject(profile), session_(session) {
    setObjectName(QStringLiteral("NotificationPresenter"));
    // The profile holds this callback; the QPointer makes a call after the presenter is gone do
    // nothing.
    QPointer<NotificationPresenter> self(this);
    profile->setNotificationPresenter([self](std::unique_ptr<QWebEngineNotification> n) {
        if (self) {
            self->present(std::move(n));
        }
    });
}

void NotificationPresenter::present(std::unique_ptr<QWebEngineNotification> notification) {
    // Ownership moves to the Qt parent; deleteLater in forget or on the failure path ends it.
    QWebEngineNotification* n = notification.release();
    n->setParent(this);
    const QString site = ShownSite(n->origin());
    const auto ofSite = [&](const Live& live) { return live.site == site; };
    if (std::count_if(live_.cbegin(), live_.cend(), ofSite) >= kPerSite) {
        // live_ keeps the order of showing, so the first match is the site's oldest.
        const auto oldest = std::find_if(live_.cbegin(), live_.cend(), ofSite);
        QWebEngineNotification* old = oldest->notification;
        session_.CloseNotification(oldest->handle);
        forget(old, true);
    }
    // The desktop callbacks may run after the notification is deleted; the guard makes them do
    // nothing then.
    QPointer<QWebEngineNotification> guard(n);
    const int handle = session_.ShowNotification({n->title(), n->message(), site,
                                                  [guard] {
                                                      if (guard) {
                                                          guard->click();
                                                      }
                                                  },
                                                  [this, guard] {
                                                      if (guard) {
                                                          forget(guard, true);
                                                      }
                                                  }});
    // On a zero handle nothing is tracked: the page is told it closed and the object is deleted.
    if (handle == 0) {
        n->close();
        n->deleteLater();
        return;
    }
    live_.append({guard, site, handle});
    n->show();
    // When the page takes it back, its desktop copy is closed too; fromDesktop is false, so
    // close() is not sent back to the page.
    connect(n, &QWebEngineNotification::closed, this, [this, n] {
        for (const Live& live : live_) {
            if (live.notification == n) {
                session_.CloseNotification(live.handle);
            }
        }
        forget(n, false);
    });
}

void NotificationPresenter::forget(QWebEngineNotification* notification, bool fromDesktop) {
    // The entry goes before close(), so a closed handler that close() may trigger finds no handle
    // to close again.
    live_.removeIf([&](const Live& live) { return live.notification == notification; });
    if (notification) {
        if (fromDesktop) {
            notification->close();  // the page hears that it went
        }
        notification->deleteLater();
    }
}

}  // namespace quillane::platform
