#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/freedesktop/xdg_dirs.h"

namespace quillane::platform {

// The mimeapps.list files in the order the freedesktop rules consult them.
QStringList mimeappsFiles(const XdgDirs& dirs);
// The file of a desktop entry by its id; ids map "-" to a subfolder too (kde-foo.desktop may be
// kde/foo.desktop).
std::optional<QString> findDesktopEntry(const XdgDirs& dirs, const QString& id);

// An installed application as its desktop entry describes it.
struct DesktopApplication {
    QString id;
    QString name;
    QString exec;  // the Exec line, field codes and all
    bool terminal = false;
};

// The desktop's application for a MIME type: the first usable default of the mimeapps.list
// files, else an added association, else an installed application that declares the type
// (mimeinfo.cache). Entries whose Exec is missing, or that are hidden, are passed over.
std::optional<DesktopApplication> findDefaultApplication(const XdgDirs& dirs,
                                                         const QString& mimeType);

// The arguments of an Exec line for opening `files` (paths): %f and %u take the first file,
// %F and %U all of them, the other field codes go.
QStringList execArguments(const QString& exec, const QStringList& files);

}  // namespace quillane::platform
