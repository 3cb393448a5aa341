#include "platform/qt_platform.h"

#include <QtGlobal>

namespace quillane::platform {

QString QtPlatformFor(const SessionDisplays& session) {
    if (!session.qtPlatform.isEmpty()) {
        return QString();
    }
    if (!session.x11Display.isEmpty()) {
        return session.waylandDisplay.isEmpty() ? QStringLiteral("xcb")
                                                : QStringLiteral("xcb;wayland");
    }
    if (!session.waylandDisplay.isEmpty()) {
        return QStringLiteral("wayland");
    }
    return QString();  // neither: Qt says what is missing
}

QString ChooseQtPlatform() {
    const QString chosen =
        QtPlatformFor({qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                       qEnvironmentVariable("WAYLAND_DISPLAY")});
    if (!chosen.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", chosen.toUtf8());
    }
    return chosen;
}

void HandBackQtPlatform(const QString& chosen) {
    // Only a value set here goes: the user's own one stays for the programs they start.
    if (!chosen.isEmpty() && qEnvironmentVariable("QT_QPA_PLATFORM") == chosen) {
        qunsetenv("QT_QPA_PLATFORM");
    }
}

}  // namespace quillane::platform
