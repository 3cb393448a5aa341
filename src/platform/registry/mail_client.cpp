#include "platform/registry/mail_client.h"

#include <QFileInfo>

#include "platform/desktop_entry.h"
#include "platform/ini_text.h"

namespace quillane::reg {
namespace {

const QString kMailto = QStringLiteral("x-scheme-handler/mailto");

QStringList mimeappsFiles(const platform::XdgDirs& d) {
    QStringList files;
    const auto addFolder = [&](const QString& folder) {
        for (const QString& desktop : d.currentDesktops) {
            files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        }
        files << folder + QStringLiteral("/mimeapps.list");
    };
    addFolder(d.configHome);
    for (const QString& c : d.configDirs) {
        addFolder(c);
    }
    addFolder(d.dataHome + QStringLiteral("/applications"));
    for (const QString& data : d.dataDirs) {
        addFolder(data + QStringLiteral("/applications"));
    }
    return files;
}

// Desktop file ids map "-" to a subfolder too (kde-foo.desktop may be kde/foo.desktop).
std::optional<QString> findEntry(const platform::XdgDirs& d, const QString& id) {
    QStringList roots{d.dataHome};
    roots += d.dataDirs;
    for (const QString& root : roots) {
        const QString direct = root + QStringLiteral("/applications/") + id;
        if (QFileInfo(direct).isFile()) {
            return direct;
        }
        QString nested = id;
        nested.replace(QLatin1Char('-'), QLatin1Char('/'));
        const QString sub = root + QStringLiteral("/applications/") + nested;
        if (QFileInfo(sub).isFile()) {
            return sub;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<MailClient> findDefaultMailClient(const platform::XdgDirs& dirs) {
    for (const QString& list : mimeappsFiles(dirs)) {
        const auto text = platform::readTextFile(list);
        if (!text) {
            continue;
        }
        const auto ids = platform::iniLookup(*text, QStringLiteral("Default Applications"), kMailto,
                                             Qt::CaseSensitive);
        if (!ids) {
            continue;
        }
        for (const QString& id : ids->split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const auto path = findEntry(dirs, id.trimmed());
            const auto entry = path ? platform::readTextFile(*path) : std::nullopt;
            if (!entry) {
                continue;
            }
            const auto exec = platform::desktopEntryValue(*entry, QStringLiteral("Exec"));
            if (!exec) {
                continue;
            }
            return MailClient{
                platform::desktopEntryValue(*entry, QStringLiteral("Name")).value_or(id),
                platform::execWithoutFieldCodes(*exec)};
        }
    }
    return std::nullopt;
}

}  // namespace quillane::reg
