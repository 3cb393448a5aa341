#pragma once

#include <QLatin1StringView>
#include <QObject>
#include <QRectF>
#include <functional>

class QAction;

namespace quillane {

class Form1;
class OpenForms;
class SettingsStore;
namespace platform {
class Desktop;
class NewWindowRequest;
}  // namespace platform

// Where a pop-up opened in the Normal state goes, in twips: the screen less a margin of 800
// across and 1500 down, centred.
inline QRectF NormalPopUpGeometry(double screenWidth, double screenHeight) {
    const double width = screenWidth - 800;
    const double height = screenHeight - 1500;
    return {(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
}

// New windows of a main window: the page's request for one (NewWindow2) answered by the stored
// mode, the New Window items that set the mode, Spawn and Search, and a page closing its window.
class NewWindows : public QObject {
  public:
    NewWindows(Form1& form, OpenForms& forms, SettingsStore& store, platform::Desktop& desktop);

    // A secondary main window as Spawn and Search open it: set up and maximized, no page yet.
    Form1* openMenuWindow();
    // This window became the primary main window: the mode can be changed from it.
    void BecomePrimary();

    void WebBrowser1_NewWindow2(platform::NewWindowRequest* request);
    void WebBrowser1_WindowClosing();
    void mnunone_Click();
    void mnunewwsystray_Click();
    void mnunewnormal_Click();
    void mnumaximized_Click();
    void mnuspawn_Click();
    void mnusearch_Click();

  private:
    bool newWindowModeSet(QAction* Form1::*item, QLatin1StringView value);
    void setNewWindowMode(QAction* item);
    // A secondary main window made for a page's request: placed, shown, handed back to the
    // engine, then set up.
    void answerWithNewWindow(platform::NewWindowRequest* request,
                             const std::function<void(Form1&)>& place);

    Form1& form_;
    OpenForms& forms_;
    SettingsStore& store_;
    platform::Desktop& desktop_;
};

}  // namespace quillane
