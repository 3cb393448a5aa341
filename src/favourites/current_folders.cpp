#include "favourites/current_folders.h"

namespace quillane {

qsizetype VolumeIndexOf(const QList<platform::Desktop::Volume>& volumes, const QString& path) {
    qsizetype best = -1;
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        const QString& root = volumes[i].root;
        const bool holds =
            path == root || (path.startsWith(root) && (root.endsWith(QLatin1Char('/')) ||
                                                       path.at(root.size()) == QLatin1Char('/')));
        if (holds && (best < 0 || root.size() > volumes[best].root.size())) {
            best = i;
        }
    }
    return best;
}

CurrentFolders::CurrentFolders(const QString& volume, const QString& folder) : volume_(volume) {
    folders_[volume] = folder;
}

}  // namespace quillane
