#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace quillane::reg {

// The two root keys, as the 32-bit predefined handles the rest of the program passes around.
enum class RootKey : quint32 {
    CurrentUser = 0x80000001,
    LocalMachine = 0x80000002,
};

QString rootKeyName(RootKey root);

// Value types keep their registry numbers so that hex(N) in a hive file names them directly.
enum class RegType : quint32 {
    None = 0,
    Sz = 1,
    ExpandSz = 2,
    Binary = 3,
    Dword = 4,
    MultiSz = 7,
    Qword = 11,
};

// One stored value. Text types hold UTF-8 bytes without a terminator (they may hold a NUL
// when another program stored one); REG_DWORD holds four little-endian bytes.
struct RegValue {
    RegType type = RegType::None;
    QByteArray data;

    static RegValue text(const QString& s) { return {RegType::Sz, s.toUtf8()}; }
    static RegValue dword(qint32 v);
    friend bool operator==(const RegValue&, const RegValue&) = default;
};

}  // namespace quillane::reg
