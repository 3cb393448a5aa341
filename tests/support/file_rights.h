#pragma once

namespace quillane::test {

// Root reads and writes any file whatever its mode. For as long as this lives, the calling
// thread does so by the file's mode like any user (root's rights to override file permissions
// are out of its effective set, and put back at the end); for anyone else it does nothing.
class FileModesApply {
  public:
    FileModesApply();
    ~FileModesApply();
    FileModesApply(const FileModesApply&) = delete;
    FileModesApply& operator=(const FileModesApply&) = delete;

    // False when the rights could not be set aside (the modes may then not apply).
    bool applied() const { return applied_; }

  private:
    bool dropped_ = false;
    bool applied_ = true;
};

}  // namespace quillane::test
