#pragma once

namespace quillane {

class Form1;
class OpenForms;
class SettingsStore;
namespace platform {
class WallClock;
}

// How a secondary main window came to be: asked for by a page, or opened from the menu bar
// (Spawn, Search).
enum class WindowKind { PopUp, MenuOpened };

// Sets up a secondary main window from the stored options, through the Options dialog's
// controls: New Window check marks, address bar, menu arrows, countdown items and date label,
// site buttons. A step whose value fails to read leaves its controls as they were.
void ApplyWindowSettings(Form1& target, WindowKind kind, OpenForms& forms, SettingsStore& store,
                         platform::WallClock& clock);

// Steps shared with the primary main window's start-up.
// The stored new-window mode into the window's four New Window check marks.
void ReadNewWindowCheckMarks(Form1& window, SettingsStore& store);
// The five stored site addresses into the tool tips of the window's site buttons.
void ReadSiteButtonAddresses(Form1& window, SettingsStore& store);

}  // namespace quillane
