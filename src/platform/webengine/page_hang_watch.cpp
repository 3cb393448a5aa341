#include "platform/webengine/page_hang_watch.h"

#include <signal.h>

#include <QApplication>
#include <QBoxLayout>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "platform/webengine/not_responding_bar.h"
#include "platform/webengine/page_ended_panel.h"
#include "platform/webengine/page_process_watch.h"

namespace quillane::platform {
namespace {

// How long after a click or a key the page is watched when no load follows: long enough for
// the question to come after the page's handler of that input.
constexpr int kWatchAfterActionMs = 1500;
// The pause between one answer and the next question.
constexpr int kAskEveryMs = 250;

}  // namespace

bool EndPageProcess(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0;
}

PageHangWatch::PageHangWatch(QWebEngineView* view, QBoxLayout* layout,
                             PageProcessWatch& processWatch, QObject* parent)
    : QObject(parent),
      view_(view),
      processWatch_(processWatch),
      bar_(new NotRespondingBar(view->parentWidget())) {
    setObjectName(QStringLiteral("PageHangWatch"));
    layout->insertWidget(layout->indexOf(view), bar_);
    ticks_.setInterval(kAskEveryMs);
    connect(&ticks_, &QTimer::timeout, this, &PageHangWatch::check);
    QWebEnginePage* page = view->page();
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        loading_ = true;
        documentChanged();
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this] {
        loading_ = false;
        documentChanged();
    });
    connect(page, &QWebEnginePage::urlChanged, this, &PageHangWatch::documentChanged);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &PageHangWatch::stopWatching);
    connect(bar_, &NotRespondingBar::waitChosen, this, &PageHangWatch::waitChosen);
    connect(bar_, &NotRespondingBar::stopChosen, this, &PageHangWatch::stopChosen);
}

void PageHangWatch::userWaits() {
    if (processWatch_.ended()) {
        return;  // nothing to wait on until a load starts again
    }
    waiting_ = true;
    sinceAction_.start();
    if (!asking_) {
        ask();
    }
    // Keys come faster than the ticks: a running tick is not put off by each of them.
    if (!ticks_.isActive()) {
        ticks_.start();
    }
}

void PageHangWatch::ask() {
    asking_ = true;
    sinceAsked_.start();
    const quint64 question = ++question_;
    QPointer<PageHangWatch> self(this);
    // Answered by the page's process once its main thread is free; a script that never ends
    // keeps it from answering. An answer that comes without the value is the engine giving up
    // on a document that went away, not the page answering.
    view_->page()->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld,
                                 [self, question](const QVariant& value) {
                                     if (self && value.toInt() == 1) {
                                         self->answered(question);
                                     }
                                 });
}

void PageHangWatch::answered(quint64 question) {
    if (question != question_) {
        return;
    }
    asking_ = false;
    bar_->hide();  // the page answers again
    if (!waiting_) {
        return;
    }
    // The user's wait is over once the page answered after the input was handled and its load,
    // if any, has ended.
    if (!loading_ && sinceAction_.elapsed() >= kWatchAfterActionMs) {
        stopWatching();
    }
}

void PageHangWatch::check() {
    if (!waiting_) {
        ticks_.stop();
        return;
    }
    if (!asking_) {
        ask();
        return;
    }
    // A dialog that waits for the user (the page's own alert or print, a file to choose) holds
    // the page's process too: the page is waiting, not stuck.
    if (QApplication::activeModalWidget()) {
        sinceAsked_.restart();
        return;
    }
    if (sinceAsked_.elapsed() >= kNotAnsweringMs && bar_->isHidden()) {
        const QWidget* focus = QApplication::focusWidget();
        bar_->showFor(focus && (focus == view_ || view_->isAncestorOf(focus)));
    }
}

void PageHangWatch::documentChanged() {
    // A question asked of a document that went away may never be answered: the new one is
    // asked afresh.
    if (asking_) {
        ask();
    }
}

void PageHangWatch::stopWatching() {
    waiting_ = false;
    asking_ = false;
    ++question_;
    ticks_.stop();
    bar_->hide();
}

void PageHangWatch::waitChosen() {
    // The page is left be; the bar comes again only when the user waits on the page anew.
    const bool barHadFocus = bar_->isAncestorOf(QApplication::focusWidget());
    stopWatching();
    if (barHadFocus) {
        view_->setFocus(Qt::OtherFocusReason);
    }
}

void PageHangWatch::stopChosen() {
    // The keys go where they went before the bar: to the page, which gives way to its panel.
    if (bar_->isAncestorOf(QApplication::focusWidget())) {
        view_->setFocus(Qt::OtherFocusReason);
    }
    stopWatching();
    // The page's window says why it ended once the engine has seen the process go.
    if (EndPageProcess(view_->page()->renderProcessPid())) {
        processWatch_.expectStop();
    }
}

}  // namespace quillane::platform
