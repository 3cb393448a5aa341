#include "platform/files/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

#include "platform/files/fd_write.h"

namespace quillane::platform {
namespace {

void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool fail(QString* error, int code) {
    if (error) {
        *error = QString::fromLocal8Bit(std::strerror(code));
    }
    return false;
}

}  // namespace

bool writeFileDurably(const QString& path, const QByteArray& bytes, const QString& backupSuffix,
                      FileAccess access, QString* error) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        // Say what stands in the way: the first part of the path that is not a folder.
        QString existing = info.absolutePath();
        while (!QFileInfo::exists(existing) && existing != QFileInfo(existing).absolutePath()) {
            existing = QFileInfo(existing).absolutePath();
        }
        return fail(error, QFileInfo(existing).isDir() ? EACCES : ENOTDIR);
    }
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // A hidden name of its own, so that a copy left by a crash is recognised as ours.
    QByteArray temp = folder + "/." + QFile::encodeName(info.fileName()) + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) {
        return fail(error, errno);
    }
    // Set on the open file, so that the umask cannot narrow it.
    const bool modeSet = access == FileAccess::OwnerOnly || ::fchmod(fd, 0644) == 0;
    const bool written = modeSet && writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!closed || !written) {
        ::unlink(temp.constData());
        return fail(error, written ? closeError : writeError);
    }
    if (!backupSuffix.isEmpty() && ::access(target.constData(), F_OK) == 0) {
        // A second name for the old file, swapped in atomically, so a backup always exists.
        const QByteArray backup = target + QFile::encodeName(backupSuffix);
        const QByteArray backupTemp = backup + ".new";
        ::unlink(backupTemp.constData());
        if (::link(target.constData(), backupTemp.constData()) == 0) {
            ::rename(backupTemp.constData(), backup.constData());
        }
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temp.constData());
        return fail(error, renameError);
    }
    syncFolder(folder);
    return true;
}

namespace {

// The names in the folder of `path` that writeFileDurably left behind.
QStringList staleTemporaries(const QString& path, const QString& backupSuffix) {
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    const QString name = info.fileName();
    const QString escaped = QRegularExpression::escape(name);
    const QRegularExpression temporary(QStringLiteral("^\\.%1\\.tmp-[A-Za-z0-9]{6}$").arg(escaped));
    // Earlier versions wrote "NAME.XXXXXX", private to the owner as every temporary file was.
    const QRegularExpression earlier(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(escaped));
    QStringList stale;
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        bool ours = temporary.match(entry).hasMatch();
        if (!ours && earlier.match(entry).hasMatch()) {
            struct stat st {};
            ours = ::lstat(QFile::encodeName(folder.filePath(entry)).constData(), &st) == 0 &&
                   S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0600;
        }
        if (ours ||
            (!backupSuffix.isEmpty() && entry == name + backupSuffix + QStringLiteral(".new"))) {
            stale << folder.filePath(entry);
        }
    }
    return stale;
}

}  // namespace

FileStamp stampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return {};
    }
    return {true,
            static_cast<quint64>(st.st_dev),
            static_cast<quint64>(st.st_ino),
            static_cast<quint64>(st.st_size),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<qint64>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

bool hasStaleTemporaries(const QString& path, const QString& backupSuffix) {
    return !staleTemporaries(path, backupSuffix).isEmpty();
}

void removeStaleTemporaries(const QString& path, const QString& backupSuffix) {
    for (const QString& file : staleTemporaries(path, backupSuffix)) {
        QFile::remove(file);
    }
}

}  // namespace quillane::platform
