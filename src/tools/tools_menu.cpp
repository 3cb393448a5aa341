// The Tools, E-mail, Preferences and Help menu items that start the desktop's tools, open the
// help and show the About box.
#include <QAction>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/desktop.h"
#include "platform/freedesktop/desktop_entry.h"
#include "tools/about_box.h"
#include "tools/help.h"
#include "tools/launchers.h"
#include "tools/run_dialog.h"

namespace quillane {

void Form1::connectTools() {
    const std::pair<QAction*, void (Form1::*)()> items[] = {
        {mnumyinfo, &Form1::on_mnumyinfo_Click},
        {mnunote, &Form1::on_mnunote_Click},
        {mnucalc, &Form1::on_mnucalc_Click},
        {mnucdplayer, &Form1::on_mnucdplayer_Click},
        {mnuhd, &Form1::on_mnuhd_Click},
        {mnufind, &Form1::on_mnufind_Click},
        {mnurun, &Form1::on_mnurun_Click},
        {mnudos, &Form1::on_mnudos_Click},
        {mnuemailread, &Form1::on_mnuemailread_Click},
        {mnuinternet, &Form1::on_mnuinternet_Click},
        {mnunow, &Form1::on_mnunow_Click},
        {mnuabout, &Form1::on_mnuabout_Click},
    };
    for (const auto& [action, handler] : items) {
        connect(action, &QAction::triggered, this, handler);
    }
}

// Every launcher ignores its own failure: nothing is shown and nothing retried.

void Form1::on_mnumyinfo_Click() {
    // The desktop's program for text files, asked for by name: a file that is still empty has
    // no type of its own to go by.
    platform::Desktop& desktop = app_.desktop();
    const QString myInfo = app_.myInfoFilePath();
    if (!desktop.StartDesktopTool(platform::DesktopTool::TextEditor, {myInfo})) {
        desktop.OpenDocument(myInfo);
    }
}

void Form1::on_mnunote_Click() {
    tools::StartWindowsProgram(app_, this,
                               app_.desktop().GetWinPath() + QStringLiteral("/notepad.exe"));
}

void Form1::on_mnucalc_Click() {
    // The second attempt, in the system folder, is made whatever came of the first.
    tools::StartWindowsProgram(app_, this,
                               app_.desktop().GetWinPath() + QStringLiteral("/calc.exe"));
    tools::StartWindowsProgram(app_, this,
                               app_.desktop().GetSystemPath() + QStringLiteral("/calc.exe"));
}

void Form1::on_mnucdplayer_Click() {
    tools::StartWindowsProgram(app_, this,
                               app_.desktop().GetWinPath() + QStringLiteral("/cdplayer.exe"));
}

void Form1::on_mnuhd_Click() {
    tools::StartWindowsProgram(
        app_, this, app_.desktop().GetWinPath() + QStringLiteral("/EXPLORER.EXE /n,/e,c:\\"));
}

void Form1::on_mnufind_Click() {
    tools::ShowFindDialog(app_.desktop(), QString());
}

void Form1::on_mnurun_Click() {
    QString title;
    QString description;
    tools::ShowRunDialog(app_, this, title, description);
}

void Form1::on_mnudos_Click() {
    tools::StartWindowsProgram(
        app_, this,
        app_.desktop().IsWindowsNT() ? QStringLiteral("cmd.exe") : QStringLiteral("command.com"));
}

void Form1::on_mnuemailread_Click() {
    // The mail program's command comes from its desktop entry, quoted the way entries quote.
    const QStringList command = platform::splitExecLine(tools::DefaultMailCommand(app_.store()));
    if (!command.isEmpty() && tools::IsStartableProgram(command.first())) {
        app_.desktop().StartArgv(command);
    }
}

void Form1::on_mnuinternet_Click() {
    tools::StartWindowsProgram(
        app_, this, QStringLiteral("RunDLL32.EXE shell32.dll,Control_RunDLL inetcpl.cpl,,0"));
}

void Form1::on_mnunow_Click() {
    tools::OpenHelp(app_);
}

void Form1::on_mnuabout_Click() {
    app_.about().ShowFrom(this);
}

}  // namespace quillane
