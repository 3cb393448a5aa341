// The program as the desktop and the user start it, linked with nothing but the C and C++
// runtime: a first start becomes the browser at once (quillane-browser, beside this program, in
// this process), without loading a library it would not use. A start with options, or while a
// copy may run, becomes quillane-handover, which answers the options and hands the request to
// that copy with QtCore alone.
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/plain_start.h"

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
// was killed leaves both behind). The folder is the one the program names (the runtime folder,
// else the temporary one). A wrong guess costs time only: the hand-over finds no copy and
// becomes the browser, and the browser finds a copy that runs and hands over itself.
bool CopyMayRun() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* temporary = std::getenv("TMPDIR");
    const std::string folder = std::string(runtime && runtime[0] == '/'        ? runtime
                                           : temporary && temporary[0] != '\0' ? temporary
                                                                               : "/tmp") +
                               '/';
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
