/*
 * Writes a whole buffer to a descriptor by calling ::write in a loop and moving past each partial
 * write.
 */
#include "platform/files/fd_write.h"

#include <unistd.h>

#include <cerrno>

namespace quillane::platform {

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            // An interrupted call wrote nothing, so the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

}  // namespace quillane::platform
