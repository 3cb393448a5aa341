#pragma once

#include <QString>

namespace quillane {

class Form1;
class OpenForms;
class SettingsStore;
namespace platform {
class Desktop;
class Places;
}  // namespace platform

namespace tools {

// The help pages lie in the data folder beside the program's folder: installed,
// PREFIX/share/quillane/help for PREFIX/bin/quillane; in the build tree, the copy the build puts
// at build/share/quillane/help for build/src/quillane.
QString HelpFolder(platform::Places& places);
// The contents page, or "" when the help is missing.
QString HelpIndexPath(platform::Places& places);

// Opens the help in a new Quillane window, so that help needs no other browser. Returns that
// window, or nothing when the help is missing (then nothing shows).
Form1* OpenHelp(OpenForms& forms, SettingsStore& store, platform::Desktop& desktop);

}  // namespace tools
}  // namespace quillane
