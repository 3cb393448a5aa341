/*
 * Builds per-user names from the effective user ID and replaces the process with a sibling program
 * found through /proc/self/exe.
 */
#include "platform/plain_start.h"

#include <unistd.h>

namespace quillane::platform {

std::string InstanceLockName() {
    return "quillane-" + std::to_string(::geteuid()) + ".lock";
}

std::string InstanceSocketName() {
    return "quillane-" + std::to_string(::geteuid()) + ".socket";
}

void ExecProgramBeside(const char* name, char** argv) {
    char self[4096];
    const ssize_t size = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (size <= 0) {
        return;
    }
    std::string path(self, static_cast<size_t>(size));
    // Keeps the folder and its trailing slash: "/opt/q/quillane" becomes "/opt/q/", and then the
    // name is appended.
    path.resize(path.rfind('/') + 1);
    path += name;
    ::execv(path.c_str(), argv);
}

}  // namespace quillane::platform
