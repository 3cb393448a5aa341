#pragma once

#include <QStringList>

#include "platform/browser_control.h"

namespace quillane::test {

// A browser control that records what it was asked and raises events when a test says so.
class FakeBrowserControl : public platform::BrowserControl {
    Q_OBJECT
  public:
    // Takes the keyboard focus like a page does, by a click or Tab.
    explicit FakeBrowserControl(QWidget* parent = nullptr) : BrowserControl(parent) {
        setFocusPolicy(Qt::StrongFocus);
    }

    void Navigate(const QString& address) override { calls << "Navigate " + address; }
    void GoBack() override { calls << "GoBack"; }
    void GoForward() override { calls << "GoForward"; }
    void GoHome() override { calls << "GoHome"; }
    void GoSearch() override { calls << "GoSearch"; }
    void Refresh() override { calls << "Refresh"; }
    void Stop() override { calls << "Stop"; }
    bool ExecWB(int command, int option, const QVariant& input, QVariant* output) override;
    QString LocationURL() const override { return url; }
    QString LocationName() const override { return title; }
    bool Busy() const override { return busy; }
    void FindOnPage() override { calls << "FindOnPage"; }
    void SetFocus() override { calls << "SetFocus"; }
    void ZoomIn() override { calls << "ZoomIn"; }
    void ZoomOut() override { calls << "ZoomOut"; }
    void ResetZoom() override { calls << "ResetZoom"; }
    void ShowDevTools() override { calls << "ShowDevTools"; }
    void AllowDropsToNavigate(bool allow) override { dropsNavigate = allow; }
    // As the engine does: the window is given back at once.
    void ExitFullScreen() override {
        calls << "ExitFullScreen";
        emit FullScreenRequested(false, QString());
    }

    // Plays a whole page load: begin, progress, navigate-complete, complete.
    void LoadPage(const QString& address, const QString& pageTitle);
    // The same for a page the page went to by itself.
    void MovePage(const QString& address, const QString& pageTitle) {
        setPageMovedByItself(true);
        LoadPage(address, pageTitle);
        setPageMovedByItself(false);
    }

    QStringList calls;
    QString url;
    QString title;
    bool busy = false;
    int textSize = 2;
    bool canReportTextSize = true;
    bool dropsNavigate = true;
};

}  // namespace quillane::test
