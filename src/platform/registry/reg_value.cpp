/*
 * Names the root keys, with anything but CurrentUser reading as HKEY_LOCAL_MACHINE, and builds
 * REG_DWORD values.
 */
#include "platform/registry/reg_value.h"

#include <QtEndian>

namespace quillane::reg {

QString rootKeyName(RootKey root) {
    return root == RootKey::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                        : QStringLiteral("HKEY_LOCAL_MACHINE");
}

RegValue RegValue::dword(qint32 v) {
    QByteArray bytes(4, '\0');
    // So 1 is stored as the bytes 01 00 00 00.
    qToLittleEndian<qint32>(v, bytes.data());
    return {RegType::Dword, bytes};
}

}  // namespace quillane::reg
