#pragma once

#include <QString>

namespace quillane::platform {

// An advisory lock on a file of its own (made when missing, readable by its owner only), held
// from construction until destruction. Programs that take the same lock run one at a time;
// nobody else is kept out. A lock still held after `timeoutMs` is given up on: locked() is
// false and error() says why.
class FileLock {
  public:
    explicit FileLock(const QString& path, int timeoutMs = 10000);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return locked_; }
    const QString& error() const { return error_; }

  private:
    int fd_ = -1;
    bool locked_ = false;
    QString error_;
};

}  // namespace quillane::platform
