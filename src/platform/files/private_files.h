#pragma once

#include <QByteArray>
#include <QString>

namespace quillane::platform {

// Files that hold what the user typed (the address history, My Info, the settings) are
// readable by their owner only, in folders that only the owner can enter.

// Makes `folder` and every missing parent with mode 0700, and takes group and other rights
// away from `folder` itself when the user owns it. False when it is no folder afterwards;
// `error` then says why, as the system put it.
bool MakePrivateFolder(const QString& folder, QString* error = nullptr);

// Creates `path` empty with mode 0600 when it is missing (its folder private, as above), and
// takes group and other rights away from an existing one of the user's. False when the file
// cannot be made or read.
bool CreatePrivateFile(const QString& path);

// Deletes `path` and creates it again empty, mode 0600.
bool RecreatePrivateFile(const QString& path);

// Appends `bytes` to `path`, creating it as CreatePrivateFile does.
bool AppendToPrivateFile(const QString& path, const QByteArray& bytes);

}  // namespace quillane::platform
