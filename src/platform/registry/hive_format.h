#pragma once

#include <QByteArray>
#include <QStringList>

#include "platform/registry/hive_data.h"

namespace quillane::reg {

// The regedit text format of a hive file: "REGEDIT4", a blank line, then a [ROOT\key] block for
// each key with one line per value.
struct ParsedHive {
    HiveData data;
    QStringList problems;  // one line per thing that did not parse; empty for a sound file
    bool damaged() const { return !problems.isEmpty(); }
};

ParsedHive parseHive(const QByteArray& bytes, RootKey root);
QByteArray formatHive(const HiveData& data, RootKey root);

}  // namespace quillane::reg
