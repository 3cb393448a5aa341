#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "platform/desktop.h"

namespace quillane {

// The volume of `volumes` that holds `path`: the one whose mount point is the longest leading
// part of the path. -1 when none does.
qsizetype VolumeIndexOf(const QList<platform::Desktop::Volume>& volumes, const QString& path);

// The process's current volume and its current folder on each volume, as My Sites changes them.
// A volume not visited yet stands at its mount point.
class CurrentFolders {
  public:
    // The process starts on `folder`, on the volume mounted at `volume`.
    CurrentFolders(const QString& volume, const QString& folder);

    QString volume() const { return volume_; }
    void setVolume(const QString& volume) { volume_ = volume; }
    QString folderOn(const QString& volume) const { return folders_.value(volume, volume); }
    void setFolder(const QString& volume, const QString& folder) { folders_[volume] = folder; }
    QString folder() const { return folderOn(volume_); }

  private:
    QString volume_;
    QHash<QString, QString> folders_;
};

}  // namespace quillane
