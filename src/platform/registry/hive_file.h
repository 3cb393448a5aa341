#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/files/durable_file.h"
#include "platform/registry/hive_data.h"

namespace quillane::reg {

// One hive file on disk and its contents in memory. Reads are served from memory and the file
// is read again when another program changed it. Writes hold the file's lock (HIVE.lock) while
// they read the file again, apply their one change and put the new file in place, so writers in
// several programs lose nothing of each other's; readers take no lock and see whole files only.
// A file that does not parse is copied aside to a dated copy before anything is written, and
// the readable part is kept.
//
// Changes can also be queued and written together by flush(): under the lock, each queued change
// is applied again, in order, to the file as it is then. Until then they are in memory only
// (reads see them).
class HiveFile {
  public:
    using DamageHandler = std::function<void(const QString& hivePath, const QString& savedAs)>;
    using UnreadableHandler = std::function<void(const QString& hivePath, const QString& reason)>;
    // Unreadable: the file is there but cannot be read, so it is not written either (the
    // unreadable handler has heard why).
    enum class Result { Unchanged, Written, Failed, Queued, Unreadable };

    // `onUnreadable` hears once when the file is there and cannot be read; until it can, reads
    // see no values and writes are refused, so the file is never overwritten unseen.
    HiveFile(QString path, RootKey root, DamageHandler onDamage,
             UnreadableHandler onUnreadable = {});

    // The file's contents with the queued changes.
    const HiveData& data();
    // Sets one value (creating its key and parents) in the file as it is on disk now. On
    // failure file and memory stay as they were and `error` says why.
    Result set(const QString& keyPath, const QString& name, const RegValue& value, QString* error);
    // Queues a change for flush(); Unchanged when it changes nothing.
    Result queue(const QString& keyPath, const QString& name, const RegValue& value);
    bool hasQueued() const { return !queued_.empty(); }
    // Writes the queued changes at once (Written, or Unchanged when the file already holds them).
    // On failure they are dropped, file and memory stay as they were and `error` says why.
    Result flush(QString* error);
    const QString& path() const { return path_; }

  private:
    void start();
    void reloadIfChanged();
    // With the lock held: brings memory up to the file, repairing a damaged one. False (with
    // `error`) when the file may not be written over.
    bool loadLocked(QString* error);
    QString saveDamagedCopy();
    void tellDamage();
    void replaceData(HiveData data);

    struct Change {
        QString keyPath, name;
        RegValue value;
    };
    // Under the lock: the changes applied in order to the file as it is now, and written.
    // `prepared`, when given, is data_ of this generation with the changes already applied.
    Result write(const std::vector<Change>& changes, QString* error,
                 std::optional<HiveData> prepared = std::nullopt);
    void tellUnreadable(const QString& reason);

    QString path_;
    QString lockPath_;
    RootKey root_;
    DamageHandler onDamage_;
    UnreadableHandler onUnreadable_;
    bool unreadableTold_ = false;
    bool unreadable_ = false;  // the last read failed
    HiveData data_;            // as the file holds it
    quint64 generation_ = 0;   // counts the changes of data_
    std::vector<Change> queued_;
    std::optional<HiveData> view_;  // data_ with the queued changes, made from generation viewOf_
    quint64 viewOf_ = 0;
    std::optional<QByteArray> bytes_;  // the file as last read or written, when sound
    platform::FileStamp stamp_;
    bool loaded_ = false;
    bool started_ = false;
    QString damagedCopy_;  // told once the lock is given back
};

}  // namespace quillane::reg
