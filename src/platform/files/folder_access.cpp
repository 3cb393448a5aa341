#include "platform/files/folder_access.h"

#include <dirent.h>

#include <QFile>
#include <cerrno>

namespace quillane::platform {

QString FolderListingError(const QString& folder) {
    if (folder.isEmpty()) {
        return qt_error_string(ENOENT);
    }
    // Opened as the listing opens it: the rights and the folder as they are at this moment.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        return qt_error_string(errno);
    }
    ::closedir(dir);
    return QString();
}

}  // namespace quillane::platform
