/*
 * Keeps one SitePermissions per profile as a direct child of it, holding in memory the
 * origin-and-feature keys the user allowed.
 */
#include "platform/webengine/site_permissions.h"

namespace quillane::platform {

SitePermissions* SitePermissions::of(QObject* profile) {
    // Any direct SitePermissions child matches, whatever its object name; a new one is owned by
    // the profile.
    if (auto* existing =
            profile->findChild<SitePermissions*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new SitePermissions(profile);
}

SitePermissions::SitePermissions(QObject* profile) : QObject(profile) {
    setObjectName(QStringLiteral("SitePermissions"));
}

QString SitePermissions::key(const QUrl& origin, QWebEnginePage::Feature feature) {
    return origin
               .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                         QUrl::RemoveUserInfo)
               .toString() +
           QLatin1Char('\n') + QString::number(static_cast<int>(feature));
}

bool SitePermissions::allowed(const QUrl& origin, QWebEnginePage::Feature feature) const {
    return allowed_.contains(key(origin, feature));
}

void SitePermissions::allow(const QUrl& origin, QWebEnginePage::Feature feature) {
    allowed_.insert(key(origin, feature));
}

}  // namespace quillane::platform
