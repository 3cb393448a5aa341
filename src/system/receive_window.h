#pragma once

#include <QString>
#include <QStringList>
#include <variant>

namespace quillane {

// Where each Windows family keeps a connection setting, and what the Options dialog writes
// there. The values are kept in the hive only: Linux tunes its TCP window and modems itself.

// The receive-window choices, in the order of the " Optimize Speed" buttons.
enum class ReceiveWindowChoice { Dialup, CableSmall, CableMedium, CableLarge };

struct ReceiveWindowValue {
    QString key;  // under HKEY_LOCAL_MACHINE
    QString name;
    std::variant<qint32, QString> data;  // REG_DWORD on the one family, REG_SZ on the other
};

ReceiveWindowValue ReceiveWindowFor(ReceiveWindowChoice choice, bool windowsNT);

// The six modem instance keys (0000 to 0005, in that order) under HKEY_LOCAL_MACHINE whose
// values::kModemUserInit carries the speaker command.
QStringList ModemInstanceKeys(bool windowsNT);

}  // namespace quillane
