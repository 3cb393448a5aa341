#pragma once

#include <QByteArray>
#include <QString>

namespace quillane::platform {

// Replaces `path` with `bytes` so that a crash at any moment leaves either the old or the new
// file: a private temporary file is written and synced, then renamed over the old one. With
// `backupSuffix` set, the old file stays reachable under that suffix. The new file is readable
// by its owner only, unless `access` says every user may read it. Returns false (and leaves the
// old file) when any step fails; `error` then says why, as the system put it.
enum class FileAccess { OwnerOnly, EveryoneReads };  // 0600, 0644
bool writeFileDurably(const QString& path, const QByteArray& bytes,
                      const QString& backupSuffix = QString(),
                      FileAccess access = FileAccess::OwnerOnly, QString* error = nullptr);

// Removes what writeFileDurably leaves of `path` when it is killed mid-way: its temporary files
// (".NAME.tmp-XXXXXX"; "NAME.XXXXXX" of earlier versions) and "NAME.BACKUP.new". Only safe while
// no other writer of `path` runs.
void removeStaleTemporaries(const QString& path, const QString& backupSuffix = QString());
// Whether there is anything for removeStaleTemporaries to remove.
bool hasStaleTemporaries(const QString& path, const QString& backupSuffix = QString());

// Identity and change stamp of a file as the file system reports it; equal stamps mean the
// file was not replaced or rewritten in between.
struct FileStamp {
    bool exists = false;
    quint64 device = 0, inode = 0, size = 0;
    qint64 mtimeNs = 0, ctimeNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp stampOf(const QString& path);

}  // namespace quillane::platform
