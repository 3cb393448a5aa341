/*
 * Keeps a JSON array of the partial download files this program writes, so that those left by an
 * earlier run can be removed. Every change reads the whole list with entries(), edits it and
 * writes it all back; an empty list deletes the file instead. removeLeftovers deletes listed files
 * that no running download holds. PartialFilesFor finds the engine's partial files for a target by
 * their names.
 */
#include "platform/webengine/download_journal.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "platform/files/durable_file.h"
#include "platform/files/private_files.h"

namespace quillane::platform {
namespace {

bool isPlainFile(const QString& path) {
    // lstat does not follow links: a symbolic link in a partial file's place is not a plain file,
    // so it is neither removed nor kept.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

DownloadJournal::DownloadJournal(QString path) : path_(std::move(path)) {}

QList<DownloadJournal::Entry> DownloadJournal::entries() const {
    QFile file(path_);
    // A missing or unreadable journal reads as empty. Content that is not a JSON array also gives
    // no entries, as array() is then empty.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<Entry> read;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject o = value.toObject();
        // A missing field reads as an empty string. An entry with an empty or relative partial
        // path is dropped by the check below.
        const Entry entry{o.value(QLatin1String("partial")).toString(),
                          o.value(QLatin1String("target")).toString(),
                          o.value(QLatin1String("address")).toString()};
        // Only what this program names its partial files, whatever the file says.
        if (QDir::isAbsolutePath(entry.partial) &&
            entry.partial.endsWith(QLatin1String(".download"))) {
            read << entry;
        }
    }
    return read;
}

void DownloadJournal::write(const QList<Entry>& entries) {
    // Removing the file rather than writing "[]" leaves entries() nothing to open the next time.
    if (entries.isEmpty()) {
        QFile::remove(path_);
        return;
    }
    QJsonArray array;
    for (const Entry& e : entries) {
        array.append(QJsonObject{{QLatin1String("partial"), e.partial},
                                 {QLatin1String("target"), e.target},
                                 {QLatin1String("address"), e.address}});
    }
    MakePrivateFolder(QFileInfo(path_).absolutePath());
    // The whole list goes to disk through writeFileDurably in one call, replacing what the file
    // held before.
    writeFileDurably(path_, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void DownloadJournal::add(const Entry& entry) {
    QList<Entry> all = entries();
    // One entry per partial path: adding a path already listed replaces its old entry, and the new
    // one goes to the end.
    all.removeIf([&](const Entry& e) { return e.partial == entry.partial; });
    all << entry;
    write(all);
}

void DownloadJournal::forgetIfGone(const QString& partial) {
    // Nothing changes while the partial file still exists, or for an empty path (a download whose
    // partial file was never found).
    if (partial.isEmpty() || QFileInfo::exists(partial)) {
        return;
    }
    QList<Entry> all = entries();
    // The journal is rewritten only when an entry was actually dropped.
    if (all.removeIf([&](const Entry& e) { return e.partial == partial; }) > 0) {
        write(all);
    }
}

QList<DownloadJournal::Entry> DownloadJournal::removeLeftovers(const QSet<QString>& held) {
    QList<Entry> kept;
    QList<Entry> removed;
    for (const Entry& entry : entries()) {
        if (held.contains(entry.partial)) {
            kept << entry;
        } else if (!isPlainFile(entry.partial)) {
            continue;  // gone, or something else in its place now: not the program's to touch
        } else if (QFile::remove(entry.partial)) {
            removed << entry;
        } else {
            kept << entry;  // there, but it cannot be removed now: tried again next time
        }
    }
    // Entries whose file was gone are neither kept nor returned, so they leave the journal here.
    write(kept);
    return removed;
}

QStringList PartialFilesFor(const QString& target) {
    const QFileInfo info(target);
    // The file name is escaped, so its dots and brackets match only themselves. For target
    // "/d/report.pdf", "report.pdf.download" and "report.pdf (2).download" match, but "report.pdf
    // (x).download" does not.
    const QRegularExpression partial(QStringLiteral("^%1( \\(\\d+\\))?\\.download$")
                                         .arg(QRegularExpression::escape(info.fileName())));
    QStringList found;
    const QDir folder = info.absoluteDir();
    for (const QString& name :
         folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (partial.match(name).hasMatch()) {
            found << folder.filePath(name);
        }
    }
    return found;
}

}  // namespace quillane::platform
