/*
 * Maps a receive-window choice and the Windows family to the key, value name and data that the
 * Options dialog writes under HKEY_LOCAL_MACHINE. It also lists the modem instance keys that hold
 * the speaker command. The NT family gets a numeric value, the other family a text value.
 */
#include "system/receive_window.h"

#include "settings/value_names.h"

namespace quillane {

ReceiveWindowValue ReceiveWindowFor(ReceiveWindowChoice choice, bool windowsNT) {
    // The enumerator order picks the row, so Dialup is 0 and CableLarge is 3; CableMedium on NT
    // gives 32120. Both arrays have four entries, so the choice must be one of the four
    // enumerators.
    const int row = static_cast<int>(choice);
    if (windowsNT) {
        const qint32 sizes[] = {8192, 17520, 32120, 64240};
        return {QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters"),
                values::kTcpWindowSize, sizes[row]};
    }
    // The dial-up text has always been "8912" on this family, not 8192: kept as it was.
    const char* const texts[] = {"8912", "17520", "32120", "64240"};
    return {QStringLiteral("System\\CurrentControlSet\\Services\\VxD\\MSTCP"),
            values::kDefaultRcvWindow, QString::fromLatin1(texts[row])};
}

QStringList ModemInstanceKeys(bool windowsNT) {
    const QString base =
        windowsNT ? QStringLiteral(
                        "SYSTEM\\CurrentControlSet\\Control\\Class\\"
                        "{4D36E96D-E325-11CE-BFC1-08002BE10318}\\")
                  : QStringLiteral("System\\CurrentControlSet\\Services\\Class\\Modem\\");
    QStringList keys;
    // Each key is the base plus a four-digit, zero-padded number: n = 3 gives base + "0003".
    for (int n = 0; n < 6; ++n) {
        keys << base + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    }
    return keys;
}

}  // namespace quillane
