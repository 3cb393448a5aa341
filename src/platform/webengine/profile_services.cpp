#include "platform/webengine/profile_services.h"

#include <QVariant>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "platform/desktop.h"
#include "platform/webengine/browser_view.h"
#include "platform/webengine/downloads.h"
#include "platform/webengine/local_page_guard.h"
#include "platform/webengine/notification_presenter.h"
#include "platform/webengine/popup_guard.h"

namespace quillane::platform {

void SetUpProfile(QWebEngineProfile* profile, reg::Registry& registry, Desktop& desktop) {
    if (profile->property("quillaneSetUp").toBool()) {
        return;
    }
    profile->setProperty("quillaneSetUp", true);
    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    // A page's full-screen request (the video controls' button too) is the user's: the engine
    // grants it only on their click or key.
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // PDF documents open in the engine's own viewer, which is a plug-in of the engine's.
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    InstallPopUpGuard(profile);
    InstallLocalPageGuard(profile);
    BrowserView::WatchDrops(profile);
    // The profile's downloads are answered once, whichever window starts them.
    Downloads::attach(profile, registry, desktop);
    NotificationPresenter::attach(profile, desktop);
}

}  // namespace quillane::platform
