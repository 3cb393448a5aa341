#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quillane::platform {

// The engine writes a download into "NAME.download" beside the file it is for (into
// "NAME (2).download" and so on when that name is taken) and gives it its name when it is
// complete. The partial files this program's downloads write are listed in a file of their own,
// so that what a copy that ended in the middle (killed, crashed, the machine off) left behind is
// removed at the next start; files the program did not make are never touched.
class DownloadJournal {
  public:
    struct Entry {
        QString partial;  // the file being written
        QString target;   // the file it becomes
        QString address;  // where it comes from
        bool operator==(const Entry&) const = default;
    };

    explicit DownloadJournal(QString path);

    // Notes a partial file a download of this program writes.
    void add(const Entry& entry);
    // Forgets `partial` once it is no longer there (complete, or removed by the engine).
    void forgetIfGone(const QString& partial);
    QList<Entry> entries() const;

    // Removes the partial files listed that no running download of this program holds (`held`)
    // and forgets them; returns those that were there.
    QList<Entry> removeLeftovers(const QSet<QString>& held);

  private:
    void write(const QList<Entry>& entries);

    QString path_;
};

// The partial files there are now for a download into `target` ("NAME.download",
// "NAME (N).download"), newest name last.
QStringList PartialFilesFor(const QString& target);

}  // namespace quillane::platform
