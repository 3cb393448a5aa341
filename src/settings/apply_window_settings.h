#pragma once

namespace quillane {

class Form1;

// How a secondary main window came to be: asked for by a page, or opened from the menu bar
// (Spawn, Search).
enum class WindowKind { PopUp, MenuOpened };

// Sets up a secondary main window from the stored options, through the Options dialog's
// controls: New Window check marks, address bar, menu arrows, countdown items and date label,
// site buttons. A step whose value fails to read leaves its controls as they were.
void ApplyWindowSettings(Form1& target, WindowKind kind);

}  // namespace quillane
