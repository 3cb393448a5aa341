#pragma once

#include <QString>

#include <functional>

#include "platform/instance/start_request.h"

namespace quillane::platform {

// The one copy of the program that runs for a user, and its end.
class RunningCopy {
  public:
    virtual ~RunningCopy() = default;

    // False when another copy of the program already runs for this user.
    virtual bool AcquireSingleInstance() = 0;
    // From a second start: hands the copy that runs what this start was asked to open (nothing:
    // its window comes to the front). False when no copy took it.
    virtual bool ActivateRunningInstance(const StartRequest& request) = 0;
    // Why AcquireSingleInstance failed when it was not for a copy that runs, as the end of a
    // sentence that begins "Quillane cannot start: "; "" otherwise.
    virtual QString SingleInstanceProblem() const { return QString(); }
    // What this copy does with a later start's request.
    virtual void SetActivationHandler(std::function<void(const StartRequest&)> handler) = 0;

    // Exits the process (after every window has gone).
    virtual void EndProcess() = 0;
};

}  // namespace quillane::platform
