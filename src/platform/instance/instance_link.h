#pragma once

#include <QByteArray>
#include <QString>

namespace quillane::platform {

// The copy of the program that runs for this user holds a lock and listens on a local socket
// beside it, in the instance folder (FindInstanceFolder); later starts hand it what they were
// asked to open.
QString InstanceLockPath(const QString& instanceFolder);
QString InstanceSocketPath(const QString& instanceFolder);
// The instance folder as the browser uses it (made when missing); "" when none can be used.
QString InstanceFolderPath();

enum class HandOver {
    Taken,       // the running copy answered: it has the request
    NoCopyRuns,  // nobody listens (or only another user does): this start is the first
    NoAnswer,    // a copy listens but did not take the request in time
};

// Sends `message` to the copy listening at `socketPath` and waits up to `timeoutMs` for its
// answer. Plain system calls, no Qt event loop: a second start can run it before anything of
// the toolkit or the web engine starts.
HandOver HandToRunningCopy(const QString& socketPath, const QByteArray& message, int timeoutMs);

// The answer the running copy gives once it has the request.
constexpr char kStartRequestTaken[] = "ok\n";

// True when the peer on a connected local socket is a process of this user.
bool PeerIsThisUser(int socketDescriptor);

}  // namespace quillane::platform
