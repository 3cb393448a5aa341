#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/durable_file.h"
#include "platform/registry/hive_data.h"

namespace quillane::reg {

// One hive file on disk and its contents in memory. Reads are served from memory and the file
// is read again when another program changed it. Writes hold the file's lock (HIVE.lock) while
// they read the file again, apply their one change and put the new file in place, so writers in
// several programs lose nothing of each other's; readers take no lock and see whole files only.
// A file that does not parse is copied aside to a dated copy before anything is written, and
// the readable part is kept.
class HiveFile {
  public:
    using DamageHandler = std::function<void(const QString& hivePath, const QString& savedAs)>;
    enum class Result { Unchanged, Written, Failed };

    HiveFile(QString path, RootKey root, DamageHandler onDamage);

    const HiveData& data();
    // Sets one value (creating its key and parents) in the file as it is on disk now. On
    // failure file and memory stay as they were and `error` says why.
    Result set(const QString& keyPath, const QString& name, const RegValue& value, QString* error);
    const QString& path() const { return path_; }

  private:
    void start();
    void reloadIfChanged();
    // With the lock held: brings memory up to the file, repairing a damaged one. False (with
    // `error`) when the file may not be written over.
    bool loadLocked(QString* error);
    QString saveDamagedCopy();
    void tellDamage();

    QString path_;
    QString lockPath_;
    RootKey root_;
    DamageHandler onDamage_;
    HiveData data_;
    std::optional<QByteArray> bytes_;  // the file as last read or written, when sound
    platform::FileStamp stamp_;
    bool loaded_ = false;
    bool started_ = false;
    QString damagedCopy_;  // told once the lock is given back
};

}  // namespace quillane::reg
