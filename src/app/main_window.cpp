/*
 * Builds and runs one browser window. The constructor creates the controls at designed twip
 * positions, then the menu bar, the address bar and browser wiring, the keyboard keys, the feature
 * objects that own the remaining handlers, and last the full-screen helper. Sizes pass through
 * ToPixels and ToTwips at the desktop's DPI. The event override carries the minimized or maximized
 * state across the native window replacement a page's surface causes, and takes the page out of
 * full screen when the window manager ends it. The client area's event filter refits the page and
 * the status labels, and closing runs the shutdown exactly once.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlatformSurfaceEvent>
#include <QProgressBar>
#include <QStringListModel>
#include <QTimer>

#include "app/address_combo.h"
#include "app/application.h"
#include "app/date_display_timer.h"
#include "app/full_screen.h"
#include "app/page_commands.h"
#include "favourites/my_sites_menu.h"
#include "favourites/quick_save.h"
#include "favourites/site_buttons.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "platform/twips.h"
#include "platform/wall_clock.h"
#include "settings/date_text.h"
#include "settings/new_windows.h"
#include "timer/countdown_controls.h"
#include "tools/tools_menu.h"

namespace quillane {

// Only an idle timer is started, because start() on an active QTimer restarts its interval.
void SetTimerEnabled(QTimer* timer, bool enabled) {
    if (enabled && !timer->isActive()) {
        timer->start();
    } else if (!enabled) {
        timer->stop();
    }
}

bool TimerEnabled(const QTimer* timer) {
    return timer->isActive();
}

// These overloads let the same calls serve the date timer and a plain QTimer.
void SetTimerEnabled(DateDisplayTimer* timer, bool enabled) {
    timer->setEnabled(enabled);
}

bool TimerEnabled(const DateDisplayTimer* timer) {
    return timer->isEnabled();
}

// The order matters: the menu, address bar, browser and key wiring connect to controls that must
// already exist, and the features made next take over handlers of those controls.
Form1::Form1(Application& app) : QMainWindow(nullptr), app_(app) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillane (version 2.0)"));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    client_->installEventFilter(this);
    createControls();
    createMenuBar();
    connectAddressBar();
    connectBrowserEvents();
    createKeyboardShortcuts();
    createFeatures();
    fullScreen_ = new FullScreen(*this);
    // At 96 DPI (15 twips a pixel) this places the window at 11 by 35 pixels with a size of 787 by
    // 406.
    move(ToPixels(165), ToPixels(525));
    resize(ToPixels(11805), ToPixels(6090));
}

Form1::~Form1() {
    Timer1->setEnabled(false);
    // Closing the native window moves the focus out of the address bar after this window's own
    // part is gone.
    static_cast<AddressCombo*>(Combo1)->forgetWindow();
}

// Only NewWindows and CountdownControls are kept, because BecomePrimary and countdownControls()
// reach them later. ToolsMenu receives a callable, so it asks for the My Info path each time
// rather than once.
void Form1::createFeatures() {
    SettingsStore& store = app_.store();
    platform::Desktop& desktop = app_.desktop();
    new PageCommands(*this, app_, store, desktop);
    newWindows_ = new NewWindows(*this, app_, store, desktop);
    new MySitesMenu(*this, app_, desktop);
    new QuickSave(*this, app_, store, desktop);
    new SiteButtons(*this, store);
    new ToolsMenu(*this, app_, store, desktop, [this] { return app_.myInfoFilePath(); });
    countdownControls_ =
        new CountdownControls(*this, app_, store, desktop, app_.countdown(), app_.adminPassword());
}

void Form1::BecomePrimary() {
    newWindows_->BecomePrimary();
}

// The DPI is read on every call, so each conversion uses the screen's current value.
int Form1::ToPixels(double twips) const {
    return TwipsToPixels(twips, app_.desktop().ScreenDpi());
}

double Form1::ToTwips(int pixels) const {
    return PixelsToTwips(pixels, app_.desktop().ScreenDpi());
}

bool Form1::isPrimary() const {
    return app_.primary() == this;
}

// When both bits are set, minimized wins over maximized; any other state is set first and then
// shown.
void Form1::ShowInState(Qt::WindowStates state) {
    if (state & Qt::WindowMinimized) {
        showMinimized();
    } else if (state & Qt::WindowMaximized) {
        showMaximized();
    } else {
        setWindowState(state);
        show();
    }
}

// Falls back to this window when the application reports no primary one.
Form1& Form1::primaryWindow() {
    Form1* primary = app_.primary();
    return primary ? *primary : *this;
}

void Form1::placeDesigned(QWidget* control, double left, double top, double width, double height) {
    control->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

void Form1::createControls() {
    const auto named = [](QWidget* w, const QString& name, const QString& label) {
        w->setObjectName(name);
        w->setAccessibleName(label);
    };

    WebBrowser1 = app_.CreateBrowserControl(client_);
    named(WebBrowser1, QStringLiteral("WebBrowser1"), tr("Page"));
    placeDesigned(WebBrowser1, 120, 600, 9975, 5415);

    Combo1 = new AddressCombo(this, client_);
    named(Combo1, QStringLiteral("Combo1"), tr("Address"));
    // The model is parented to Combo1, so it is deleted with the combo.
    addressList = new QStringListModel(Combo1);
    Combo1->setModel(addressList);
    Combo1->setMaxVisibleItems(20);
    // A history of 100,000 addresses must not be measured or laid out item by item.
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // If the view is not a QListView, the cast yields null and the uniform-size hint is skipped.
    if (auto* view = qobject_cast<QListView*>(Combo1->view())) {
        view->setUniformItemSizes(true);
    }
    placeDesigned(Combo1, 120, 120, 6975, 315);

    // Image5 to Image9 sit in one row at these lefts; the first is 360 twips wide, the others 345.
    QLabel** images[] = {&Image5, &Image6, &Image7, &Image8, &Image9};
    const double lefts[] = {7320, 7800, 8280, 8760, 9240};
    for (int i = 0; i < 5; ++i) {
        auto* image = new QLabel(client_);
        named(image, QStringLiteral("Image%1").arg(i + 5), tr("Site button %1").arg(i + 1));
        image->setFrameShape(QFrame::Box);
        placeDesigned(image, lefts[i], 120, i == 0 ? 360 : 345, 330);
        *images[i] = image;
    }

    ProgressBar1 = new QProgressBar(client_);
    named(ProgressBar1, QStringLiteral("ProgressBar1"), tr("Progress"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    placeDesigned(ProgressBar1, 9840, 240, 2055, 255);

    Label2 = new QLabel(client_);
    named(Label2, QStringLiteral("Label2"), tr("Status"));
    placeDesigned(Label2, 9960, 0, 1815, 255);
    Label1 = new QLabel(client_);
    named(Label1, QStringLiteral("Label1"), tr("Countdown"));
    placeDesigned(Label1, 10080, 0, 1695, 255);

    // The accessible name of each text box is its object name; Text5, Text1 and Text2 start
    // hidden.
    const auto textBox = [&](const QString& name, double left, double top, bool visible) {
        auto* box = new QLineEdit(client_);
        named(box, name, name);
        placeDesigned(box, left, top, 255, 285);
        box->setVisible(visible);
        return box;
    };
    Text3 = textBox(QStringLiteral("Text3"), 6960, 0, true);
    Text4 = textBox(QStringLiteral("Text4"), 6960, 240, true);
    Text5 = textBox(QStringLiteral("Text5"), 6720, 360, false);
    Text1 = textBox(QStringLiteral("Text1"), 9720, 0, false);
    Text2 = textBox(QStringLiteral("Text2"), 9720, 0, false);

    List1 = new QListWidget(client_);
    named(List1, QStringLiteral("List1"), QStringLiteral("List1"));
    List1->setSortingEnabled(true);
    placeDesigned(List1, 10560, 0, 375, 255);
    List1->hide();

    Timer1 = new DateDisplayTimer(app_.desktop().Clock(), this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &DateDisplayTimer::timeout, this, &Form1::on_Timer1_Timer);
    // A tick changes something only when the countdown runs or is shown, or the status label is
    // hidden or shows anything but the date (which changes at midnight, when it ticks anyway).
    Timer1->setChangeTest([this] {
        // Timer3 is read from the primary window, because the countdown runs there for every
        // window.
        return TimerEnabled(primaryWindow().Timer3) || !Label1->isHidden() || Label2->isHidden() ||
               Label2->text() != shownDate_;
    });
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    // Just under a second, so the countdown skips no second.
    Timer3->setInterval(970);
}

bool Form1::event(QEvent* event) {
    // The page's first drawing surface makes the toolkit replace the window's native window,
    // which comes up in the normal state, and says so a moment later: the window manager is
    // told the state the window had again, also when the news of the normal one comes after.
    if (event->type() == QEvent::PlatformSurface) {
        const auto type = static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType();
        if (type == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
            // The state is recorded when the old surface goes and used once, at the next surface
            // event.
            stateAcrossNewSurface_ = windowState();
        } else if (stateAcrossNewSurface_) {
            // Clearing before use keeps a later surface event from restoring the state a second
            // time.
            const Qt::WindowStates state = *std::exchange(stateAcrossNewSurface_, std::nullopt);
            if (state & (Qt::WindowMinimized | Qt::WindowMaximized)) {
                restoringState_ = state;
                // Only minimized or maximized are worth telling again; a normal window comes up
                // normal anyway.
                restoreStateSoon(state);
                // Later changes are the user's own.
                QTimer::singleShot(1000, this, [this] { restoringState_.reset(); });
            }
        }
    } else if (event->type() == QEvent::WindowStateChange && restoringState_ &&
               !(windowState() & *restoringState_)) {
        // For one second, the first state change that drops the restored bit (for example
        // maximized turning normal) is undone once, and the guard is cleared so it cannot repeat.
        restoreStateSoon(*std::exchange(restoringState_, std::nullopt));
    } else if (event->type() == QEvent::WindowStateChange && fullScreen_ && fullScreen_->active() &&
               (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowFullScreen) &&
               !(windowState() & Qt::WindowFullScreen)) {
        // The window manager took full screen away: the page gives the window back too.
        WebBrowser1->ExitFullScreen();
    }
    // Every event still reaches QMainWindow, including those handled above.
    return QMainWindow::event(event);
}

void Form1::restoreStateSoon(Qt::WindowStates state) {
    // The zero-delay shot runs after the current event has finished; a window hidden in the
    // meantime is left alone.
    QTimer::singleShot(0, this, [this, state] {
        if (isVisible()) {
            ShowInState(state);
        }
    });
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        Form_Resize();
    }
    // A label's text changed (its size hint with it): the status labels fit it again.
    if (watched == client_ &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)) {
        FitStatusLabels();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::FitStatusLabels() {
    // The status labels grow to their text, leftwards from their designed right edge.
    const std::pair<QLabel*, double> labels[] = {{Label1, 1695}, {Label2, 1815}};
    const int right = ToPixels(11775);
    for (const auto& [label, designedWidth] : labels) {
        // For example, at 96 DPI Label1's 1695 twips make 113 pixels; a text needing 150 pixels
        // makes it 150 wide, with its left at 785 minus 150, so 635.
        const int width = std::max(ToPixels(designedWidth), label->sizeHint().width());
        if (label->width() != width) {
            label->setGeometry(right - width, label->y(), width, label->height());
        }
    }
}

void Form1::Form_Resize() {
    // In full screen the page fills the whole client area and the notice is centred again on the
    // new width.
    if (fullScreen_ && fullScreen_->active()) {
        WebBrowser1->setGeometry(client_->rect());
        fullScreen_->placeNotice();
        return;
    }
    // Only the page follows the window; each size that would come out negative is left alone.
    const double width = ToTwips(client_->width()) - 100;
    const double height = ToTwips(client_->height()) - 700;
    QSize size = WebBrowser1->size();
    if (width >= 0) {
        size.setWidth(ToPixels(width));
    }
    if (height >= 0) {
        size.setHeight(ToPixels(height));
    }
    // The page's top-left corner always stays at its designed 120, 600 twips.
    WebBrowser1->setGeometry(ToPixels(120), ToPixels(600), size.width(), size.height());
}

void Form1::on_Timer1_Timer() {
    // The date display: it stops the countdown while it runs.
    SetTimerEnabled(primaryWindow().Timer3, false);
    Label1->hide();
    Label2->show();
    // Kept so that the change test can tell whether Label2 still shows this date.
    shownDate_ = DateText(app_.desktop().Clock().Now().date());
    Label2->setText(shownDate_);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Nothing cancels a close.
    event->accept();
    // A second close event finds unloaded_ set, so the shutdown, the signal and the application's
    // notice each run only once.
    if (!unloaded_) {
        unloaded_ = true;
        Form_Unload();
        emit unloaded(this);
        app_.mainWindowUnloaded(this);
    }
}

}  // namespace quillane
