/*
 * Reads and writes one XDG autostart desktop entry in a given folder. command() parses the file
 * with the desktop-entry helpers and treats Hidden=true or X-GNOME-Autostart-enabled=false,
 * ignoring case, as no command. setCommand() either writes a fresh entry durably so that everyone
 * can read it, or removes the file when the command is empty.
 */
#include "platform/registry/autostart_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/durable_file.h"
#include "platform/files/ini_text.h"
#include "platform/freedesktop/desktop_entry.h"

namespace quillane::reg {

AutostartEntry::AutostartEntry(QString folder) : folder_(std::move(folder)) {}

QString AutostartEntry::filePath() const {
    return folder_ + QStringLiteral("/quillane.desktop");
}

std::optional<QString> AutostartEntry::command() const {
    const auto text = platform::readTextFile(filePath());
    if (!text) {
        return std::nullopt;
    }
    // True only when the key is present and equals offValue, ignoring case; a missing key is
    // compared as an empty string, so it never counts as off.
    const auto off = [&](const QString& key, const QString& offValue) {
        return platform::desktopEntryValue(*text, key)
                   .value_or(QString())
                   .compare(offValue, Qt::CaseInsensitive) == 0;
    };
    if (off(QStringLiteral("Hidden"), QStringLiteral("true")) ||
        off(QStringLiteral("X-GNOME-Autostart-enabled"), QStringLiteral("false"))) {
        return std::nullopt;
    }
    const auto exec = platform::desktopEntryValue(*text, QStringLiteral("Exec"));
    if (!exec) {
        return std::nullopt;
    }
    // The Exec line is split into words by the desktop-entry rules and joined again with single
    // spaces, so its quoting and escapes are not kept.
    return platform::splitExecLine(*exec).join(QLatin1Char(' '));
}

bool AutostartEntry::setCommand(const QString& command) const {
    // Without the right to change the folder (all users' entries need an administrator), the
    // change is refused as a whole.
    if (!QDir().mkpath(folder_) || !QFileInfo(folder_).isWritable()) {
        return false;
    }
    if (command.isEmpty()) {
        // Removing an entry that is not there counts as success, so clearing twice returns true
        // both times.
        return !QFileInfo::exists(filePath()) || QFile::remove(filePath());
    }
    const QString exec = platform::execLineFor({command});
    const QString entry = QStringLiteral(
                              "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Quillane\n"
                              "Comment=Starts the Quillane web browser at log-in\n"
                              "Exec=%1\n"
                              "Terminal=false\n"
                              "X-GNOME-Autostart-enabled=true\n")
                              .arg(platform::escapeDesktopValue(exec));
    // The session of every user it concerns must be able to read it.
    return platform::writeFileDurably(filePath(), entry.toUtf8(), QString(),
                                      platform::FileAccess::EveryoneReads);
}

}  // namespace quillane::reg
