/*
 * Stands in for the wall clock in tests: Now gives the time the test last moved it to, or the real
 * time before any move. SetAlarm hands back a FakeAlarm holding the only lasting strong reference
 * to the alarm's Entry, while entries_ keeps weak ones, so dropping the alarm cancels it. PassTo
 * and Set move the clock and post a zero-delay event-loop call for each live matching entry, and
 * that call rings it at most once.
 */
#include "fakes/fake_wall_clock.h"

#include <QTimer>
#include <algorithm>

namespace quillane::test {

class FakeWallClock::FakeAlarm : public Alarm {
  public:
    explicit FakeAlarm(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}

  private:
    std::shared_ptr<Entry> entry_;
};

QDateTime FakeWallClock::Now() const {
    return now_.value_or(QDateTime::currentDateTime());
}

std::unique_ptr<platform::WallClock::Alarm> FakeWallClock::SetAlarm(const QDateTime& when,
                                                                    std::function<void()> ring) {
    auto entry = std::make_shared<Entry>(Entry{when, std::move(ring)});
    // Expired weak pointers are pruned here, so the list grows only with alarms still held by
    // their owners.
    std::erase_if(entries_, [](const std::weak_ptr<Entry>& e) { return e.expired(); });
    entries_.push_back(entry);
    return std::make_unique<FakeAlarm>(std::move(entry));
}

void FakeWallClock::PassTo(const QDateTime& to) {
    now_ = to;
    ringWhere([&](const Entry& e) { return e.when <= to; });
}

void FakeWallClock::Set(const QDateTime& to) {
    now_ = to;
    ringWhere([](const Entry&) { return true; });
}

void FakeWallClock::ringWhere(const std::function<bool(const Entry&)>& due) {
    for (const std::weak_ptr<Entry>& weak : entries_) {
        const std::shared_ptr<Entry> entry = weak.lock();
        // The lock keeps the entry alive only for this check; the posted call captures just the
        // weak pointer, so an alarm destroyed before the event loop runs never rings.
        if (entry && due(*entry)) {
            // Rung once, from the event loop, unless the alarm is gone by then.
            QTimer::singleShot(0, [weak] {
                if (const std::shared_ptr<Entry> live = weak.lock(); live && live->ring) {
                    // exchange empties ring before calling it, so a second posting of the same
                    // entry (PassTo then Set before the loop runs) does not ring twice, and
                    // alarms() stops listing it.
                    std::exchange(live->ring, nullptr)();
                }
            });
        }
    }
}

QList<QDateTime> FakeWallClock::alarms() const {
    QList<QDateTime> times;
    for (const std::weak_ptr<Entry>& weak : entries_) {
        if (const std::shared_ptr<Entry> entry = weak.lock(); entry && entry->ring) {
            times << entry->when;
        }
    }
    std::sort(times.begin(), times.end());
    return times;
}

}  // namespace quillane::test
