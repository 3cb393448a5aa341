#include "platform/registry/hive_data.h"

#include <QStringList>
#include <algorithm>

namespace quillane::reg {

QString HiveData::normalizePath(const QString& keyPath) {
    const bool clean = !keyPath.startsWith(QLatin1Char('\\')) &&
                       !keyPath.endsWith(QLatin1Char('\\')) &&
                       !keyPath.contains(QLatin1String("\\\\"));
    if (clean) {
        return keyPath;  // the usual case, without splitting
    }
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

const RegValue* HiveData::find(const QString& keyPath, const QString& name) const {
    auto key = keys_.constFind(normalizePath(keyPath).toLower());
    if (key == keys_.cend()) {
        return nullptr;
    }
    auto value = key->values.constFind(name.toLower());
    return value == key->values.cend() ? nullptr : &value->value;
}

bool HiveData::keyExists(const QString& keyPath) const {
    return keys_.contains(normalizePath(keyPath).toLower());
}

void HiveData::createKey(const QString& keyPath) {
    const QStringList parts = normalizePath(keyPath).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path = path.isEmpty() ? part : path + QLatin1Char('\\') + part;
        const QString lower = path.toLower();
        if (!keys_.contains(lower)) {
            keys_.insert(lower, Key{path, {}});
        }
    }
}

bool HiveData::set(const QString& keyPath, const QString& name, const RegValue& value) {
    const QString path = normalizePath(keyPath);
    createKey(path);
    Key& key = keys_[path.toLower()];
    const QString lower = name.toLower();
    auto it = key.values.find(lower);
    if (it == key.values.end()) {
        key.values.insert(lower, Value{name, value});
        return true;
    }
    if (it->value == value) {
        return false;
    }
    it->value = value;
    return true;
}

qsizetype HiveData::valueCount() const {
    qsizetype n = 0;
    for (const Key& key : keys_) {
        n += key.values.size();
    }
    return n;
}

bool HiveData::operator==(const HiveData& other) const {
    if (keys_.size() != other.keys_.size()) {
        return false;
    }
    for (auto key = keys_.cbegin(); key != keys_.cend(); ++key) {
        auto o = other.keys_.constFind(key.key());
        if (o == other.keys_.cend() || o->values.size() != key->values.size()) {
            return false;
        }
        for (auto v = key->values.cbegin(); v != key->values.cend(); ++v) {
            auto ov = o->values.constFind(v.key());
            if (ov == o->values.cend() || !(ov->value == v->value)) {
                return false;
            }
        }
    }
    return true;
}

QList<const HiveData::Key*> HiveData::sortedKeys() const {
    QList<const Key*> out;
    out.reserve(keys_.size());
    for (const Key& key : keys_) {
        out << &key;
    }
    std::sort(out.begin(), out.end(), [](const Key* a, const Key* b) {
        return a->path.compare(b->path, Qt::CaseInsensitive) < 0;
    });
    return out;
}

QList<const HiveData::Value*> HiveData::sortedValues(const Key& key) {
    QList<const Value*> out;
    out.reserve(key.values.size());
    for (const Value& v : key.values) {
        out << &v;
    }
    std::sort(out.begin(), out.end(), [](const Value* a, const Value* b) {
        return a->name.compare(b->name, Qt::CaseInsensitive) < 0;
    });
    return out;
}

}  // namespace quillane::reg
