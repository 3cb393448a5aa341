#pragma once

#include <QString>
#include <optional>

#include "platform/registry/reg_value.h"

namespace quillane::reg {

// One value read straight from a hive file, for the few settings that are needed before the
// registry itself is set up (the web engine's proxy). The file is only read: a damaged file
// gives what its readable part holds and is left for the registry to repair and report.
std::optional<RegValue> peekHiveValue(const QString& hivePath, RootKey root, const QString& key,
                                      const QString& name);

// A REG_DWORD's number; nothing for a missing value or another type.
std::optional<qint32> dwordOf(const std::optional<RegValue>& value);

}  // namespace quillane::reg
