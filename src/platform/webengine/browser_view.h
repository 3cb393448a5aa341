#pragma once

#include <QUrl>
#include <QWebEngineView>
#include <functional>

#include "platform/webengine/life_guard.h"

class QMimeData;
class QWebEngineProfile;

namespace quillane::platform {

// The view of a browser control. A link, address or local file dropped from elsewhere on a page
// that takes no drop of its own loads in this view, as the user's own navigation; a page that
// takes drops (an upload area) gets them. The engine of this Qt release neither loads such drops
// nor tells whether the page took one, so the page is asked afterwards (WatchDrops).
class BrowserView : public QWebEngineView {
    Q_OBJECT
  public:
    // `load` goes to a dropped address.
    BrowserView(std::function<void(const QUrl&)> load, QWidget* parent);

    void setDropsNavigate(bool on) { dropsNavigate_ = on; }

    // The address a drop on a page stands for: a link or a local file, never an address that
    // would run in the page (javascript:, data:) or belongs to another program.
    static QUrl DroppedAddress(const QMimeData& data);
    // Lets every page of the profile tell whether it took the last thing dragged over it.
    static void WatchDrops(QWebEngineProfile* profile);

  protected:
    void dropEvent(QDropEvent* event) override;

  private:
    std::function<void(const QUrl&)> load_;
    bool dropsNavigate_ = true;
    LifeGuard life_;
};

}  // namespace quillane::platform
