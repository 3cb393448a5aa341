#pragma once

#include <QString>

#include "settings/settings_store.h"

// The countdown's state as the store keeps it between the menu, the Timer page and a restart.
namespace quillane::countdown_store {

inline const QString kPause = QStringLiteral("Pause");
inline const QString kResume = QStringLiteral("Resume");

inline void StoreRunning(SettingsStore& store, bool running) {
    store.WriteYesNo(values::kCountdownRunning, running);
}

inline void StorePauseCaption(SettingsStore& store, const QString& caption) {
    store.WriteText(values::kPauseCaption, caption);
}

}  // namespace quillane::countdown_store
