#include "tools/tools_menu.h"

#include <QAction>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "platform/desktop.h"
#include "platform/freedesktop/desktop_entry.h"
#include "settings/settings_store.h"
#include "tools/about_box.h"
#include "tools/help.h"
#include "tools/launchers.h"
#include "tools/run_dialog.h"

namespace quillane {

ToolsMenu::ToolsMenu(Form1& form, OpenForms& forms, SettingsStore& store,
                     platform::Desktop& desktop, std::function<QString()> myInfoFile)
    : QObject(&form),
      form_(form),
      forms_(forms),
      store_(store),
      desktop_(desktop),
      myInfoFile_(std::move(myInfoFile)) {
    const std::pair<QAction*, void (ToolsMenu::*)()> items[] = {
        {form.mnumyinfo, &ToolsMenu::mnumyinfo_Click},
        {form.mnunote, &ToolsMenu::mnunote_Click},
        {form.mnucalc, &ToolsMenu::mnucalc_Click},
        {form.mnucdplayer, &ToolsMenu::mnucdplayer_Click},
        {form.mnuhd, &ToolsMenu::mnuhd_Click},
        {form.mnufind, &ToolsMenu::mnufind_Click},
        {form.mnurun, &ToolsMenu::mnurun_Click},
        {form.mnudos, &ToolsMenu::mnudos_Click},
        {form.mnuemailread, &ToolsMenu::mnuemailread_Click},
        {form.mnuinternet, &ToolsMenu::mnuinternet_Click},
        {form.mnunow, &ToolsMenu::mnunow_Click},
        {form.mnuabout, &ToolsMenu::mnuabout_Click},
    };
    for (const auto& [action, handler] : items) {
        connect(action, &QAction::triggered, this, handler);
    }
}

// Every launcher ignores its own failure: nothing is shown and nothing retried.
void ToolsMenu::startWindowsProgram(const QString& commandLine) {
    tools::StartWindowsProgram(forms_, desktop_, &form_, commandLine);
}

void ToolsMenu::mnumyinfo_Click() {
    // The desktop's program for text files, asked for by name: a file that is still empty has
    // no type of its own to go by.
    const QString myInfo = myInfoFile_();
    if (!desktop_.StartDesktopTool(platform::DesktopTool::TextEditor, {myInfo})) {
        desktop_.OpenDocument(myInfo);
    }
}

void ToolsMenu::mnunote_Click() {
    startWindowsProgram(desktop_.GetWinPath() + QStringLiteral("/notepad.exe"));
}

void ToolsMenu::mnucalc_Click() {
    // The second attempt, in the system folder, is made whatever came of the first.
    startWindowsProgram(desktop_.GetWinPath() + QStringLiteral("/calc.exe"));
    startWindowsProgram(desktop_.GetSystemPath() + QStringLiteral("/calc.exe"));
}

void ToolsMenu::mnucdplayer_Click() {
    startWindowsProgram(desktop_.GetWinPath() + QStringLiteral("/cdplayer.exe"));
}

void ToolsMenu::mnuhd_Click() {
    startWindowsProgram(desktop_.GetWinPath() + QStringLiteral("/EXPLORER.EXE /n,/e,c:\\"));
}

void ToolsMenu::mnufind_Click() {
    tools::ShowFindDialog(desktop_, QString());
}

void ToolsMenu::mnurun_Click() {
    QString title;
    QString description;
    tools::ShowRunDialog(forms_, desktop_, &form_, title, description);
}

void ToolsMenu::mnudos_Click() {
    startWindowsProgram(desktop_.IsWindowsNT() ? QStringLiteral("cmd.exe")
                                               : QStringLiteral("command.com"));
}

void ToolsMenu::mnuemailread_Click() {
    // The mail program's command comes from its desktop entry, quoted the way entries quote.
    const QStringList command = platform::splitExecLine(tools::DefaultMailCommand(store_));
    if (!command.isEmpty() && tools::IsStartableProgram(command.first())) {
        desktop_.StartArgv(command);
    }
}

void ToolsMenu::mnuinternet_Click() {
    startWindowsProgram(QStringLiteral("RunDLL32.EXE shell32.dll,Control_RunDLL inetcpl.cpl,,0"));
}

void ToolsMenu::mnunow_Click() {
    tools::OpenHelp(forms_, store_, desktop_);
}

void ToolsMenu::mnuabout_Click() {
    forms_.about().ShowFrom(&form_);
}

}  // namespace quillane
