#pragma once

#include <QString>
#include <QStringList>

namespace quillane::platform {

// The freedesktop base folders, read from the environment with the standard defaults.
struct XdgDirs {
    QString configHome;
    QString cacheHome;
    QStringList configDirs;
    QString dataHome;
    QStringList dataDirs;
    QString runtimeDir;
    QStringList currentDesktops;  // XDG_CURRENT_DESKTOP, lower-case

    static XdgDirs fromEnvironment();
};

}  // namespace quillane::platform
