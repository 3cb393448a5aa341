#include "platform/linux/linux_wall_clock.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace quillane::platform {
namespace {

// A timer file of the real-time clock: readable once the time has come, and (with
// TFD_TIMER_CANCEL_ON_SET) as soon as anyone sets the clock.
class TimerFileAlarm : public WallClock::Alarm {
  public:
    TimerFileAlarm(const QDateTime& when, std::function<void()> ring) : ring_(std::move(ring)) {
        fd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ >= 0) {
            const qint64 ms = std::max<qint64>(when.toMSecsSinceEpoch(), 1);
            itimerspec due{};
            due.it_value.tv_sec = static_cast<time_t>(ms / 1000);
            due.it_value.tv_nsec = static_cast<long>(ms % 1000) * 1000000;
            if (::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &due,
                                  nullptr) == 0) {
                notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
                QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                                 [this] { rang(); });
                return;
            }
        }
        // No timer file: a timer by the time since boot, which is late only after a sleep.
        fallback_.setSingleShot(true);
        fallback_.setTimerType(Qt::VeryCoarseTimer);
        QObject::connect(
            &fallback_, &QTimer::timeout, &fallback_, [this] { ring_(); }, Qt::QueuedConnection);
        fallback_.start(static_cast<int>(std::clamp<qint64>(
            QDateTime::currentDateTime().msecsTo(when), 0, std::numeric_limits<int>::max())));
    }

    ~TimerFileAlarm() override {
        notifier_.reset();
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

  private:
    void rang() {
        quint64 expirations = 0;
        const ssize_t n = ::read(fd_, &expirations, sizeof expirations);
        if (n < 0 && errno == EAGAIN) {
            return;  // not yet
        }
        // Rung once (the time came, or the clock was set: ECANCELED): the owner sets a new one.
        // Called from the event loop, so that the owner may drop this alarm as it is rung.
        notifier_->setEnabled(false);
        QMetaObject::invokeMethod(
            notifier_.get(), [this] { ring_(); }, Qt::QueuedConnection);
    }

    std::function<void()> ring_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer fallback_;
};

}  // namespace

QDateTime LinuxWallClock::Now() const {
    return QDateTime::currentDateTime();
}

std::unique_ptr<WallClock::Alarm> LinuxWallClock::SetAlarm(const QDateTime& when,
                                                           std::function<void()> ring) {
    return std::make_unique<TimerFileAlarm>(when, std::move(ring));
}

}  // namespace quillane::platform
