#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "platform/registry/reg_value.h"

namespace quillane::reg {

// The keys and values of one hive in memory. Key paths are relative to the hive's root and use
// backslashes; key and value names compare without regard to case and keep the case of their
// first write.
class HiveData {
  public:
    struct Value {
        QString name;
        RegValue value;
    };
    struct Key {
        QString path;
        QHash<QString, Value> values;  // by lower-case name
    };

    const RegValue* find(const QString& keyPath, const QString& name) const;
    bool keyExists(const QString& keyPath) const;

    // Creates the key and every missing parent. Returns false when the value already held
    // exactly this type and data (nothing changed).
    bool set(const QString& keyPath, const QString& name, const RegValue& value);
    void createKey(const QString& keyPath);

    const QHash<QString, Key>& keys() const { return keys_; }
    // Keys sorted by path and values by name, for a file that reads well and diffs well.
    QList<const Key*> sortedKeys() const;
    static QList<const Value*> sortedValues(const Key& key);
    qsizetype valueCount() const;
    bool operator==(const HiveData& other) const;

    static QString normalizePath(const QString& keyPath);

  private:
    QHash<QString, Key> keys_;  // by lower-case path
};

}  // namespace quillane::reg
