#pragma once

#include <QString>

namespace quillane {

// The system's Internet settings that the Options dialog writes and the web engine follows.
inline const QString kInternetSettingsKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
// The Internet security zone; its "1803" is the file-download action (3 = disabled).
inline const QString kInternetZoneKey = kInternetSettingsKey + QStringLiteral("\\Zones\\3");
inline const QString kFileDownloadAction = QStringLiteral("1803");
inline constexpr qint32 kActionDisabled = 3;

}  // namespace quillane
