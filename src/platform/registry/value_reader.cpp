/*
 * Reads single registry values straight from a hive file, without a Registry object. peekHiveValue
 * parses the whole file and looks up one value; dwordOf turns such a value into a number.
 */
#include "platform/registry/value_reader.h"

#include <QFile>
#include <QtEndian>

#include "platform/registry/hive_format.h"

namespace quillane::reg {

std::optional<RegValue> peekHiveValue(const QString& hivePath, RootKey root, const QString& key,
                                      const QString& name) {
    QFile file(hivePath);
    // A missing or unopenable hive file gives no value, the same as a value the file does not
    // hold.
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const ParsedHive parsed = parseHive(file.readAll(), root);
    const RegValue* value = parsed.data.find(key, name);
    return value ? std::optional<RegValue>(*value) : std::nullopt;
}

std::optional<qint32> dwordOf(const std::optional<RegValue>& value) {
    // A Dword whose data is not exactly four bytes gives nothing rather than a misread number.
    if (!value || value->type != RegType::Dword || value->data.size() != 4) {
        return std::nullopt;
    }
    return qFromLittleEndian<qint32>(value->data.constData());
}

}  // namespace quillane::reg
