/*
 * Finds the desktop's default mail program: each mimeapps list is read in turn for the mailto
 * handler under Default Applications. The first desktop id whose entry can be read and has an Exec
 * line gives the result, named by its Name or else by the id. Unreadable lists, missing entries
 * and entries without Exec are skipped, and with none found the result is empty.
 */
#include "platform/registry/mail_client.h"

#include "platform/files/ini_text.h"
#include "platform/freedesktop/default_application.h"
#include "platform/freedesktop/desktop_entry.h"

namespace quillane::reg {
namespace {

const QString kMailto = QStringLiteral("x-scheme-handler/mailto");

}  // namespace

std::optional<MailClient> findDefaultMailClient(const platform::XdgDirs& dirs) {
    for (const QString& list : platform::mimeappsFiles(dirs)) {
        const auto text = platform::readTextFile(list);
        if (!text) {
            continue;
        }
        const auto ids = platform::iniLookup(*text, QStringLiteral("Default Applications"), kMailto,
                                             Qt::CaseSensitive);
        if (!ids) {
            continue;
        }
        // Ids are tried in the order listed, so a later id counts only when every earlier one
        // fails.
        for (const QString& id : ids->split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const auto path = platform::findDesktopEntry(dirs, id.trimmed());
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
