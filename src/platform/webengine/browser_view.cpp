#include "platform/webengine/browser_view.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include "platform/webengine/profile_script.h"

namespace quillane::platform {
namespace {

const QString kScriptName = QStringLiteral("quillane-drop-watch");
// In a world of its own, out of the page's reach: whether the page took the last drag over it
// (it cancelled the dragover event), read once the event has gone through all of the page's
// listeners.
const char kScript[] = R"JS(
(function () {
  'use strict';
  window.quillaneDragTaken = false;
  window.addEventListener('dragover', function (e) {
    setTimeout(function () { window.quillaneDragTaken = e.defaultPrevented; }, 0);
  }, true);
})();
)JS";

}  // namespace

BrowserView::BrowserView(std::function<void(const QUrl&)> load, QWidget* parent)
    : QWebEngineView(parent), load_(std::move(load)) {}

void BrowserView::WatchDrops(QWebEngineProfile* profile) {
    InsertProfileScriptOnce(profile, kScriptName, kScript, QWebEngineScript::ApplicationWorld,
                            false);
}

QUrl BrowserView::DroppedAddress(const QMimeData& data) {
    if (!data.hasUrls()) {
        return QUrl();
    }
    const QUrl url = data.urls().value(0);
    const QString scheme = url.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                     !url.host().isEmpty();
    return url.isValid() && (web || url.isLocalFile()) ? url : QUrl();
}

void BrowserView::dropEvent(QDropEvent* event) {
    // A drag that began on this page is the page's own business (a link moved inside it).
    const auto* source = qobject_cast<const QWidget*>(event->source());
    const bool fromHere = source && (source == this || isAncestorOf(source));
    const QUrl address = dropsNavigate_ && !fromHere ? DroppedAddress(*event->mimeData()) : QUrl();
    QWebEngineView::dropEvent(event);
    if (address.isEmpty()) {
        return;
    }
    page()->runJavaScript(QStringLiteral("window.quillaneDragTaken === true"),
                          QWebEngineScript::ApplicationWorld,
                          [this, alive = life_.token(), address](const QVariant& taken) {
                              if (alive && !taken.toBool()) {
                                  load_(address);
                              }
                          });
}

}  // namespace quillane::platform
