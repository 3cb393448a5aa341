/*
 * Reads the freedesktop base-folder variables from the environment, falling back to the standard
 * defaults under the home folder or the system paths.
 */
#include "platform/freedesktop/xdg_dirs.h"

#include <QDir>
#include <QProcessEnvironment>

namespace quillane::platform {
namespace {

QStringList folderList(const QString& value, const QString& fallback) {
    QStringList out;
    // An empty variable takes the fallback, and relative entries are dropped, so "rel:/opt/share/"
    // gives ["/opt/share"].
    for (const QString& d : (value.isEmpty() ? fallback : value).split(QLatin1Char(':'))) {
        if (QDir::isAbsolutePath(d)) {
            out << QDir::cleanPath(d);
        }
    }
    return out;
}

QString folder(const QString& value, const QString& fallback) {
    // A relative or empty value is ignored in favour of the fallback, which is used as given.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : fallback;
}

}  // namespace

XdgDirs XdgDirs::fromEnvironment() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = QDir::homePath();
    XdgDirs d;
    d.configHome = folder(env.value("XDG_CONFIG_HOME"), home + "/.config");
    d.cacheHome = folder(env.value("XDG_CACHE_HOME"), home + "/.cache");
    d.configDirs = folderList(env.value("XDG_CONFIG_DIRS"), "/etc/xdg");
    d.dataHome = folder(env.value("XDG_DATA_HOME"), home + "/.local/share");
    d.dataDirs = folderList(env.value("XDG_DATA_DIRS"), "/usr/local/share:/usr/share");
    // Without XDG_RUNTIME_DIR, Qt's temporary folder is used.
    d.runtimeDir = folder(env.value("XDG_RUNTIME_DIR"), QDir::tempPath());
    for (const QString& desktop :
         env.value("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        d.currentDesktops << desktop.toLower();
    }
    return d;
}

}  // namespace quillane::platform
