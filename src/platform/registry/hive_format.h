#pragma once

#include <QByteArray>
#include <QStringList>

#include "platform/registry/hive_data.h"

namespace quillane::reg {

// The regedit text format of a hive file: "REGEDIT4", a blank line, then a [ROOT\key] block for
// each key with one line per value. The reader also takes what the registry editor of the
// designed platform saves ("Windows Registry Editor Version 5.00", UTF-16 with a byte-order
// mark), lines in Latin-1, spaces around "=", and a last line without its line feed.
struct ParsedHive {
    HiveData data;
    QStringList problems;  // one line per thing that did not parse; empty for a sound file
    bool damaged() const { return !problems.isEmpty(); }
};

ParsedHive parseHive(const QByteArray& bytes, RootKey root);
// Writes every value so that parseHive gives it back exactly: text that the quoted form cannot
// hold goes out in the hex(N) form. Keys are written once each, parents implied by their
// subkeys, so the file grows with the data and no faster.
// `sizeHint`, the size of the file last written, saves growing the result step by step.
QByteArray formatHive(const HiveData& data, RootKey root, qsizetype sizeHint = 0);

}  // namespace quillane::reg
