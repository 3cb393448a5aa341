#pragma once

#include "platform/desktop/dialogs.h"
#include "platform/desktop/places.h"
#include "platform/desktop/programs.h"
#include "platform/desktop/running_copy.h"
#include "platform/desktop/session_services.h"

namespace quillane::platform {

// Everything the program asks of the operating system's desktop, so that every window can run
// against a fake in tests. A part of the program that needs one concern takes that interface
// alone.
class Desktop : public Dialogs,
                public Programs,
                public Places,
                public RunningCopy,
                public SessionServices {
  public:
    // The Volume and Notification types of the interfaces, by their short names.
    using Places::Volume;
    using SessionServices::Notification;
};

}  // namespace quillane::platform
