#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "platform/registry/reg_value.h"

namespace quillane::reg {

// The keys and values of one hive in memory, as a tree: each key holds its own name only, so a
// deep key costs its length and no more. Key paths are relative to the hive's root and use
// backslashes; key and value names compare without regard to case and keep the case of their
// first write.
class HiveData {
  public:
    struct Value {
        QString name;
        RegValue value;
    };

    HiveData();

    const RegValue* find(const QString& keyPath, const QString& name) const;
    bool keyExists(const QString& keyPath) const;

    // A key as made by createKey(), to write value after value into without finding it again.
    using KeyId = int;

    // Creates the key and every missing parent. Returns false when the value already held
    // exactly this type and data (nothing changed).
    bool set(const QString& keyPath, const QString& name, const RegValue& value);
    bool setIn(KeyId key, const QString& name, RegValue value);
    KeyId createKey(const QString& keyPath);

    // Every key, parents before their subkeys and siblings sorted by name, with its path, its
    // values sorted by name, and whether it has subkeys. The root comes first with path "".
    using KeyVisitor = std::function<void(const QString& path, const QList<const Value*>& values,
                                          bool hasSubkeys)>;
    void forEachKey(const KeyVisitor& visit) const;

    qsizetype keyCount() const { return static_cast<qsizetype>(nodes_.size()) - 1; }
    qsizetype valueCount() const;
    // Same keys and values, names spelled alike.
    bool operator==(const HiveData& other) const;

    // The path without empty parts ("\a\\b\" is "a\b").
    static QString normalizePath(const QString& keyPath);
    // A key name that a hive file can hold: not empty, no backslash, NUL or line feed.
    static bool isStorableKeyName(QStringView name);

  private:
    struct Node {
        QString name;
        QHash<QString, int> children;  // by lower-case name
        QHash<QString, Value> values;  // by lower-case name
    };
    int findNode(const QString& keyPath) const;
    int makeNode(const QString& keyPath);
    QList<int> sortedChildren(const Node& node) const;

    std::vector<Node> nodes_;  // nodes_[0] is the root
};

}  // namespace quillane::reg
