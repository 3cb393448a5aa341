#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/wall_clock.h"

namespace quillane {

// `Timer1` of a main window, the date display's timer (interval 10 ms). Started, it ticks once
// an interval later, and then only when a tick would change something: when the date changes
// (midnight by the wall clock, also after a sleep through it, or the clock set), and when
// something else has taken the status area. The latter is looked at each time the event loop
// turns (see setChangeTest), so it is undone within one interval, as by a timer that ticks
// every interval, without waking the process while nothing changes.
class DateDisplayTimer : public QObject {
    Q_OBJECT
  public:
    DateDisplayTimer(platform::WallClock& clock, QObject* parent);
    ~DateDisplayTimer() override;

    static constexpr int kInterval = 10;
    int interval() const { return kInterval; }
    // Started, a running timer goes on as it was; stopped, it ticks no more.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A tick is due within the interval.
    bool tickPending() const { return tick_.isActive(); }

    // True when a tick would change what the display shows; asked between events while the
    // timer runs, so it must be cheap.
    void setChangeTest(std::function<bool()> test) { changeTest_ = std::move(test); }

  signals:
    void timeout();

  private:
    void onTick();
    void lookForChange();

    platform::WallClock& clock_;
    QTimer tick_;
    std::unique_ptr<platform::WallClock::Alarm> midnight_;
    std::function<bool()> changeTest_;
    QMetaObject::Connection beforeWait_, afterWake_;
    bool enabled_ = false;
};

}  // namespace quillane
