#pragma once

#include <QList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/wall_clock.h"

namespace quillane::test {

// A clock the test moves: the real time until it is moved. Alarms ring from the event loop, as
// the real ones do: those due when time passes, every one when the clock is set.
class FakeWallClock : public platform::WallClock {
  public:
    QDateTime Now() const override;
    std::unique_ptr<Alarm> SetAlarm(const QDateTime& when, std::function<void()> ring) override;

    // Time goes on to `to`: the alarms due by then ring.
    void PassTo(const QDateTime& to);
    // The clock is set to `to`, as the user or the time service does: every alarm rings.
    void Set(const QDateTime& to);
    // The times the alarms are set for, earliest first.
    QList<QDateTime> alarms() const;

  private:
    struct Entry {
        QDateTime when;
        std::function<void()> ring;
    };
    class FakeAlarm;
    void ringWhere(const std::function<bool(const Entry&)>& due);

    std::optional<QDateTime> now_;
    std::vector<std::weak_ptr<Entry>> entries_;
};

}  // namespace quillane::test
