// New windows: the page's request for one (NewWindow2) answered by the stored mode, the New
// Window items that set the mode, and Spawn and Search.
#include "settings/new_windows.h"

#include <QAction>
#include <functional>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "settings/apply_window_settings.h"
#include "settings/form_values.h"
#include "settings/settings_store.h"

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

NewWindows::NewWindows(Form1& form, OpenForms& forms, SettingsStore& store,
                       platform::Desktop& desktop)
    : QObject(&form), form_(form), forms_(forms), store_(store), desktop_(desktop) {
    connect(form.WebBrowser1, &platform::BrowserControl::NewWindow2, this,
            &NewWindows::WebBrowser1_NewWindow2);
    connect(form.WebBrowser1, &platform::BrowserControl::WindowClosing, this,
            &NewWindows::WebBrowser1_WindowClosing);
    connect(form.mnunone, &QAction::triggered, this, &NewWindows::mnunone_Click);
    connect(form.mnunewwsystray, &QAction::triggered, this, &NewWindows::mnunewwsystray_Click);
    connect(form.mnunewnormal, &QAction::triggered, this, &NewWindows::mnunewnormal_Click);
    connect(form.mnumaximized, &QAction::triggered, this, &NewWindows::mnumaximized_Click);
    connect(form.mnuspawn, &QAction::triggered, this, &NewWindows::mnuspawn_Click);
    connect(form.mnusearch, &QAction::triggered, this, &NewWindows::mnusearch_Click);
}

// True when the stored mode, read into the primary main window's check mark, is set.
bool NewWindows::newWindowModeSet(QAction* Form1::*item, QLatin1StringView value) {
    QAction* checkMark = forms_.primaryOr(form_).*item;
    SetCheckedIfRead(checkMark, store_.ReadYesNo(value));
    return checkMark->isChecked();
}

void NewWindows::answerWithNewWindow(platform::NewWindowRequest* request,
                                     const std::function<void(Form1&)>& place) {
    if (request->forOtherProgram()) {
        return;  // left to the control, which asks the user before another program opens it
    }
    Form1* w = forms_.LoadMainWindow();
    if (!w) {
        return;
    }
    place(*w);
    w->show();
    w->WebBrowser1->RegisterAsBrowser(true);
    request->setNewWindow(w->WebBrowser1->Object());
    ApplyWindowSettings(*w, WindowKind::PopUp, forms_, store_, desktop_.Clock());
}

void NewWindows::WebBrowser1_NewWindow2(platform::NewWindowRequest* request) {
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
            const QSize screen = desktop_.ScreenSize();
            const QRectF place =
                NormalPopUpGeometry(form_.ToTwips(screen.width()), form_.ToTwips(screen.height()));
            w.resize(form_.ToPixels(place.width()), form_.ToPixels(place.height()));
            w.move(form_.ToPixels(place.left()), form_.ToPixels(place.top()));
            w.setWindowState(Qt::WindowNoState);
        });
    }
    if (newWindowModeSet(&Form1::mnumaximized, values::kNewWindowMaximized)) {
        answerWithNewWindow(request, [](Form1& w) { w.setWindowState(Qt::WindowMaximized); });
    }
    // With no mode set the request stays unanswered and the control sends the page elsewhere.
}

void NewWindows::setNewWindowMode(QAction* item) {
    // The item's check mark has already been inverted as it was chosen.
    SettingsStore& store = store_;
    const Mode* chosen = nullptr;
    for (const Mode& mode : kModes) {
        if (form_.*mode.item == item) {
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
            (form_.*mode.item)->setChecked(false);
            store.WriteYesNo(mode.value, false);
        }
    }
}

void NewWindows::mnunone_Click() {
    setNewWindowMode(form_.mnunone);
}
void NewWindows::mnunewwsystray_Click() {
    setNewWindowMode(form_.mnunewwsystray);
}
void NewWindows::mnunewnormal_Click() {
    setNewWindowMode(form_.mnunewnormal);
}
void NewWindows::mnumaximized_Click() {
    setNewWindowMode(form_.mnumaximized);
}

void NewWindows::BecomePrimary() {
    for (const Mode& mode : kModes) {
        (form_.*mode.item)->setEnabled(true);
    }
}

Form1* NewWindows::openMenuWindow() {
    Form1* w = forms_.LoadMainWindow();
    if (w) {
        ApplyWindowSettings(*w, WindowKind::MenuOpened, forms_, store_, desktop_.Clock());
        w->setWindowState(Qt::WindowMaximized);
        w->show();
    }
    return w;
}

void NewWindows::mnuspawn_Click() {
    if (Form1* w = openMenuWindow()) {
        w->WebBrowser1->GoHome();
    }
}

void NewWindows::mnusearch_Click() {
    if (Form1* w = openMenuWindow()) {
        w->WebBrowser1->GoSearch();
    }
}

void NewWindows::WebBrowser1_WindowClosing() {
    // A pop-up may close itself; the primary main window holds the program and stays.
    if (!form_.isPrimary()) {
        form_.close();
    }
}

}  // namespace quillane
