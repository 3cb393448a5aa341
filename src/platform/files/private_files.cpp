/*
 * Creates folders and files that only their owner may read. New ones get modes 0700 and 0600, and
 * existing ones of the user's lose their group and other rights. openPrivate is the shared path
 * for files: it prepares the parent folder, opens with the caller's flags and then tightens the
 * result.
 */
#include "platform/files/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/files/fd_write.h"

namespace quillane::platform {
namespace {

constexpr mode_t kGroupAndOthers = 0077;

// Takes group and other rights from a file or folder of the user's.
void tighten(const QByteArray& path) {
    // The mask 07700 keeps the owner bits and the setuid, setgid and sticky bits, so 0644 becomes
    // 0600.
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && st.st_uid == ::geteuid() &&
        (st.st_mode & kGroupAndOthers) != 0) {
        ::chmod(path.constData(), st.st_mode & 07700);
    }
}

int openPrivate(const QString& path, int flags) {
    if (!MakePrivateFolder(QFileInfo(path).absolutePath())) {
        return -1;
    }
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), flags | O_CLOEXEC, 0600);
    if (fd >= 0) {
        tighten(name);
    }
    return fd;
}

}  // namespace

bool MakePrivateFolder(const QString& folder, QString* error) {
    const auto fail = [error](int code) {
        if (error) {
            *error = QString::fromLocal8Bit(std::strerror(code));
        }
        return false;
    };
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString path;
    for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(path);
        // EEXIST is accepted for every part, so existing parents keep their modes; only the final
        // folder is checked and tightened below.
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
            return fail(errno);
        }
    }
    const QByteArray name = QFile::encodeName(absolute);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        return fail(errno);
    }
    // A plain file with that name also gives EEXIST above, so the type is checked here.
    if (!S_ISDIR(st.st_mode)) {
        return fail(ENOTDIR);
    }
    tighten(name);
    return true;
}

bool CreatePrivateFile(const QString& path) {
    const int fd = openPrivate(path, O_RDONLY | O_CREAT);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool RecreatePrivateFile(const QString& path) {
    ::unlink(QFile::encodeName(path).constData());
    const int fd = openPrivate(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool AppendToPrivateFile(const QString& path, const QByteArray& bytes) {
    const int fd = openPrivate(path, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, bytes);
    // Close runs even after a failed write, and either failure makes the result false.
    return ::close(fd) == 0 && written;
}

}  // namespace quillane::platform
