/*
 * Swaps a view for a panel when the process behind its page ends, and back again when the next
 * load starts. onTerminated sets ended_, writes why_ and hides the view; onLoadStarted clears
 * ended_ and sets coming_back_; the first urlChanged or loadFinished after that clears
 * coming_back_ and emits pageBack once.
 */
#include "platform/webengine/page_process_watch.h"

#include <QApplication>
#include <QBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/webengine/page_ended_panel.h"

namespace quillane::platform {

PageProcessWatch::PageProcessWatch(QWebEngineView* view, QBoxLayout* layout, QObject* parent)
    : QObject(parent), view_(view), panel_(new PageEndedPanel(view->parentWidget())) {
    setObjectName(QStringLiteral("PageProcessWatch"));
    panel_->hide();
    // Placed just after the view with stretch 1, so it takes the view's room while the view is
    // hidden.
    layout->insertWidget(layout->indexOf(view) + 1, panel_, 1);
    QWebEnginePage* page = view->page();
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                onTerminated(int(status), exitCode);
            });
    connect(page, &QWebEnginePage::loadStarted, this, &PageProcessWatch::onLoadStarted);
    // Whichever of these two comes first after the end emits pageBack; the other finds
    // coming_back_ already cleared.
    connect(page, &QWebEnginePage::urlChanged, this, &PageProcessWatch::onDocument);
    connect(page, &QWebEnginePage::loadFinished, this, &PageProcessWatch::onDocument);
    connect(panel_, &PageEndedPanel::reloadRequested, this, &PageProcessWatch::reloadRequested);
}

void PageProcessWatch::onTerminated(int status, int exitCode) {
    // Cleared here, so only the one end that follows expectStop counts as the user's stop.
    if (std::exchange(stopExpected_, false)) {
        why_ = tr("You stopped this page because it was not responding.");
    } else {
        switch (QWebEnginePage::RenderProcessTerminationStatus(status)) {
            case QWebEnginePage::NormalTerminationStatus:
                why_ = tr("The page's process ended.");
                break;
            case QWebEnginePage::AbnormalTerminationStatus:
                why_ = tr("The page's process ended with an error (status %1).").arg(exitCode);
                break;
            case QWebEnginePage::CrashedTerminationStatus:
                why_ = tr("The page's process crashed.");
                break;
            case QWebEnginePage::KilledTerminationStatus:
                why_ =
                    tr("The page's process was ended from outside, for example by the "
                       "system when memory ran short.");
                break;
        }
    }
    ended_ = true;
    coming_back_ = false;
    // The keys go to the panel when they went to the page, which cannot take them now.
    const QWidget* focus = QApplication::focusWidget();
    // The focus may sit on a widget inside the view, not only on the view itself.
    const bool pageHadFocus = focus && (focus == view_ || view_->isAncestorOf(focus));
    view_->hide();
    panel_->showEnded(why_, view_->url(), pageHadFocus);
    emit pageEnded(why_);
}

void PageProcessWatch::onLoadStarted() {
    // A load that follows no end changes nothing.
    if (!std::exchange(ended_, false)) {
        return;
    }
    coming_back_ = true;
    const bool panelHadFocus = panel_->isAncestorOf(QApplication::focusWidget());
    panel_->hide();
    view_->show();
    if (panelHadFocus) {
        view_->setFocus(Qt::OtherFocusReason);
    }
}

void PageProcessWatch::onDocument() {
    if (std::exchange(coming_back_, false)) {
        emit pageBack();
    }
}

}  // namespace quillane::platform
