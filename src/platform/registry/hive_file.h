#pragma once

#include <QString>
#include <functional>

#include "platform/durable_file.h"
#include "platform/registry/hive_data.h"

namespace quillane::reg {

// One hive file on disk and its contents in memory. Reads are served from memory and the file
// is read again when another program changed it. A file that does not parse is moved aside to a
// dated copy before anything is written, and the readable part is kept.
class HiveFile {
  public:
    using DamageHandler = std::function<void(const QString& hivePath, const QString& savedAs)>;

    HiveFile(QString path, RootKey root, DamageHandler onDamage);

    const HiveData& data();
    // Writes `next` in place of the current contents; false leaves file and memory unchanged.
    bool replace(const HiveData& next);
    const QString& path() const { return path_; }

  private:
    void reloadIfChanged();
    QString saveDamagedCopy();

    QString path_;
    RootKey root_;
    DamageHandler onDamage_;
    HiveData data_;
    platform::FileStamp stamp_;
    bool loaded_ = false;
    bool writable_ = true;
};

}  // namespace quillane::reg
