#pragma once

#include <string>

namespace quillane::platform {

// What the program's first moments need before any library of the toolkit is loaded: plain
// system calls only, so that the program that takes a start from the desktop loads nothing else.

// The lock the running copy holds and the socket it listens on, named in the instance folder.
std::string InstanceLockName();
std::string InstanceSocketName();

// The folder of the running copy's lock and socket: one that this user alone owns, so that no
// other user can keep a start from running or listen for the addresses it hands over. It is
// $XDG_RUNTIME_DIR when that is set; without it, "quillane-UID" in TMPDIR (else /tmp), made with
// mode 0700, or, when that name is taken by something that is not such a folder of this user's,
// "quillane-runtime" in the user's cache folder. Each is checked before use: a real folder (not
// a link), owned by this user, that nobody else may write to.
struct InstanceFolder {
    std::string path;     // "" when none can be used
    std::string problem;  // why none can be used, and what to do, as a sentence
};
// `create`: makes the folder when it is missing (the browser); without it a missing folder
// counts as none (the launcher, which only looks for a copy that runs).
InstanceFolder FindInstanceFolder(bool create);

// Replaces this process with the program `name` of this program's own folder, given `argv` as it
// is; returns only when that failed (errno says why).
void ExecProgramBeside(const char* name, char** argv);

}  // namespace quillane::platform
