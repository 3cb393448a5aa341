// Opening the Options dialog: every control filled from the store, then the administrator lock.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "options/options_dialog.h"
#include "settings/form_values.h"
#include "settings/settings_store.h"

namespace quillane {
namespace {

// The same key the Use Current buttons write; the start and search pages are read from it.
const QString kBrowserMain = QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main");

}  // namespace

// The thirteen buttons that the administrator lock greys out; the tab strip is locked separately.
QList<QPushButton*> Form2::lockSet() const {
    return {Check3,  Check4,  Check5,  Check7,  Check12, Check13, Check14,
            Check15, Check16, Check17, Option5, Option6, Option7};
}

// The captions are collected once and matched by buddy, so only labels whose buddy is one of these
// buttons follow them. With includingCheck7 false, Check7 is skipped, which leaves the lock box
// usable while everything else changes.
void Form2::SetLockSetEnabled(bool enabled, bool includingCheck7) {
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (QPushButton* control : lockSet()) {
        if (control != Check7 || includingCheck7) {
            control->setEnabled(enabled);
            // Its caption greys with it, so the lock shows on the whole line.
            for (QLabel* caption : labels) {
                if (caption->buddy() == control) {
                    caption->setEnabled(enabled);
                }
            }
        }
    }
}

// Steps 2 to 16 of opening the dialog; the Timer menu's Start fills the dialog with them too.
void Form2::FillFromStore(Form1* opener) {
    SettingsStore& store = store_;

    // 2. and 3.
    Text17->setText(store.ReadText(values::kTimeUpProgram));
    Text2->setText(
        AsText(store.ReadRegistryValue(HKEY_CURRENT_USER, kBrowserMain, values::kStartPage)));
    Text3->setText(
        AsText(store.ReadRegistryValue(HKEY_CURRENT_USER, kBrowserMain, values::kSearchPage)));
    // 4. to 11.
    SetCheckedIfRead(Check12, store.ReadCheck(values::kModemSpeakerOn));
    SetCheckedIfRead(Check13, store.ReadCheck(values::kModemSpeakerOff));
    SetCheckedIfRead(Check14, store.ReadCheck(values::kAutoDial));
    SetCheckedIfRead(Check15, store.ReadCheck(values::kNeverDial));
    SetCheckedIfRead(Check16, store.ReadCheck(values::kAddressBarEnabled));
    SetCheckedIfRead(Check17, store.ReadCheck(values::kAddressBarDisabled));
    SetCheckedIfRead(Option5, store.ReadYesNo(values::kStartMinimized));
    SetCheckedIfRead(Option6, store.ReadYesNo(values::kStartNormal));
    SetCheckedIfRead(Option7, store.ReadYesNo(values::kStartMaximized));
    SetCheckedIfRead(Check3, store.ReadCheck(values::kStartForUser));
    SetCheckedIfRead(Check4, store.ReadCheck(values::kStartForEveryone));
    SetCheckedIfRead(Check5, store.ReadCheck(values::kStartNever));
    SetCheckedIfRead(Option2, store.ReadYesNo(values::kReceiveDialup));
    SetCheckedIfRead(Option4, store.ReadYesNo(values::kReceiveCableSmall));
    SetCheckedIfRead(Option8, store.ReadYesNo(values::kReceiveCableMedium));
    SetCheckedIfRead(Option9, store.ReadYesNo(values::kReceiveCableLarge));
    SetCheckedIfRead(Check1, store.ReadCheck(values::kDownloadsDisabled));
    SetCheckedIfRead(Check8, store.ReadCheck(values::kTimeUpMessage));
    SetCheckedIfRead(Check9, store.ReadCheck(values::kTimeUpOwnMessage));
    SetCheckedIfRead(Check10, store.ReadCheck(values::kTimeUpRunProgram));
    SetCheckedIfRead(Check11, store.ReadCheck(values::kTimeUpShutDown));
    Text16->setText(store.ReadText(values::kTimeUpMessageText));
    SetCheckedIfRead(Check3, store.ReadCheck(values::kStartForUser));
    SetCheckedIfRead(Check4, store.ReadCheck(values::kStartForEveryone));
    SetCheckedIfRead(Check5, store.ReadCheck(values::kStartNever));

    // 12. The countdown's boxes.
    Form1* primary = forms_.primary();
    // Order matters when the opener is the primary window. Its boxes first get the countdown
    // values, then the lines below overwrite them with the timer-entry values through Text9 and
    // Text15. With 5 countdown minutes and 10 entry minutes stored, a primary that opens the
    // dialog ends up showing 10.
    if (primary) {
        primary->Text3->setText(store.ReadText(values::kCountdownMinutes));
        primary->Text4->setText(store.ReadText(values::kCountdownSeconds));
    }
    Text9->setText(store.ReadText(values::kTimerEntryMinutes));
    Text15->setText(store.ReadText(values::kTimerEntrySeconds));
    if (opener) {
        opener->Text3->setText(Text9->text());
        opener->Text4->setText(Text15->text());
    }

    // 13. to 15. The proxy.
    const std::pair<QLineEdit*, QLatin1StringView> proxy[] = {
        {Text4, values::kProxyHttpServer},   {Text10, values::kProxyHttpPort},
        {Text5, values::kProxyHttpsServer},  {Text11, values::kProxyHttpsPort},
        {Text6, values::kProxyFtpServer},    {Text12, values::kProxyFtpPort},
        {Text7, values::kProxyGopherServer}, {Text13, values::kProxyGopherPort},
        {Text8, values::kProxySocksServer},  {Text14, values::kProxySocksPort}};
    for (const auto& [box, value] : proxy) {
        box->setText(store.ReadText(value));
    }
    Label41->setText(store.ReadText(values::kProxyActiveCaption));
    SetCheckedIfRead(Check2, store.ReadCheck(values::kProxyActive));

    // 16. Menu arrows: the box's click behaviour sets the colours and the primary's menus.
    SetCheckedIfRead(Check18, store.ReadCheck(values::kMenusFolded));
    // Called for its effects: the colours, the caption, the primary's menus, and a write of
    // kMenusFolded with the value just read.
    on_Check18_Click();
}

void Form2::ShowWithOwner(Form1* opener) {
    if (opener) {
        // Kept above the window that opened it, not above an invisible stand-in that a click
        // on any browser window would bury it under.
        winId();
        // winId() makes the dialog a native window first, so windowHandle() is not null here.
        windowHandle()->setTransientParent(opener->windowHandle());
        if (!isVisible()) {
            // Only a hidden dialog is centred; one already open stays where it is. With the
            // owner's centre at (500,400) and a 400 by 300 dialog whose rect centre is (199,149),
            // the dialog moves to (301,251).
            move(opener->frameGeometry().center() - rect().center());  // centred on its owner
        }
    }
    show();
    raise();
    activateWindow();
}

void Form2::LoadOptionsDialog(Form1* opener, bool readQuickSave) {
    SettingsStore& store = store_;
    Form1* primary = forms_.primary();

    // 1.
    SetPositionIfRead(Slider1, store.ReadNumber(values::kHistoryLimit));
    // 2. to 16.
    FillFromStore(opener);

    // 17. The lock.
    SetCheckedIfRead(Check7, store.ReadCheck(values::kAdminLock));
    // The dialog is shown before the lock is applied. Focus goes to Text1, the box
    // on_Command2_Click checks, so a locked dialog is ready for the password.
    ShowWithOwner(opener);
    Text1->setFocus(Qt::OtherFocusReason);
    const bool locked = Check7->isChecked();
    TabStrip1->setEnabled(!locked);
    // When locked, the tab strip and every lock-set button, Check7 included, stay disabled until a
    // right password is entered; when unlocked, all are enabled.
    SetLockSetEnabled(!locked);
    if (locked) {
        // A dialog left open on another page is locked on the first one, as a fresh one
        // opens: the pages behind the strip stay out of reach without the password.
        TabStrip1->setCurrentIndex(0);
    }

    // 18. and 19. The countdown's buttons.
    if (primary) {
        // A stored pause caption replaces the primary's menu text. With none stored, the menu
        // keeps its current caption, and that caption decides the buttons below.
        if (const RegistryText pause = store.ReadOption(values::kPauseCaption)) {
            primary->mnutimerpause->setText(*pause);
        }
        // "Resume" is the paused state: Command11 is shown enabled in place of Command9, and
        // Command8 is disabled. Otherwise Command9 is shown disabled, Command11 is hidden,
        // Command8 is enabled and Command10 is disabled.
        if (primary->mnutimerpause->text() == QStringLiteral("Resume")) {
            Command11->setEnabled(true);
            Command11->show();
            Command9->setEnabled(false);
            Command9->hide();
            Command8->setEnabled(false);
        } else {
            Command8->setEnabled(true);
            Command9->setEnabled(false);
            Command9->show();
            Command11->hide();
            Command10->setEnabled(false);
        }
        // When the running flag is read, it switches the primary's Timer3 itself, not only the
        // buttons.
        if (const auto running = store.ReadYesNo(values::kCountdownRunning)) {
            SetTimerEnabled(primary->Timer3, *running);
        }
        // A running countdown overrides the choice above: Command8 off, Command9 shown and on,
        // Command10 on and Command11 hidden.
        if (TimerEnabled(primary->Timer3)) {
            Command8->setEnabled(false);
            Command9->setEnabled(true);
            Command9->show();
            Command11->hide();
            Command10->setEnabled(true);
        }
    }

    // 20.
    if (readQuickSave) {
        Text18->setText(store.ReadText(values::kQuickSaveFolder));
    }
}

}  // namespace quillane
