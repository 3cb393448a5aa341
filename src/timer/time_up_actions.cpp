// What happens when the countdown's display changes: while the countdown runs and the display
// reads 00:00:00, the one time-up action chosen on the Timer page.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "options/options_dialog.h"
#include "platform/desktop.h"
#include "settings/form_values.h"
#include "settings/settings_store.h"
#include "timer/countdown.h"
#include "timer/countdown_controls.h"
#include "timer/ding_sound.h"
#include "timer/exit_windows.h"
#include "timer/program_path.h"
#include "timer/timer_page.h"

namespace quillane {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;

// "Execute this program:": a program starts, anything else the desktop opens, a path that does
// not exist does nothing. Nothing of it ever reaches a shell.
void RunProgramPath(platform::Desktop& desktop, const QString& path) {
    const ProgramLaunch launch = DecideProgramLaunch(path);
    switch (launch.kind) {
        case ProgramLaunch::Kind::Start:
            desktop.StartArgv(QStringList{launch.program} + launch.arguments);
            break;
        case ProgramLaunch::Kind::Open:
            desktop.OpenDocument(launch.program);
            break;
        case ProgramLaunch::Kind::Nothing:
            break;
    }
}

}  // namespace

void CountdownControls::Label1_Change() {
    platform::Desktop& desktop = desktop_;
    SettingsStore& store = store_;
    Form1& primary = primaryWindow();

    // 1. to 3. Only a running countdown acts; a stopped one shows its full duration.
    const QString winPath = desktop.GetWinPath();
    resyncCountdown();
    if (!TimerEnabled(primary.Timer3)) {
        ShowFullDuration();
        return;
    }

    // 4. At most one choice is set, so at most one block acts; each ends Idle.
    Form2& options = forms_.options();
    const auto timeIsUp = [&] { return primary.Label1->text() == countdown::kTimeUp; };
    const auto controlsBackToIdle = [&] {
        options.timerPage().ResetTimerControls();
        primary.mnutimerstart->setEnabled(true);
    };
    // The reminder comes up over whichever of the program's windows the user is in.
    const auto message = [&](const QString& text) {
        QWidget* active = QApplication::activeWindow();
        desktop.MsgBox(text, QStringLiteral("Quillane"), MsgButtons::Ok, MsgIcon::None,
                       active ? active : &primary);
    };

    if (timeIsUp()) {
        SetCheckedIfRead(options.Check8, store.ReadCheck(values::kTimeUpMessage));
        if (options.Check8->isChecked()) {
            message(QStringLiteral("Time is up!"));
            desktop.PlaySound(DingSoundPath(winPath));
            controlsBackToIdle();
        }
    }
    if (timeIsUp()) {
        SetCheckedIfRead(options.Check9, store.ReadCheck(values::kTimeUpOwnMessage));
        if (options.Check9->isChecked()) {
            options.Text16->setText(store.ReadText(values::kTimeUpMessageText));
            message(QStringLiteral("Time is up. ") + options.Text16->text());
            desktop.PlaySound(DingSoundPath(winPath));
            controlsBackToIdle();
        }
    }
    if (timeIsUp()) {
        SetCheckedIfRead(options.Check10, store.ReadCheck(values::kTimeUpRunProgram));
        if (options.Check10->isChecked()) {
            options.Text17->setText(store.ReadText(values::kTimeUpProgram));
            RunProgramPath(desktop, options.Text17->text());
            controlsBackToIdle();
        }
    }
    if (timeIsUp()) {
        SetCheckedIfRead(options.Check11, store.ReadCheck(values::kTimeUpShutDown));
        if (options.Check11->isChecked()) {
            desktop.InternetAutodialHangup();
            QCoreApplication::processEvents();
            if (desktop.IsWindowsNT()) {
                cls_ExitWindows(desktop).ExitWindows(platform::EWX_POWEROFF);
            } else {
                desktop.StartProgram(QStringLiteral("RunDLL32.EXE SHELL32.DLL,SHExitWindowsEx 1"),
                                     platform::WindowState::MinimizedFocus);
            }
            controlsBackToIdle();
        }
    }
}

}  // namespace quillane
