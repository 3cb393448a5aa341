#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

namespace quillane::platform {

// The time of day as the user's clock shows it, and alarms set by it.
class WallClock {
  public:
    // An alarm stays set while this object lives.
    class Alarm {
      public:
        virtual ~Alarm() = default;
    };

    virtual ~WallClock() = default;

    virtual QDateTime Now() const = 0;
    // Calls `ring` from the event loop once `when` has come by the wall clock: also when the
    // machine slept through it, and also earlier, whenever the clock is set (the owner looks at
    // the time again and sets a new alarm).
    virtual std::unique_ptr<Alarm> SetAlarm(const QDateTime& when, std::function<void()> ring) = 0;
};

}  // namespace quillane::platform
