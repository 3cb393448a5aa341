/*
 * Finds the folder for the running copy's lock and socket, and names both, using only C and POSIX
 * calls. When XDG_RUNTIME_DIR is set, FindInstanceFolder tries it alone. Otherwise it tries a
 * per-user folder under TMPDIR or /tmp, then one under the cache folder, optionally creating each
 * with makeFolders. It returns the first folder that folderProblem accepts, or the collected
 * reasons as a sentence. The lock and socket names embed the effective uid, and folderProblem
 * checks that the longer name still fits a local socket address in that folder. ExecProgramBeside
 * replaces the process with a sibling executable.
 */
#include "platform/instance/plain_start.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quillane::platform {
namespace {

// An environment variable's value when it is an absolute path, else "".
std::string absoluteFromEnvironment(const char* name) {
    // A relative value is treated like an unset one, so "tmp" falls back to the default just as a
    // missing variable does.
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// Makes `folder` and its missing parents, each with mode 0700.
void makeFolders(const std::string& folder) {
    // Creates each prefix that ends before a slash, then the whole path. For "/tmp/quillane-1000"
    // it makes "/tmp" (already there, EEXIST) and then "/tmp/quillane-1000". The search starts at
    // 1, so the root "/" is never made. The first failure other than EEXIST stops the walk;
    // folderProblem then reports what is missing.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return;
        }
        if (slash == std::string::npos) {
            return;
        }
    }
}

// Why `folder` may not hold the lock and the socket ("" when it may): it must be a folder of
// this user's that nobody else may write to. `ownMade`: a folder the program names itself in a
// shared place, which must not be a link and is made private (0700) when it is not yet.
std::string folderProblem(const std::string& folder, bool ownMade) {
    struct stat st {};
    // Folders the program names itself use lstat, so a link at that name is seen as a link rather
    // than followed. XDG_RUNTIME_DIR is followed with stat.
    if ((ownMade ? ::lstat(folder.c_str(), &st) : ::stat(folder.c_str(), &st)) != 0) {
        return errno == ENOENT ? "does not exist"
                               : std::string("cannot be read: ") + std::strerror(errno);
    }
    if (!S_ISDIR(st.st_mode)) {
        return ownMade && S_ISLNK(st.st_mode) ? "is a link, not a folder" : "is not a folder";
    }
    if (st.st_uid != ::geteuid()) {
        return "belongs to another user";
    }
    // 022 is the group and other write bits. This runs before any chmod, so a folder others may
    // write to is refused rather than repaired.
    if ((st.st_mode & 022) != 0) {
        return "can be written to by other users";
    }
    // Only group or other read and search bits can remain at this point. An ownMade folder with
    // any of them is narrowed to 0700; a runtime folder is left as it is.
    if (ownMade && (st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        return std::string("cannot be made private: ") + std::strerror(errno);
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot be written to";
    }
    const size_t longest = std::max(InstanceLockName().size(), InstanceSocketName().size());
    // The address is folder + '/' + name plus the terminating NUL. Example with uid 1000: the
    // longer name is "quillane-1000.socket", 20 bytes. With Linux's 108-byte sun_path, an 87-byte
    // folder gives 87 + 1 + 20 = 108 and is refused, while an 86-byte folder passes.
    if (folder.size() + 1 + longest >= sizeof(sockaddr_un::sun_path)) {
        return "has a path too long for a local socket";
    }
    return std::string();
}

}  // namespace

std::string InstanceLockName() {
    return "quillane-" + std::to_string(::geteuid()) + ".lock";
}

std::string InstanceSocketName() {
    return "quillane-" + std::to_string(::geteuid()) + ".socket";
}

InstanceFolder FindInstanceFolder(bool create) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A set, non-empty XDG_RUNTIME_DIR is the only candidate. When it fails the checks, no
    // fallback is tried and the problem names it.
    if (runtime && runtime[0] != '\0') {
        const std::string folder(runtime);
        const std::string problem = folder[0] != '/' ? std::string("is not an absolute path")
                                                     : folderProblem(folder, false);
        if (problem.empty()) {
            return {folder, std::string()};
        }
        return {std::string(), "its runtime folder " + folder + " (XDG_RUNTIME_DIR) " + problem +
                                   ". Set XDG_RUNTIME_DIR to a folder of your own that nobody "
                                   "else may write to, or unset it."};
    }
    std::string temporary = absoluteFromEnvironment("TMPDIR");
    if (temporary.empty()) {
        temporary = "/tmp";
    }
    std::string cache = absoluteFromEnvironment("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::string home = absoluteFromEnvironment("HOME");
        cache = home.empty() ? std::string() : home + "/.cache";
    }
    std::string problems;
    // Candidates in order. The empty string stands for the cache folder when neither
    // XDG_CACHE_HOME nor HOME is absolute, and it is skipped.
    for (const std::string& folder :
         {temporary + "/quillane-" + std::to_string(::geteuid()),
          cache.empty() ? std::string() : cache + "/quillane-runtime"}) {
        if (folder.empty()) {
            continue;
        }
        // Without create, a missing folder yields "does not exist" and the next candidate is
        // tried.
        if (create) {
            makeFolders(folder);
        }
        const std::string problem = folderProblem(folder, true);
        if (problem.empty()) {
            return {folder, std::string()};
        }
        // Each refused candidate adds "<folder> <reason>" to the final sentence, joined by ", and
        // ".
        problems += (problems.empty() ? "" : ", and ") + folder + " " + problem;
    }
    return {std::string(),
            "it has no folder of its own for its lock (XDG_RUNTIME_DIR is not set, " + problems +
                "). Set XDG_RUNTIME_DIR to a folder of your own that nobody else "
                "may write to."};
}

void ExecProgramBeside(const char* name, char** argv) {
    char self[4096];
    // readlink does not NUL-terminate. The returned length builds the string, and one byte of the
    // buffer is kept spare.
    const ssize_t size = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (size <= 0) {
        return;
    }
    std::string path(self, static_cast<size_t>(size));
    // Keeps everything up to and including the last slash (the program's own folder), then appends
    // the sibling's name.
    path.resize(path.rfind('/') + 1);
    path += name;
    ::execv(path.c_str(), argv);
}

}  // namespace quillane::platform
