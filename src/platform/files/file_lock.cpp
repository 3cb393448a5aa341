/*
 * Takes an exclusive flock on a lock file without blocking, polling with growing pauses until the
 * lock is free or the time-out passes. The destructor closes the descriptor, which releases the
 * lock.
 */
#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstring>

namespace quillane::platform {

FileLock::FileLock(const QString& path, int timeoutMs) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    QElapsedTimer waited;
    waited.start();
    unsigned long pause = 1;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return;
        }
        // EINTR is retried like a busy lock; any other error ends the wait at once.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        if (waited.elapsed() >= timeoutMs) {
            error_ = QStringLiteral("another program kept the file locked");
            return;
        }
        QThread::msleep(pause);
        // Pauses double from 1 ms and stop growing at 20 ms: 1, 2, 4, 8, 16, 20, 20, and so on.
        pause = std::min(pause * 2, 20UL);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // releases the lock
    }
}

}  // namespace quillane::platform
