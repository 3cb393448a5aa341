#include "favourites/shortcut_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/files/durable_file.h"
#include "settings/settings_store.h"

namespace quillane {
namespace {

const QString kSection = QStringLiteral("InternetShortcut");
const QString kKey = QStringLiteral("URL");
const QString kExtension = QStringLiteral(".url");

}  // namespace

QString ReadShortcutAddress(const QString& filePath) {
    return ReadIniValue(kSection, kKey, filePath);
}

QByteArray ShortcutFileBytes(const QString& address) {
    return QByteArrayLiteral("[InternetShortcut]\r\nURL=") + address.toUtf8() +
           QByteArrayLiteral("\r\n");
}

bool WriteShortcutFile(const QString& filePath, const QString& address, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    const QFileInfo info(filePath);
    if (!info.absoluteDir().exists()) {
        return fail(QObject::tr("The folder %1 does not exist.")
                        .arg(QDir::toNativeSeparators(info.absolutePath())));
    }
    // A temporary file beside the target, synced and renamed over it: never half a file. Other
    // programs read shortcuts as they read any document.
    QString why;
    if (!platform::writeFileDurably(filePath, ShortcutFileBytes(address), QString(),
                                    platform::FileAccess::EveryoneReads, &why)) {
        return fail(why);
    }
    return true;
}

QString ShortcutFileName(const QString& title, const QString& address, int maxNameBytes) {
    QString name = title;
    if (name.isEmpty()) {
        name = QUrl::fromUserInput(address).host();
    }
    if (name.isEmpty()) {
        name = QObject::tr("Untitled");
    }
    // A title must not name another folder (no separators, no NUL), nor read as another name:
    // control characters, direction overrides and invisible characters, which the page chose,
    // can turn "txt.exe" around or hide part of the name in a file manager.
    for (QChar& c : name) {
        const QChar::Category category = c.category();
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || category == QChar::Other_Control ||
            category == QChar::Other_Format) {
            c = QLatin1Char('_');
        }
    }
    // Nor hide the file: names starting with a dot are not listed by My Sites or file managers.
    for (qsizetype i = 0; i < name.size() && name.at(i) == QLatin1Char('.'); ++i) {
        name[i] = QLatin1Char('_');
    }
    // File names are UTF-8 here; whole characters go, a surrogate pair is never split.
    const qsizetype budget = maxNameBytes - kExtension.size();
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < name.size()) {
        const bool pair = name.at(end).isHighSurrogate() && end + 1 < name.size() &&
                          name.at(end + 1).isLowSurrogate();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(name.at(end), name.at(end + 1)) : name.at(end).unicode();
        const qsizetype size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (bytes + size > budget) {
            break;
        }
        bytes += size;
        end += pair ? 2 : 1;
    }
    name.truncate(end);
    return name + kExtension;
}

}  // namespace quillane
