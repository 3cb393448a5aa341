// Opening the Options dialog: every control filled from the store, then the administrator lock.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include "app/application.h"
#include "app/main_window.h"
#include "options/options_dialog.h"
#include "settings/form_values.h"

namespace quillane {
namespace {

const QString kBrowserMain = QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main");

}  // namespace

QList<QPushButton*> Form2::lockSet() const {
    return {Check3,  Check4,  Check5,  Check7,  Check12, Check13, Check14,
            Check15, Check16, Check17, Option5, Option6, Option7};
}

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
    SettingsStore& store = app_.store();
    const auto option = [&](const char* name) {
        return store.ReadOption(QString::fromLatin1(name));
    };

    // 2. and 3.
    Text17->setText(AsText(option("Textbox17Value")));
    Text2->setText(AsText(
        store.ReadRegistryValue(HKEY_CURRENT_USER, kBrowserMain, QStringLiteral("Start Page"))));
    Text3->setText(AsText(
        store.ReadRegistryValue(HKEY_CURRENT_USER, kBrowserMain, QStringLiteral("Search Page"))));
    // 4. to 11.
    ReadCheckInto(Check12, option("check12value"));
    ReadCheckInto(Check13, option("check13value"));
    ReadCheckInto(Check14, option("check14value"));
    ReadCheckInto(Check15, option("check15value"));
    ReadCheckInto(Check16, option("check16value"));
    ReadCheckInto(Check17, option("check17value"));
    ReadYesNoInto(Option5, option("option5value"));
    ReadYesNoInto(Option6, option("option6value"));
    ReadYesNoInto(Option7, option("option7value"));
    ReadCheckInto(Check3, option("check3value"));
    ReadCheckInto(Check4, option("check4value"));
    ReadCheckInto(Check5, option("check5value"));
    ReadYesNoInto(Option2, option("option2avalue"));
    ReadYesNoInto(Option4, option("option4avalue"));
    ReadYesNoInto(Option8, option("option8avalue"));
    ReadYesNoInto(Option9, option("option9avalue"));
    ReadCheckInto(Check1, option("check1avalue"));
    ReadCheckInto(Check8, option("check8f2value"));
    ReadCheckInto(Check9, option("check9f2value"));
    ReadCheckInto(Check10, option("check10f2value"));
    ReadCheckInto(Check11, option("check11f2value"));
    Text16->setText(AsText(option("Textbox16Value")));
    ReadCheckInto(Check3, option("check3value"));
    ReadCheckInto(Check4, option("check4value"));
    ReadCheckInto(Check5, option("check5value"));

    // 12. The countdown's boxes.
    Form1* primary = app_.primary();
    if (primary) {
        primary->Text3->setText(AsText(option("Textbox3f1Value")));
        primary->Text4->setText(AsText(option("Textbox4f1Value")));
    }
    Text9->setText(AsText(option("Textbox9f2Value")));
    Text15->setText(AsText(option("Textbox15f2Value")));
    if (opener) {
        opener->Text3->setText(Text9->text());
        opener->Text4->setText(Text15->text());
    }

    // 13. to 15. The proxy.
    const std::pair<QLineEdit*, const char*> proxy[] = {
        {Text4, "Textbox4Value"},   {Text10, "Textbox10Value"}, {Text5, "Textbox5Value"},
        {Text11, "Textbox11Value"}, {Text6, "Textbox6Value"},   {Text12, "Textbox12Value"},
        {Text7, "Textbox7Value"},   {Text13, "Textbox13Value"}, {Text8, "Textbox8Value"},
        {Text14, "Textbox14Value"}};
    for (const auto& [box, value] : proxy) {
        box->setText(AsText(option(value)));
    }
    Label41->setText(AsText(option("Label41.Caption")));
    ReadCheckInto(Check2, option("check2Fvalue"));

    // 16. Menu arrows: the box's click behaviour sets the colours and the primary's menus.
    ReadCheckInto(Check18, option("check18avalue"));
    on_Check18_Click();
}

void Form2::ShowWithOwner(Form1* opener) {
    if (opener) {
        // Kept above the window that opened it, not above an invisible stand-in that a click
        // on any browser window would bury it under.
        winId();
        windowHandle()->setTransientParent(opener->windowHandle());
        if (!isVisible()) {
            move(opener->frameGeometry().center() - rect().center());  // centred on its owner
        }
    }
    show();
    raise();
    activateWindow();
}

void Form2::LoadOptionsDialog(Form1* opener, bool readQuickSave) {
    SettingsStore& store = app_.store();
    const auto option = [&](const char* name) {
        return store.ReadOption(QString::fromLatin1(name));
    };
    Form1* primary = app_.primary();

    // 1.
    ReadPositionInto(Slider1, option("Slider1value"));
    // 2. to 16.
    FillFromStore(opener);

    // 17. The lock.
    ReadCheckInto(Check7, option("check7advalue"));
    ShowWithOwner(opener);
    Text1->setFocus(Qt::OtherFocusReason);
    const bool locked = Check7->isChecked();
    TabStrip1->setEnabled(!locked);
    SetLockSetEnabled(!locked);
    if (locked) {
        // A dialog left open on another page is locked on the first one, as a fresh one
        // opens: the pages behind the strip stay out of reach without the password.
        TabStrip1->setCurrentIndex(0);
    }

    // 18. and 19. The countdown's buttons.
    if (primary) {
        if (const RegistryText pause = option("mnutimerpause")) {
            primary->mnutimerpause->setText(*pause);
        }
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
        if (const auto running = AsYesNo(option("timer3f1value"))) {
            SetTimerEnabled(primary->Timer3, *running);
        }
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
        Text18->setText(AsText(option("quicksave")));
    }
}

}  // namespace quillane
