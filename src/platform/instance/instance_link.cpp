/*
 * Hands a start request over a Unix socket in the instance folder to a copy of the program already
 * running for this user. HandToRunningCopy connects, checks the peer's user, sends the whole
 * message and waits for the acknowledgement. One deadline is shared by every poll, and Descriptor
 * closes the socket on every return.
 */
#include "platform/instance/instance_link.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <QFile>

#include "platform/instance/plain_start.h"

namespace quillane::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Owns one descriptor and closes it on destruction; a negative value is held without closing.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Milliseconds left until `deadline`, never below zero.
int msLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Waits for `events` on `fd` until the deadline; false on time-out or error.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        // The time left is computed anew on each round, so retries after EINTR do not extend the
        // deadline.
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, msLeft(deadline));
        if (n > 0) {
            return true;
        }
        // A time-out (zero) or any error other than EINTR ends the wait.
        if (n == 0 || errno != EINTR) {
            return false;
        }
    }
}

}  // namespace

QString InstanceLockPath(const QString& instanceFolder) {
    return instanceFolder + QLatin1Char('/') + QString::fromStdString(InstanceLockName());
}

QString InstanceSocketPath(const QString& instanceFolder) {
    return instanceFolder + QLatin1Char('/') + QString::fromStdString(InstanceSocketName());
}

QString InstanceFolderPath() {
    return QFile::decodeName(FindInstanceFolder(true).path.c_str());
}

bool PeerIsThisUser(int socketDescriptor) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    // SO_PEERCRED gives the credentials of the process at the other end. A short answer or a
    // different user than this process's effective one fails the check.
    return ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof(peer) && peer.uid == ::geteuid();
}

HandOver HandToRunningCopy(const QString& socketPath, const QByteArray& message, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path plus a terminating zero, which the zeroed address supplies.
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path)) {
        return HandOver::NoCopyRuns;  // no copy could have listened there either
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) {
        return HandOver::NoCopyRuns;
    }
    int connected;
    do {
        connected =
            ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    } while (connected != 0 && errno == EINTR);
    if (connected != 0) {
        // No socket, or one left by a copy that died: nobody listens.
        return HandOver::NoCopyRuns;
    }
    // The folder is this user's alone; the peer is asked all the same: the addresses go to
    // this user's copy only.
    if (!PeerIsThisUser(socket.get())) {
        return HandOver::NoCopyRuns;
    }
    qsizetype sent = 0;
    while (sent < message.size()) {
        if (!waitFor(socket.get(), POLLOUT, deadline)) {
            return HandOver::NoAnswer;
        }
        // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE, and MSG_DONTWAIT
        // keeps send from blocking past the deadline that poll enforces.
        const ssize_t n = ::send(socket.get(), message.constData() + sent,
                                 size_t(message.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            // A full buffer or an interruption goes back to waiting for POLLOUT.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                continue;
            }
            return HandOver::NoAnswer;
        }
        sent += n;
    }
    QByteArray answer;
    const QByteArray taken(kStartRequestTaken);
    // Reads until at least as many bytes as kStartRequestTaken have arrived. Extra bytes from the
    // same read are kept, and only the prefix is compared.
    while (answer.size() < taken.size()) {
        if (!waitFor(socket.get(), POLLIN, deadline)) {
            return HandOver::NoAnswer;
        }
        char buffer[16];
        const ssize_t n = ::recv(socket.get(), buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        }
        if (n <= 0) {
            return HandOver::NoAnswer;  // closed without taking it
        }
        answer.append(buffer, n);
    }
    // Any other first bytes count as no answer, the same as silence.
    return answer.startsWith(taken) ? HandOver::Taken : HandOver::NoAnswer;
}

}  // namespace quillane::platform
