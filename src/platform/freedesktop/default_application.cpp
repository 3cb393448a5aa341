/*
 * Finds the application a desktop uses for a MIME type, in freedesktop lookup order, and builds
 * the arguments to start it. mimeappsFiles names the lists to read. findDefaultApplication reads
 * them and tries each listed id through usableEntry, which locates the entry with
 * findDesktopEntry. execArguments then fills the entry's Exec line with files.
 */
#include "platform/freedesktop/default_application.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include "platform/files/ini_text.h"
#include "platform/freedesktop/desktop_entry.h"

namespace quillane::platform {
namespace {

QStringList applicationFolders(const XdgDirs& d) {
    // The user's data folder comes first, then the system ones in XDG_DATA_DIRS order; searches
    // stop at the first hit, so earlier folders win.
    QStringList folders{d.dataHome + QStringLiteral("/applications")};
    for (const QString& data : d.dataDirs) {
        folders << data + QStringLiteral("/applications");
    }
    return folders;
}

QStringList listedIds(const QString& text, const QString& section, const QString& mimeType) {
    // The MIME type is the key, matched case-sensitively. Its value is a ';'-separated list such
    // as "a.desktop;b.desktop;", and the empty last part is skipped.
    const auto ids = iniLookup(text, section, mimeType, Qt::CaseSensitive);
    QStringList out;
    if (ids) {
        for (const QString& id : ids->split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            out << id.trimmed();
        }
    }
    return out;
}

std::optional<DesktopApplication> usableEntry(const XdgDirs& dirs, const QString& id) {
    const auto path = findDesktopEntry(dirs, id);
    const auto text = path ? readTextFile(*path) : std::nullopt;
    if (!text) {
        return std::nullopt;
    }
    const auto exec = desktopEntryValue(*text, QStringLiteral("Exec"));
    const bool hidden =
        desktopEntryValue(*text, QStringLiteral("Hidden")) == QStringLiteral("true");
    // Hidden must be exactly "true"; an Exec of only spaces counts as missing.
    if (!exec || exec->trimmed().isEmpty() || hidden) {
        return std::nullopt;
    }
    // Name falls back to the id when the entry has none.
    return DesktopApplication{
        id, desktopEntryValue(*text, QStringLiteral("Name")).value_or(id), *exec,
        desktopEntryValue(*text, QStringLiteral("Terminal")) == QStringLiteral("true")};
}

}  // namespace

QStringList mimeappsFiles(const XdgDirs& d) {
    QStringList files;
    const auto addFolder = [&](const QString& folder) {
        // Desktop-specific lists come before the plain one in each folder. With currentDesktops
        // ["gnome"], that is gnome-mimeapps.list, then mimeapps.list.
        for (const QString& desktop : d.currentDesktops) {
            files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        }
        files << folder + QStringLiteral("/mimeapps.list");
    };
    addFolder(d.configHome);
    for (const QString& c : d.configDirs) {
        addFolder(c);
    }
    for (const QString& folder : applicationFolders(d)) {
        addFolder(folder);
    }
    return files;
}

std::optional<QString> findDesktopEntry(const XdgDirs& d, const QString& id) {
    for (const QString& folder : applicationFolders(d)) {
        const QString direct = folder + QLatin1Char('/') + id;
        if (QFileInfo(direct).isFile()) {
            return direct;
        }
        QString nested = id;
        // Every dash is replaced, so "kde-foo.desktop" is also tried as "kde/foo.desktop".
        nested.replace(QLatin1Char('-'), QLatin1Char('/'));
        const QString sub = folder + QLatin1Char('/') + nested;
        if (QFileInfo(sub).isFile()) {
            return sub;
        }
    }
    return std::nullopt;
}

std::optional<DesktopApplication> findDefaultApplication(const XdgDirs& dirs,
                                                         const QString& mimeType) {
    QStringList texts;
    // Missing or unreadable lists are left out; the rest are read once and reused by all three
    // passes.
    for (const QString& list : mimeappsFiles(dirs)) {
        if (const auto text = readTextFile(list)) {
            texts << *text;
        }
    }
    // Defaults of every list are tried before any added association, so a usable default in a
    // later list beats an addition in an earlier one.
    for (const QString& text : texts) {
        for (const QString& id :
             listedIds(text, QStringLiteral("Default Applications"), mimeType)) {
            if (auto app = usableEntry(dirs, id)) {
                return app;
            }
        }
    }
    // An association removed by a more important file stays removed below it.
    QSet<QString> removed;
    for (const QString& text : texts) {
        for (const QString& id : listedIds(text, QStringLiteral("Added Associations"), mimeType)) {
            if (!removed.contains(id)) {
                if (auto app = usableEntry(dirs, id)) {
                    return app;
                }
            }
        }
        // Removals are gathered after the same list's additions, so they only hide ids for later
        // lists and for the cache.
        for (const QString& id :
             listedIds(text, QStringLiteral("Removed Associations"), mimeType)) {
            removed.insert(id);
        }
    }
    // Cache ids are filtered by every removal gathered above.
    for (const QString& folder : applicationFolders(dirs)) {
        const auto cache = readTextFile(folder + QStringLiteral("/mimeinfo.cache"));
        if (!cache) {
            continue;
        }
        for (const QString& id : listedIds(*cache, QStringLiteral("MIME Cache"), mimeType)) {
            if (!removed.contains(id)) {
                if (auto app = usableEntry(dirs, id)) {
                    return app;
                }
            }
        }
    }
    return std::nullopt;
}

QStringList execArguments(const QString& exec, const QStringList& files) {
    QStringList out;
    for (const QString& word : splitExecLine(exec)) {
        // With no files, %f and %u add nothing; otherwise %u turns the first path into an absolute
        // file URL.
        if (word == QStringLiteral("%f") || word == QStringLiteral("%u")) {
            if (!files.isEmpty()) {
                out << (word == QStringLiteral("%f")
                            ? files.first()
                            : QUrl::fromLocalFile(QFileInfo(files.first()).absoluteFilePath())
                                  .toString());
            }
        } else if (word == QStringLiteral("%F")) {
            // %F adds each path exactly as given.
            out << files;
        } else if (word == QStringLiteral("%U")) {
            for (const QString& file : files) {
                out << QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString();
            }
        } else if (word.size() == 2 && word[0] == QLatin1Char('%')) {
            continue;  // %i, %c, %k and the deprecated codes
        } else {
            out << word;
        }
    }
    return out;
}

}  // namespace quillane::platform
