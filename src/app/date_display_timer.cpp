#include "app/date_display_timer.h"

#include <QAbstractEventDispatcher>

namespace quillane {

DateDisplayTimer::DateDisplayTimer(platform::WallClock& clock, QObject* parent)
    : QObject(parent), clock_(clock) {
    tick_.setSingleShot(true);
    tick_.setInterval(kInterval);
    connect(&tick_, &QTimer::timeout, this, &DateDisplayTimer::onTick);
}

DateDisplayTimer::~DateDisplayTimer() {
    setEnabled(false);
}

void DateDisplayTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (!enabled) {
        tick_.stop();
        midnight_.reset();
        disconnect(beforeWait_);
        disconnect(afterWake_);
        return;
    }
    tick_.start();
    // Whatever the handlers of an event did to the status area is looked at before the loop
    // waits again (and as it wakes, for loops that do not wait).
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        beforeWait_ = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                              &DateDisplayTimer::lookForChange);
        afterWake_ = connect(dispatcher, &QAbstractEventDispatcher::awake, this,
                             &DateDisplayTimer::lookForChange);
    }
}

void DateDisplayTimer::lookForChange() {
    if (enabled_ && !tick_.isActive() && changeTest_ && changeTest_()) {
        tick_.start();
    }
}

void DateDisplayTimer::onTick() {
    // The date the tick shows is today's at the earliest; a tick that already shows tomorrow's
    // is followed by one more that changes nothing.
    const QDate today = clock_.Now().date();
    emit timeout();
    if (enabled_) {
        midnight_ = clock_.SetAlarm(today.addDays(1).startOfDay(), [this] {
            if (enabled_ && !tick_.isActive()) {
                tick_.start();
            }
        });
    }
}

}  // namespace quillane
