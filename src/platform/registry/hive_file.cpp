#include "platform/registry/hive_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "platform/files/file_lock.h"
#include "platform/files/private_files.h"
#include "platform/registry/hive_format.h"

namespace quillane::reg {
namespace {

const QString kBackupSuffix = QStringLiteral(".bak");

// Whether the open file holds exactly `bytes`, read a piece at a time: a large hive is compared
// without a second copy of it in memory.
bool fileHolds(QFile& file, const std::optional<QByteArray>& bytes) {
    if (!bytes || file.size() != bytes->size()) {
        return false;
    }
    QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
    for (qsizetype at = 0; at < bytes->size();) {
        const qint64 got = file.read(piece.data(), piece.size());
        if (got <= 0 || at + got > bytes->size() ||
            std::memcmp(piece.constData(), bytes->constData() + at, size_t(got)) != 0) {
            return false;
        }
        at += got;
    }
    return file.atEnd();
}

// The whole file, from its start.
QByteArray readWhole(QFile& file) {
    file.seek(0);
    return file.readAll();
}

}  // namespace

HiveFile::HiveFile(QString path, RootKey root, DamageHandler onDamage,
                   UnreadableHandler onUnreadable)
    : path_(std::move(path)),
      lockPath_(path_ + QStringLiteral(".lock")),
      root_(root),
      onDamage_(std::move(onDamage)),
      onUnreadable_(std::move(onUnreadable)) {}

void HiveFile::tellUnreadable(const QString& reason) {
    unreadable_ = true;
    if (std::exchange(unreadableTold_, true)) {
        return;
    }
    if (onUnreadable_) {
        onUnreadable_(path_, reason);
    }
}

void HiveFile::start() {
    if (started_) {
        return;
    }
    started_ = true;
    // A writer killed mid-way leaves its temporary copy; while we hold the lock no writer is
    // at work, so whatever is left is stale.
    if (platform::hasStaleTemporaries(path_, kBackupSuffix)) {
        const platform::FileLock lock(lockPath_);
        if (lock.locked()) {
            platform::removeStaleTemporaries(path_, kBackupSuffix);
        }
    }
}

const HiveData& HiveFile::data() {
    start();
    reloadIfChanged();
    if (queued_.empty()) {
        return data_;
    }
    if (!view_ || viewOf_ != generation_) {
        // The file changed under the queued changes: they apply to it as it is now.
        view_ = data_;
        for (const Change& change : queued_) {
            view_->set(change.keyPath, change.name, change.value);
        }
        viewOf_ = generation_;
    }
    return *view_;
}

void HiveFile::replaceData(HiveData data) {
    data_ = std::move(data);
    ++generation_;
}

void HiveFile::reloadIfChanged() {
    const platform::FileStamp now = platform::stampOf(path_);
    if (loaded_ && now == stamp_) {
        return;
    }
    if (!now.exists) {
        replaceData(HiveData());
        bytes_.reset();
        stamp_ = now;
        loaded_ = true;
        unreadable_ = false;
        return;
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        tellUnreadable(file.errorString());
        return;  // keep what we had (nothing, at first); writes wait until it can be read
    }
    unreadable_ = false;
    loaded_ = true;
    stamp_ = now;
    if (fileHolds(file, bytes_)) {
        return;
    }
    const QByteArray bytes = readWhole(file);
    file.close();
    ParsedHive parsed = parseHive(bytes, root_);
    if (!parsed.damaged()) {
        replaceData(std::move(parsed.data));
        bytes_ = bytes;
        return;
    }
    // Repaired under the lock, so that no other writer comes between.
    bool repaired = false;
    {
        const platform::FileLock lock(lockPath_);
        QString error;
        repaired = lock.locked() && loadLocked(&error);
    }
    if (!repaired) {
        replaceData(std::move(parsed.data));  // the readable part, until a write can repair it
        bytes_.reset();
    }
    tellDamage();
}

bool HiveFile::loadLocked(QString* error) {
    const platform::FileStamp now = platform::stampOf(path_);
    if (!now.exists) {
        replaceData(HiveData());
        bytes_.reset();
        stamp_ = now;
        loaded_ = true;
        unreadable_ = false;
        return true;
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        tellUnreadable(*error);
        return false;  // unreadable is not damaged: never written over
    }
    unreadable_ = false;
    loaded_ = true;
    stamp_ = now;
    if (fileHolds(file, bytes_)) {
        return true;
    }
    const QByteArray bytes = readWhole(file);
    file.close();
    ParsedHive parsed = parseHive(bytes, root_);
    if (!parsed.damaged()) {
        replaceData(std::move(parsed.data));
        bytes_ = bytes;
        return true;
    }
    const QString savedAs = saveDamagedCopy();
    if (savedAs.isEmpty()) {
        *error = QStringLiteral("the damaged file could not be kept aside");
        replaceData(std::move(parsed.data));
        bytes_.reset();
        return false;  // could not be saved aside, so it must not be written over either
    }
    const QByteArray repaired = formatHive(parsed.data, root_, bytes.size());
    replaceData(std::move(parsed.data));
    damagedCopy_ = savedAs;
    if (!platform::writeFileDurably(path_, repaired, QString(), platform::FileAccess::OwnerOnly,
                                    error)) {
        bytes_.reset();
        return false;
    }
    bytes_ = repaired;
    stamp_ = platform::stampOf(path_);
    return true;
}

QString HiveFile::saveDamagedCopy() {
    const QString base = path_ + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 1; QFile::exists(target); ++n) {
        target = base + QLatin1Char('-') + QString::number(n);
    }
    // A copy, so that the hive is never missing, even for a moment.
    if (!QFile::copy(path_, target)) {
        return QString();
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

void HiveFile::tellDamage() {
    if (damagedCopy_.isEmpty()) {
        return;
    }
    const QString savedAs = std::exchange(damagedCopy_, QString());
    if (onDamage_) {
        onDamage_(path_, savedAs);
    }
}

HiveFile::Result HiveFile::set(const QString& keyPath, const QString& name, const RegValue& value,
                               QString* error) {
    return write({{keyPath, name, value}}, error);
}

HiveFile::Result HiveFile::queue(const QString& keyPath, const QString& name,
                                 const RegValue& value) {
    data();  // the file as it is now, with what is queued already
    if (!view_ || viewOf_ != generation_ || queued_.empty()) {
        // The batch's own copy, made once: the changes of a batch go into it one by one.
        view_ = data_;
        viewOf_ = generation_;
    }
    if (!view_->set(keyPath, name, value)) {
        if (queued_.empty()) {
            view_.reset();
        }
        return Result::Unchanged;
    }
    queued_.push_back({keyPath, name, value});
    return Result::Queued;
}

HiveFile::Result HiveFile::flush(QString* error) {
    if (queued_.empty()) {
        return Result::Unchanged;
    }
    const std::vector<Change> changes = std::exchange(queued_, {});
    std::optional<HiveData> prepared;
    if (view_ && viewOf_ == generation_) {
        prepared = std::move(view_);
    }
    view_.reset();
    return write(changes, error, std::move(prepared));
}

HiveFile::Result HiveFile::write(const std::vector<Change>& changes, QString* error,
                                 std::optional<HiveData> prepared) {
    start();
    Result result = Result::Failed;
    {
        if (!platform::MakePrivateFolder(QFileInfo(path_).absolutePath(), error)) {
            return Result::Failed;
        }
        const platform::FileLock lock(lockPath_);
        const quint64 before = generation_;
        if (!lock.locked()) {
            *error = lock.error();
        } else if (!loadLocked(error)) {
            result = unreadable_ ? Result::Unreadable : Result::Failed;
        } else {
            // Applied to the file as it is now, so that another program's writes since are kept;
            // when nobody wrote since the batch began, its own copy already holds them.
            const bool current = prepared && generation_ == before;
            HiveData next = current ? std::move(*prepared) : data_;
            bool changed = current;
            if (!current) {
                for (const Change& change : changes) {
                    changed = next.set(change.keyPath, change.name, change.value) || changed;
                }
            }
            const QByteArray bytes =
                changed ? formatHive(next, root_, bytes_ ? bytes_->size() : 0) : QByteArray();
            if (!changed || bytes == bytes_) {
                result = Result::Unchanged;
            } else if (platform::writeFileDurably(path_, bytes, kBackupSuffix,
                                                  platform::FileAccess::OwnerOnly, error)) {
                replaceData(std::move(next));
                bytes_ = bytes;
                stamp_ = platform::stampOf(path_);
                result = Result::Written;
            }
        }
    }
    tellDamage();
    return result;
}

}  // namespace quillane::reg
