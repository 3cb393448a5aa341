#pragma once

#include <QByteArray>

namespace quillane::platform {

// Writes all of `bytes` to the open descriptor, going on after short writes and interrupted
// calls. False on the first real error, with errno set by the system.
bool writeAll(int fd, const QByteArray& bytes);

}  // namespace quillane::platform
