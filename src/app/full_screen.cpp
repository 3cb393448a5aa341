/*
 * Puts a main window into full screen when its browser control asks, and undoes it when asked to
 * leave. On entering, it records the window state, the normal geometry and the controls it hides,
 * then raises the browser and shows a notice for four seconds. On leaving, it restores all of
 * these. Escape is enabled only while in full screen and only asks the browser to exit. The
 * browser's answering request then leads to leave().
 */
#include "app/full_screen.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

#include "app/main_window.h"
#include "platform/browser_control.h"

namespace quillane {
namespace {

constexpr int kNoticeMs = 4000;

}  // namespace

FullScreen::FullScreen(Form1& window) : QObject(&window), w_(window) {
    setObjectName(QStringLiteral("fullScreen"));
    // Escape belongs to the user while the page fills the screen: the page cannot keep it.
    escape_ = new QAction(&w_);
    escape_->setObjectName(QStringLiteral("keyLeaveFullScreen"));
    escape_->setShortcut(QKeySequence(Qt::Key_Escape));
    escape_->setEnabled(false);
    w_.addAction(escape_);
    connect(escape_, &QAction::triggered, this, [this] { w_.WebBrowser1->ExitFullScreen(); });
    connect(w_.WebBrowser1, &platform::BrowserControl::FullScreenRequested, this,
            &FullScreen::on_WebBrowser1_FullScreenRequested);
}

void FullScreen::on_WebBrowser1_FullScreenRequested(bool on, const QString& origin) {
    // Requests that match the current state are ignored, so a second "on" cannot replace the saved
    // state with the full-screen one.
    if (on && !active()) {
        enter(origin);
    } else if (!on && active()) {
        leave();
    }
}

void FullScreen::enter(const QString& origin) {
    Saved saved{w_.windowState(), w_.normalGeometry(), {}};
    QWidget* client = w_.centralWidget();
    // Only controls visible within the client area are hidden and recorded, so one already hidden
    // stays hidden after leaving.
    for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != w_.WebBrowser1 && control->isVisibleTo(client)) {
            saved.hidden << control;
            control->hide();
        }
    }
    if (QWidget* menu = w_.menuWidget(); menu && menu->isVisibleTo(&w_)) {
        saved.hidden << menu;
        menu->hide();
    }
    saved_ = std::move(saved);
    // Over whatever the status area's timers show again meanwhile.
    w_.WebBrowser1->raise();
    escape_->setEnabled(true);
    // The minimized flag is cleared so the window actually appears.
    w_.setWindowState((w_.windowState() & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
    w_.show();
    w_.Form_Resize();

    // The label and its timer are made together on first entry and reused afterwards.
    if (!notice_) {
        notice_ = new QLabel(&w_);
        notice_->setObjectName(QStringLiteral("fullScreenNotice"));
        notice_->setAlignment(Qt::AlignCenter);
        notice_->setMargin(12);
        notice_->setStyleSheet(QStringLiteral(
            "QLabel { background: rgba(32, 32, 32, 220); color: white; border-radius: 6px; }"));
        noticeTimer_ = new QTimer(this);
        noticeTimer_->setSingleShot(true);
        connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
    }
    notice_->setText(
        origin.isEmpty()
            ? tr("This page is shown full screen. Press Escape to leave full screen.")
            : tr("%1 is shown full screen. Press Escape to leave full screen.").arg(origin));
    notice_->adjustSize();
    placeNotice();
    notice_->show();
    notice_->raise();
    noticeTimer_->start(kNoticeMs);
}

void FullScreen::placeNotice() {
    if (notice_) {
        // The notice is centred horizontally, 24 px from the top: a 1000 px window with a 400 px
        // notice puts it at x 300.
        notice_->move((w_.width() - notice_->width()) / 2, 24);
    }
}

void FullScreen::leave() {
    // Clearing saved_ first ends the active state; the dereference relies on leave() being reached
    // only while active, as the request handler checks.
    const Saved saved = *std::exchange(saved_, std::nullopt);
    escape_->setEnabled(false);
    if (notice_) {
        noticeTimer_->stop();
        notice_->hide();
    }
    w_.setWindowState(saved.state);
    // Geometry is restored only for a plain window; a maximized or minimized one gets its size
    // from the state.
    if (!(saved.state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        w_.setGeometry(saved.normalGeometry);
    }
    w_.WebBrowser1->lower();
    // A control deleted while in full screen has a null pointer and is skipped.
    for (const QPointer<QWidget>& control : saved.hidden) {
        if (control) {
            control->show();
        }
    }
    w_.Form_Resize();
}

}  // namespace quillane
