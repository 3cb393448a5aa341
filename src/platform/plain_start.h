#pragma once

#include <string>

namespace quillane::platform {

// What the program's first moments need before any library of the toolkit is loaded: plain
// system calls only, so that the program that takes a start from the desktop loads nothing else.

// The lock the running copy holds and the socket it listens on, named in the runtime folder.
std::string InstanceLockName();
std::string InstanceSocketName();

// Replaces this process with the program `name` of this program's own folder, given `argv` as it
// is; returns only when that failed (errno says why).
void ExecProgramBeside(const char* name, char** argv);

}  // namespace quillane::platform
