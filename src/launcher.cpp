// The program as the desktop and the user start it, linked with nothing but the C and C++
// runtime: a first start becomes the browser at once (quillane-browser, beside this program, in
// this process), without loading a library it would not use. A start with options, or while a
// copy may run, becomes quillane-handover, which answers the options and hands the request to
// that copy with QtCore alone.
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/instance/plain_start.h"

namespace {

bool HasOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            return true;
        }
    }
    return false;
}

// Whether a copy may run: its socket is there and the process its lock names lives (a copy that
// was killed leaves both behind). Only the folder that is this user's alone is looked at. A wrong
// guess costs time only: the hand-over finds no copy and becomes the browser, and the browser
// finds a copy that runs and hands over itself.
bool CopyMayRun() {
    const quillane::platform::InstanceFolder instance =
        quillane::platform::FindInstanceFolder(false);
    if (instance.path.empty()) {
        return false;  // the browser says why when there is no such folder
    }
    const std::string folder = instance.path + '/';
    struct stat socket {};
    if (::stat((folder + quillane::platform::InstanceSocketName()).c_str(), &socket) != 0 ||
        !S_ISSOCK(socket.st_mode)) {
        return false;
    }
    // The lock file's first line is the holder's process id.
    std::FILE* lock = std::fopen((folder + quillane::platform::InstanceLockName()).c_str(), "r");
    if (!lock) {
        return false;
    }
    long pid = 0;
    const bool named = std::fscanf(lock, "%ld", &pid) == 1 && pid > 0;
    std::fclose(lock);
    return named && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

int main(int argc, char** argv) {
    const char* next =
        HasOption(argc, argv) || CopyMayRun() ? "quillane-handover" : "quillane-browser";
    quillane::platform::ExecProgramBeside(next, argv);
    std::fprintf(stderr, "quillane: cannot start %s: %s\n", next, std::strerror(errno));
    return 1;
}
