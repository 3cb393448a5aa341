/*
 * Locates the reminder sound under the Windows folder. If no file is there, it writes the copy
 * bundled in the program's resources.
 */
#include "timer/ding_sound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/durable_file.h"

namespace quillane {

QString DingSoundPath(const QString& winPath) {
    return winPath + QStringLiteral("/media/Ding.wav");
}

bool InstallDingSound(const QString& winPath) {
    const QString target = DingSoundPath(winPath);
    // Any file already at the path counts as installed, whatever it holds.
    if (QFileInfo::exists(target)) {
        return true;
    }
    QFile sound(QStringLiteral(":/sounds/Ding.wav"));
    // Returns false when the resource cannot be opened or the folder cannot be created.
    if (!sound.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(target).absolutePath())) {
        return false;
    }
    return platform::writeFileDurably(target, sound.readAll());
}

}  // namespace quillane
