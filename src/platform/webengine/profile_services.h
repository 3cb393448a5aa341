#pragma once

class QWebEngineProfile;

namespace quillane::reg {
class Registry;
}

namespace quillane::platform {

class Desktop;

// What every window's page needs of their shared profile, set up once whichever window comes
// first: the engine's settings, the pop-up guard, downloads, notifications.
void SetUpProfile(QWebEngineProfile* profile, reg::Registry& registry, Desktop& desktop);

}  // namespace quillane::platform
