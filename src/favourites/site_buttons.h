#pragma once

namespace quillane {

class Form1;

// Gives a main window's five site buttons their pictures and lets a click (or Space or Enter
// while one has the focus) run its Click handler.
void SetUpSiteButtons(Form1& window);

}  // namespace quillane
