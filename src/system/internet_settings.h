#pragma once

#include <QString>

namespace quillane {

// The system's Internet settings that the Options dialog writes and the web engine follows.
inline const QString kInternetSettingsKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
// The Internet security zone, whose values::kFileDownloadAction is 3 when downloads are disabled.
inline const QString kInternetZoneKey = kInternetSettingsKey + QStringLiteral("\\Zones\\3");
inline constexpr qint32 kActionDisabled = 3;

}  // namespace quillane
