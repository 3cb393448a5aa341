// The start-up of a main window, run once before it is first shown. Steps that name the primary
// main window act on it whichever window runs them.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStringListModel>
#include <QTimer>

#include "app/application.h"
#include "app/history_file.h"
#include "app/main_window.h"
#include "app/start_preparation.h"
#include "options/options_dialog.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "settings/apply_window_settings.h"
#include "settings/form_values.h"
#include "system/autodial.h"
#include "timer/countdown_controls.h"
#include "timer/timer_page.h"

namespace quillane {
namespace {

const QString kInternetSettings =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");

}  // namespace

bool Form1::Form_Load() {
    SettingsStore& store = app_.store();
    platform::Desktop& desktop = app_.desktop();
    Form1& primary = primaryWindow();

    // 1. One copy of the program at a time; a second one ends at once, handing the running
    // copy what it was asked to open (or bringing its window to the front).
    if (!desktop.AcquireSingleInstance()) {
        if (!desktop.ActivateRunningInstance(app_.startRequest())) {
            // A start that opens nothing says why.
            const QString problem = desktop.SingleInstanceProblem();
            app_.startFailure_ =
                problem.isEmpty()
                    ? tr("Quillane is already running but does not answer. Close that Quillane "
                         "(or end its process) and start it again.")
                    : tr("Quillane cannot start: %1").arg(problem);
        }
        return false;
    }
    // An address given to the program's start opens in the primary main window in place of the
    // home page.
    const bool startsWithAddress = !app_.startRequest().addresses.isEmpty();

    // 2. The user name.
    primary.Text5->setText(desktop.UserName());
    app_.setUserName(primary.Text5->text());

    // 3. The typed-address history.
    const QString historyPath = app_.historyFilePath();
    if (!QFile::exists(historyPath)) {
        history::CreateEmptyIfMissing(historyPath);
    } else {
        std::optional<PreparedHistory> prepared = app_.takePreparedHistory(historyPath);
        if (prepared) {
            LoadAddressList(std::move(*prepared));
        } else {
            LoadAddressList(history::ReadLines(historyPath));
        }
    }

    // 4. The e-mail menu names the desktop's mail program.
    if (desktop.IsWindowsNT()) {
        mnuemail->menuAction()->setVisible(false);
    } else {
        const RegistryText mailClient = store.ReadRegistryValue(
            HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Clients\\Mail"), QString());
        Text1->setText(AsText(mailClient));
        mnuemail->menuAction()->setVisible(true);
        if (mailClient) {
            mnuemail->setTitle(Text1->text());
        }
    }

    // 5. The My Info file.
    history::CreateEmptyIfMissing(app_.myInfoFilePath());

    // 6. The countdown mirrors are never shown.
    Text3->hide();
    Text4->hide();

    // 7. The countdown values.
    {
        const QString minutes = store.ReadText(values::kCountdownMinutes);
        const QString seconds = store.ReadText(values::kCountdownSeconds);
        primary.countdownControls().LoadCountdownMirrors(minutes, seconds);
    }
    // The Options dialog's choices as the dialog holds them once it has read the stored values.
    // The dialog is built only when it is opened; while it is not loaded, the start-up reads the
    // store as a freshly loaded dialog would, with the writes its controls' click behaviour
    // makes when a read changes them.
    Form2* dialog = app_.optionsIfLoaded();
    const auto readChoice = [&](QPushButton* Form2::*control, std::optional<bool> stored,
                                bool designed) {
        if (dialog) {
            SetCheckedIfRead(dialog->*control, stored);
            return (dialog->*control)->isChecked();
        }
        return stored.value_or(designed);
    };
    const auto readCheck = [&](QPushButton* Form2::*control, const QString& name, bool designed) {
        return readChoice(control, store.ReadCheck(name), designed);
    };
    const auto readYesNo = [&](QPushButton* Form2::*control, const QString& name, bool designed) {
        return readChoice(control, store.ReadYesNo(name), designed);
    };
    const auto setChoice = [&](QPushButton* Form2::*control, bool checked) {
        if (dialog) {
            (dialog->*control)->setChecked(checked);
        }
    };
    const auto readEntry = [&](QLineEdit* Form2::*entry, QLineEdit* mirror, const QString& name) {
        const QString text = store.ReadText(name);
        if (dialog) {
            (dialog->*entry)->setText(text);
        } else if (!text.isEmpty()) {
            // An empty entry taking the text: it keeps at most four characters, shows them in
            // the countdown's mirror and stores them.
            const QString kept = TimerEntryText(text);
            mirror->setText(kept);
            store.WriteText(name, kept);
        }
    };
    readEntry(&Form2::Text9, primary.Text3, values::kTimerEntryMinutes);
    readEntry(&Form2::Text15, primary.Text4, values::kTimerEntrySeconds);

    // 8. "Never Dialup" and 9. "Auto Dialup" load the home page at once.
    const bool neverDial = readCheck(&Form2::Check15, values::kNeverDial, false);
    if (neverDial) {
        if (!dialog) {
            StoreDialupChoice(store, false);
        }
        SetAddressText(WebBrowser1->LocationURL());
        if (!startsWithAddress) {
            WebBrowser1->GoHome();
        }
    }
    const bool autoDial = readCheck(&Form2::Check14, values::kAutoDial, false);
    if (autoDial) {
        if (!dialog) {
            StoreDialupChoice(store, true);
        }
        SetAddressText(WebBrowser1->LocationURL());
        if (!startsWithAddress) {
            WebBrowser1->GoHome();
        }
        desktop.InternetAutodial();
    }

    // 10. The primary main window's address bar; both values end up stored.
    const bool addressBar = readCheck(&Form2::Check16, values::kAddressBarEnabled, false);
    readCheck(&Form2::Check17, values::kAddressBarDisabled, false);
    primary.Combo1->setEnabled(addressBar);
    setChoice(&Form2::Check17, !addressBar);
    store.WriteCheck(values::kAddressBarEnabled, addressBar);
    store.WriteCheck(values::kAddressBarDisabled, !addressBar);

    // 11. The primary main window's start-up state: one of the three, stored as the only one.
    const auto storeStartupState = [&](QPushButton* Form2::*chosen) {
        const std::pair<QPushButton * Form2::*, QLatin1StringView> group[] = {
            {&Form2::Option5, values::kStartMinimized},
            {&Form2::Option6, values::kStartNormal},
            {&Form2::Option7, values::kStartMaximized}};
        for (const auto& [control, name] : group) {
            store.WriteYesNo(name, control == chosen);
            if (control != chosen) {
                setChoice(control, false);
            }
        }
    };
    if (readYesNo(&Form2::Option5, values::kStartMinimized, false)) {
        primary.setWindowState(primary.windowState() | Qt::WindowMinimized);
        Form_Resize();
        storeStartupState(&Form2::Option5);
    }
    if (readYesNo(&Form2::Option6, values::kStartNormal, false)) {
        const QSize screen = desktop.ScreenSize();
        const double screenWidth = ToTwips(screen.width());
        const double screenHeight = ToTwips(screen.height());
        const double width = screenWidth - 800;
        const double height = screenHeight - 1500;
        // The left edge at one third of the free width, not at the half.
        primary.resize(ToPixels(width), ToPixels(height));
        primary.move(ToPixels((screenWidth - width) / 3), ToPixels((screenHeight - height) / 2));
        show();
        storeStartupState(&Form2::Option6);
    }
    // Maximized is the designed choice: it holds unless another one was stored.
    if (readYesNo(&Form2::Option7, values::kStartMaximized, true)) {
        primary.setWindowState((primary.windowState() & ~Qt::WindowMinimized) |
                               Qt::WindowMaximized);
        show();
        Form_Resize();
        storeStartupState(&Form2::Option7);
    }

    // 12. The menu arrows.
    const bool folded = readCheck(&Form2::Check18, values::kMenusFolded, false);
    if (folded && !dialog) {
        store.WriteCheck(values::kMenusFolded, true);
    }
    primary.SetMenusFolded(folded);

    // 13. Let painting and the page's first events happen.
    QCoreApplication::processEvents();

    // 14. The site buttons' addresses.
    ReadSiteButtonAddresses(primary, store);

    // 15. The New Window check marks; the items stay enabled.
    ReadNewWindowCheckMarks(primary, store);

    // 16. The Quick Save folder and the history limit, into a loaded dialog; one loaded later
    // reads them itself.
    if (dialog) {
        dialog->Text18->setText(store.ReadText(values::kQuickSaveFolder));
        SetPositionIfRead(dialog->Slider1, store.ReadNumber(values::kHistoryLimit));
    }

    // 17. The countdown's state and the Timer menu.
    if (const auto running = store.ReadYesNo(values::kCountdownRunning)) {
        SetTimerEnabled(primary.Timer3, *running);
    }
    if (TimerEnabled(Timer3)) {
        mnutimerstart->setEnabled(false);
    } else {
        mnutimerstart->setEnabled(true);
        mnutimerpause->setEnabled(false);
    }
    primary.mnutimerpause->setText(QStringLiteral("Pause"));
    store.WriteText(values::kPauseCaption, primary.mnutimerpause->text());

    // 18. Connection limits.
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettings, values::kMaxConnectionsPerServer,
                             8);
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettings,
                             values::kMaxConnectionsPer1_0Server, 8);

    // 19. A leftover installer file goes.
    QFile::remove(desktop.GetWinPath() + QStringLiteral("/qn_add.exe"));

    if (isPrimary() && !isVisible()) {
        show();
    }
    return true;
}

}  // namespace quillane
