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
#include "options/options_dialog.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "settings/apply_window_settings.h"
#include "settings/form_values.h"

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
        desktop.ActivateRunningInstance(app_.startRequest());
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
        LoadAddressList(history::ReadLines(historyPath));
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
        const QString minutes = AsText(store.ReadOption(QStringLiteral("Textbox3f1Value")));
        const QString seconds = AsText(store.ReadOption(QStringLiteral("Textbox4f1Value")));
        primary.LoadCountdownMirrors(minutes, seconds);
    }
    Form2& options = app_.options();
    options.Text9->setText(AsText(store.ReadOption(QStringLiteral("Textbox9f2Value"))));
    options.Text15->setText(AsText(store.ReadOption(QStringLiteral("Textbox15f2Value"))));

    // 8. "Never Dialup" and 9. "Auto Dialup" load the home page at once.
    ReadCheckInto(app_.options().Check15, store.ReadOption(QStringLiteral("check15value")));
    if (app_.options().Check15->isChecked()) {
        SetAddressText(WebBrowser1->LocationURL());
        if (!startsWithAddress) {
            WebBrowser1->GoHome();
        }
    }
    ReadCheckInto(app_.options().Check14, store.ReadOption(QStringLiteral("check14value")));
    if (app_.options().Check14->isChecked()) {
        SetAddressText(WebBrowser1->LocationURL());
        if (!startsWithAddress) {
            WebBrowser1->GoHome();
        }
        desktop.InternetAutodial();
    }

    // 10. The primary main window's address bar; both values end up stored.
    ReadCheckInto(app_.options().Check16, store.ReadOption(QStringLiteral("check16value")));
    ReadCheckInto(app_.options().Check17, store.ReadOption(QStringLiteral("check17value")));
    if (app_.options().Check16->isChecked()) {
        primary.Combo1->setEnabled(true);
        store.WriteOption(QStringLiteral("check16value"), CheckText(true));
        app_.options().Check17->setChecked(false);
        store.WriteOption(QStringLiteral("check17value"), CheckText(false));
    } else {
        primary.Combo1->setEnabled(false);
        app_.options().Check17->setChecked(true);
        store.WriteOption(QStringLiteral("check17value"), CheckText(true));
        store.WriteOption(QStringLiteral("check16value"), CheckText(false));
    }

    // 11. The primary main window's start-up state.
    ReadYesNoInto(app_.options().Option5, store.ReadOption(QStringLiteral("option5value")));
    if (app_.options().Option5->isChecked()) {
        primary.setWindowState(primary.windowState() | Qt::WindowMinimized);
        Form_Resize();
        store.WriteOption(QStringLiteral("option5value"), YesNoText(true));
        app_.options().Option6->setChecked(false);
        store.WriteOption(QStringLiteral("option6value"), YesNoText(false));
        app_.options().Option7->setChecked(false);
        store.WriteOption(QStringLiteral("option7value"), YesNoText(false));
    }
    ReadYesNoInto(app_.options().Option6, store.ReadOption(QStringLiteral("option6value")));
    if (app_.options().Option6->isChecked()) {
        const QSize screen = desktop.ScreenSize();
        const double screenWidth = ToTwips(screen.width());
        const double screenHeight = ToTwips(screen.height());
        const double width = screenWidth - 800;
        const double height = screenHeight - 1500;
        // The left edge at one third of the free width, not at the half.
        primary.resize(ToPixels(width), ToPixels(height));
        primary.move(ToPixels((screenWidth - width) / 3), ToPixels((screenHeight - height) / 2));
        show();
        store.WriteOption(QStringLiteral("option6value"), YesNoText(true));
        app_.options().Option5->setChecked(false);
        store.WriteOption(QStringLiteral("option5value"), YesNoText(false));
        app_.options().Option7->setChecked(false);
        store.WriteOption(QStringLiteral("option7value"), YesNoText(false));
    }
    ReadYesNoInto(app_.options().Option7, store.ReadOption(QStringLiteral("option7value")));
    if (app_.options().Option7->isChecked()) {
        primary.setWindowState((primary.windowState() & ~Qt::WindowMinimized) |
                               Qt::WindowMaximized);
        show();
        Form_Resize();
        store.WriteOption(QStringLiteral("option7value"), YesNoText(true));
        app_.options().Option5->setChecked(false);
        store.WriteOption(QStringLiteral("option5value"), YesNoText(false));
        app_.options().Option6->setChecked(false);
        store.WriteOption(QStringLiteral("option6value"), YesNoText(false));
    }

    // 12. The menu arrows.
    ReadCheckInto(app_.options().Check18, store.ReadOption(QStringLiteral("check18avalue")));
    primary.SetMenusFolded(app_.options().Check18->isChecked());

    // 13. Let painting and the page's first events happen.
    QCoreApplication::processEvents();

    // 14. The site buttons' addresses.
    ReadSiteButtonAddresses(primary, store);

    // 15. The New Window check marks; the items stay enabled.
    ReadNewWindowCheckMarks(primary, store);

    // 16. The Quick Save folder and the history limit.
    app_.options().Text18->setText(AsText(store.ReadOption(QStringLiteral("quicksave"))));
    ReadPositionInto(app_.options().Slider1, store.ReadOption(QStringLiteral("Slider1value")));

    // 17. The countdown's state and the Timer menu.
    if (const auto running = AsYesNo(store.ReadOption(QStringLiteral("timer3f1value")))) {
        SetTimerEnabled(primary.Timer3, *running);
    }
    if (TimerEnabled(Timer3)) {
        mnutimerstart->setEnabled(false);
    } else {
        mnutimerstart->setEnabled(true);
        mnutimerpause->setEnabled(false);
    }
    primary.mnutimerpause->setText(QStringLiteral("Pause"));
    store.WriteOption(QStringLiteral("mnutimerpause"), primary.mnutimerpause->text());

    // 18. Connection limits.
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettings,
                             QStringLiteral("MaxConnectionsPerServer"), 8);
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettings,
                             QStringLiteral("MaxConnectionsPer1_0Server"), 8);

    // 19. A leftover installer file goes.
    QFile::remove(desktop.GetWinPath() + QStringLiteral("/qn_add.exe"));

    if (isPrimary() && !isVisible()) {
        show();
    }
    return true;
}

}  // namespace quillane
