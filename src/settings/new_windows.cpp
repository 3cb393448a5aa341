// New windows: the page's request for one (NewWindow2) answered by the stored mode, the New
// Window items that set the mode, and Spawn and Search.
#include "settings/new_windows.h"

#include <QAction>
#include <functional>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "settings/apply_window_settings.h"
#include "settings/form_values.h"

namespace quillane {
namespace {

struct Mode {
    QAction* Form1::*item;
    QLatin1StringView value;
};
// The four modes in the order they are read and written.
constexpr Mode kModes[] = {{&Form1::mnunone, values::kNewWindowNone},
                           {&Form1::mnunewwsystray, values::kNewWindowMinimized},
                           {&Form1::mnunewnormal, values::kNewWindowNormal},
                           {&Form1::mnumaximized, values::kNewWindowMaximized}};

}  // namespace

void Form1::connectNewWindows() {
    connect(WebBrowser1, &platform::BrowserControl::NewWindow2, this,
            &Form1::on_WebBrowser1_NewWindow2);
    connect(WebBrowser1, &platform::BrowserControl::WindowClosing, this,
            &Form1::on_WebBrowser1_WindowClosing);
    connect(mnunone, &QAction::triggered, this, &Form1::on_mnunone_Click);
    connect(mnunewwsystray, &QAction::triggered, this, &Form1::on_mnunewwsystray_Click);
    connect(mnunewnormal, &QAction::triggered, this, &Form1::on_mnunewnormal_Click);
    connect(mnumaximized, &QAction::triggered, this, &Form1::on_mnumaximized_Click);
    connect(mnuspawn, &QAction::triggered, this, &Form1::on_mnuspawn_Click);
    connect(mnusearch, &QAction::triggered, this, &Form1::on_mnusearch_Click);
}

// True when the stored mode, read into the primary main window's check mark, is set.
bool Form1::newWindowModeSet(QAction* Form1::*item, QLatin1StringView value) {
    QAction* checkMark = primaryWindow().*item;
    SetCheckedIfRead(checkMark, app_.store().ReadYesNo(value));
    return checkMark->isChecked();
}

void Form1::answerWithNewWindow(platform::NewWindowRequest* request,
                                const std::function<void(Form1&)>& place) {
    if (request->forOtherProgram()) {
        return;  // left to the control, which asks the user before another program opens it
    }
    Form1* w = app_.LoadMainWindow();
    if (!w) {
        return;
    }
    place(*w);
    w->show();
    w->WebBrowser1->RegisterAsBrowser(true);
    request->setNewWindow(w->WebBrowser1->Object());
    ApplyWindowSettings(*w, WindowKind::PopUp);
}

void Form1::on_WebBrowser1_NewWindow2(platform::NewWindowRequest* request) {
    // The page's source, which the user asked for, opens whatever the mode.
    if (request->pageSource()) {
        if (Form1* w = openMenuWindow()) {
            w->WebBrowser1->RegisterAsBrowser(true);
            request->setNewWindow(w->WebBrowser1->Object());
        }
        return;
    }
    // None: the request is refused; the modes after it are read all the same.
    if (newWindowModeSet(&Form1::mnunone, values::kNewWindowNone)) {
        request->cancel = true;
    }
    if (newWindowModeSet(&Form1::mnunewwsystray, values::kNewWindowMinimized)) {
        answerWithNewWindow(request, [](Form1& w) { w.setWindowState(Qt::WindowMinimized); });
    }
    if (newWindowModeSet(&Form1::mnunewnormal, values::kNewWindowNormal)) {
        answerWithNewWindow(request, [this](Form1& w) {
            const QSize screen = app_.desktop().ScreenSize();
            const QRectF place =
                NormalPopUpGeometry(ToTwips(screen.width()), ToTwips(screen.height()));
            w.resize(ToPixels(place.width()), ToPixels(place.height()));
            w.move(ToPixels(place.left()), ToPixels(place.top()));
            w.setWindowState(Qt::WindowNoState);
        });
    }
    if (newWindowModeSet(&Form1::mnumaximized, values::kNewWindowMaximized)) {
        answerWithNewWindow(request, [](Form1& w) { w.setWindowState(Qt::WindowMaximized); });
    }
    // With no mode set the request stays unanswered and the control sends the page elsewhere.
}

void Form1::setNewWindowMode(QAction* item) {
    // The item's check mark has already been inverted as it was chosen.
    SettingsStore& store = app_.store();
    const Mode* chosen = nullptr;
    for (const Mode& mode : kModes) {
        if (this->*mode.item == item) {
            chosen = &mode;
        }
    }
    if (!chosen) {
        return;
    }
    store.WriteYesNo(chosen->value, item->isChecked());
    if (!item->isChecked()) {
        return;  // no mode is set now
    }
    for (const Mode& mode : kModes) {
        if (&mode != chosen) {
            (this->*mode.item)->setChecked(false);
            store.WriteYesNo(mode.value, false);
        }
    }
}

void Form1::on_mnunone_Click() {
    setNewWindowMode(mnunone);
}
void Form1::on_mnunewwsystray_Click() {
    setNewWindowMode(mnunewwsystray);
}
void Form1::on_mnunewnormal_Click() {
    setNewWindowMode(mnunewnormal);
}
void Form1::on_mnumaximized_Click() {
    setNewWindowMode(mnumaximized);
}

void Form1::BecomePrimary() {
    for (const Mode& mode : kModes) {
        (this->*mode.item)->setEnabled(true);
    }
}

Form1* Form1::openMenuWindow() {
    Form1* w = app_.LoadMainWindow();
    if (w) {
        ApplyWindowSettings(*w, WindowKind::MenuOpened);
        w->setWindowState(Qt::WindowMaximized);
        w->show();
    }
    return w;
}

void Form1::on_mnuspawn_Click() {
    if (Form1* w = openMenuWindow()) {
        w->WebBrowser1->GoHome();
    }
}

void Form1::on_mnusearch_Click() {
    if (Form1* w = openMenuWindow()) {
        w->WebBrowser1->GoSearch();
    }
}

void Form1::on_WebBrowser1_WindowClosing() {
    // A pop-up may close itself; the primary main window holds the program and stays.
    if (!isPrimary()) {
        close();
    }
}

}  // namespace quillane
