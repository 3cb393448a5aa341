#pragma once

#include <QString>

#include "platform/desktop.h"
#include "platform/desktop/programs.h"
#include "tools/windows_programs.h"

namespace quillane {

class OpenForms;
class Form1;
class SettingsStore;

namespace tools {

// The compatibility folders and the stand-ins for drive C and the user's folder.
WindowsFolders FoldersOf(platform::Places& places);

// Starts a Windows command line through the table of Windows programs (MapWindowsCommand):
// never through a shell and without waiting. `from` is the main window whose menu was used.
// False when nothing could be started; callers ignore it as the launchers ignore failures.
bool StartWindowsProgram(OpenForms& forms, platform::Desktop& desktop, Form1* from,
                         const QString& commandLine);
// Carries out a mapped command.
bool Carry(OpenForms& forms, platform::Desktop& desktop, Form1* from,
           const DesktopCommand& command);

// The Internet Options stand-in: the Options dialog, filled, shown and locked as always, on its
// Settings tab unless the administrator lock holds the tab strip.
void ShowInternetOptions(OpenForms& forms, Form1* from);

// The shell's search window: a file-search program in `folder` ("" for none), else a file
// manager window on it (the user's folder when "").
void ShowFindDialog(platform::Programs& programs, const QString& folder);

// The default mail program's command line from HKEY_LOCAL_MACHINE "Software\Clients\Mail";
// "" when no client is recorded.
QString DefaultMailCommand(const SettingsStore& store);

}  // namespace tools
}  // namespace quillane
