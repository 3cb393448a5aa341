#include "platform/registry/hive_file.h"

#include <QDateTime>
#include <QFile>

#include "platform/registry/hive_format.h"

namespace quillane::reg {

HiveFile::HiveFile(QString path, RootKey root, DamageHandler onDamage)
    : path_(std::move(path)), root_(root), onDamage_(std::move(onDamage)) {}

const HiveData& HiveFile::data() {
    reloadIfChanged();
    return data_;
}

void HiveFile::reloadIfChanged() {
    const platform::FileStamp now = platform::stampOf(path_);
    if (loaded_ && now == stamp_) {
        return;
    }
    loaded_ = true;
    stamp_ = now;
    writable_ = true;
    if (!now.exists) {
        data_ = HiveData();
        return;
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable is not damaged: keep what we had and never write over it.
        writable_ = false;
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    ParsedHive parsed = parseHive(bytes, root_);
    data_ = std::move(parsed.data);
    if (!parsed.damaged()) {
        return;
    }
    const QString savedAs = saveDamagedCopy();
    if (savedAs.isEmpty()) {
        writable_ = false;  // could not save it aside, so it must not be overwritten either
        return;
    }
    if (platform::writeFileDurably(path_, formatHive(data_, root_))) {
        stamp_ = platform::stampOf(path_);
    } else {
        stamp_ = {};
    }
    if (onDamage_) {
        onDamage_(path_, savedAs);
    }
}

QString HiveFile::saveDamagedCopy() {
    const QString base = path_ + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 1; QFile::exists(target); ++n) {
        target = base + QLatin1Char('-') + QString::number(n);
    }
    return QFile::rename(path_, target) ? target : QString();
}

bool HiveFile::replace(const HiveData& next) {
    reloadIfChanged();
    if (!writable_) {
        return false;
    }
    if (!platform::writeFileDurably(path_, formatHive(next, root_), QStringLiteral(".bak"))) {
        return false;
    }
    data_ = next;
    stamp_ = platform::stampOf(path_);
    return true;
}

}  // namespace quillane::reg
