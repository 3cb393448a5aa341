/*
 * Turns a command line into a desktop action and carries it out. MapWindowsCommand, given the
 * Windows, system, drive C and home folders, yields a DesktopCommand, and Carry dispatches on its
 * kind. Also holds the file-search fallback and the lookup of the default mail command in the
 * settings store.
 */
#include "tools/launchers.h"

#include <QDir>
#include <QTabBar>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "options/options_dialog.h"
#include "settings/settings_store.h"

namespace quillane::tools {

using platform::Desktop;
using platform::DesktopTool;
using Kind = DesktopCommand::Kind;

WindowsFolders FoldersOf(platform::Places& places) {
    return {places.GetWinPath(), places.GetSystemPath(), places.DriveCFolder(), QDir::homePath()};
}

bool StartWindowsProgram(OpenForms& forms, Desktop& desktop, Form1* from,
                         const QString& commandLine) {
    return Carry(forms, desktop, from,
                 MapWindowsCommand(commandLine, FoldersOf(desktop), IsStartableProgram));
}

bool Carry(OpenForms& forms, Desktop& desktop, Form1* from, const DesktopCommand& command) {
    switch (command.kind) {
        case Kind::Nothing:
            return false;
        case Kind::Program:
            // Each case returns whether the desktop managed the action; only the Options page
            // counts as done without a check.
            return desktop.StartArgv(command.arguments);
        case Kind::Tool:
            return desktop.StartDesktopTool(command.tool, command.arguments);
        case Kind::FolderWindow:
            return desktop.ShowFolderInFileManager(command.arguments.value(0));
        case Kind::InternetOptions:
            ShowInternetOptions(forms, from);
            return true;
    }
    // Reached only for a kind value that the switch does not name.
    return false;
}

void ShowInternetOptions(OpenForms& forms, Form1* from) {
    Form2& options = forms.options();
    options.LoadOptionsDialog(from);
    // The lock keeps the other pages out of reach until the password is given.
    if (options.TabStrip1->isEnabled()) {
        // Tab index 2 is selected only while the tab strip is enabled; otherwise the dialog stays
        // on its current tab.
        options.TabStrip1->setCurrentIndex(2);
    }
}

void ShowFindDialog(platform::Programs& programs, const QString& folder) {
    // When no file-search tool starts, the folder is shown instead, with the home folder standing
    // in for an empty one.
    if (!programs.StartDesktopTool(DesktopTool::FileSearch, {folder})) {
        programs.ShowFolderInFileManager(folder.isEmpty() ? QDir::homePath() : folder);
    }
}

QString DefaultMailCommand(const SettingsStore& store) {
    const QString key = QStringLiteral("Software\\Clients\\Mail");
    // The mail client's name is read from the key's default value. An empty name returns ""
    // without the second read; a name such as "X" leads to the X\shell\open\command subkey.
    const QString client = AsText(store.ReadRegistryValue(HKEY_LOCAL_MACHINE, key, QString()));
    if (client.isEmpty()) {
        return QString();
    }
    return AsText(store.ReadRegistryValue(
        HKEY_LOCAL_MACHINE,
        key + QLatin1Char('\\') + client + QStringLiteral("\\shell\\open\\command"), QString()));
}

}  // namespace quillane::tools
