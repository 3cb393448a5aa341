#pragma once

#include "platform/wall_clock.h"

namespace quillane::platform {

// The system's real-time clock. Alarms are timers on that clock (not on the time since boot, which
// stands still while the machine sleeps), told when the clock is set.
class LinuxWallClock : public WallClock {
  public:
    QDateTime Now() const override;
    std::unique_ptr<Alarm> SetAlarm(const QDateTime& when, std::function<void()> ring) override;
};

}  // namespace quillane::platform
