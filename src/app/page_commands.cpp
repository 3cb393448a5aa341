// The File and Edit commands, Find on this Page, View Source, the font sizes, and what the
// Preferences and Tools menus do when they open.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "settings/apply_window_settings.h"
#include "settings/form_values.h"
#include "timer/countdown_controls.h"

namespace quillane {

using namespace platform;

void Form1::connectPageCommands() {
    const std::pair<QAction*, void (Form1::*)()> items[] = {
        {mnusavepageas, &Form1::on_mnusavepageas_Click},
        {mnuprintpreview, &Form1::on_mnuprintpreview_Click},
        {mnupagesetup, &Form1::on_mnupagesetup_Click},
        {mnuprint, &Form1::on_mnuprint_Click},
        {mnuproperties, &Form1::on_mnuproperties_Click},
        {mnuundo, &Form1::on_mnuundo_Click},
        {mnuredo, &Form1::on_mnuredo_Click},
        {mnucut, &Form1::on_mnucut_Click},
        {mnucopy, &Form1::on_mnucopy_Click},
        {mnupaste1, &Form1::on_mnupaste1_Click},
        {mnuselectall, &Form1::on_mnuselectall_Click},
        {mnupaste, &Form1::on_mnupaste_Click},
        {mnuviewsource, &Form1::on_mnuviewsource_Click},
    };
    for (const auto& [action, handler] : items) {
        connect(action, &QAction::triggered, this, handler);
    }
    for (int i = 0; i < mnutext.size(); ++i) {
        connect(mnutext[i], &QAction::triggered, this, [this, i] { on_mnutext_Click(i); });
    }
    connect(mnuoptions, &QMenu::aboutToShow, this, &Form1::on_mnuoptions_Open);
    connect(mnutools, &QMenu::aboutToShow, this, &Form1::on_mnutools_Open);
}

// The browser control shows its own dialogs and ignores what it cannot do.
void Form1::on_mnusavepageas_Click() {
    WebBrowser1->ExecWB(OLECMDID_SAVEAS, OLECMDEXECOPT_DODEFAULT);
}
void Form1::on_mnuprintpreview_Click() {
    WebBrowser1->ExecWB(OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_DODEFAULT);
}
void Form1::on_mnupagesetup_Click() {
    WebBrowser1->ExecWB(OLECMDID_PAGESETUP, OLECMDEXECOPT_DODEFAULT);
}
void Form1::on_mnuprint_Click() {
    WebBrowser1->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT);
}
void Form1::on_mnuproperties_Click() {
    WebBrowser1->ExecWB(OLECMDID_PROPERTIES, OLECMDEXECOPT_DODEFAULT);
}
QLineEdit* Form1::focusedTextBox() const {
    QWidget* focus = focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->isEditable()) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(focus);
}

// The edit commands act on a text box of the window while it has the focus, on the page
// otherwise.
void Form1::on_mnuundo_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->undo();
        return;
    }
    WebBrowser1->ExecWB(OLECMDID_UNDO, OLECMDEXECOPT_DODEFAULT);
}
void Form1::on_mnuredo_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->redo();
        return;
    }
    WebBrowser1->ExecWB(OLECMDID_REDO, OLECMDEXECOPT_DODEFAULT);
}
void Form1::on_mnucut_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->cut();
        return;
    }
    WebBrowser1->ExecWB(OLECMDID_CUT, OLECMDEXECOPT_DODEFAULT);
}
void Form1::on_mnucopy_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->copy();
        return;
    }
    WebBrowser1->ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DONTPROMPTUSER);
}
void Form1::on_mnupaste1_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->paste();
        return;
    }
    WebBrowser1->ExecWB(OLECMDID_PASTE, OLECMDEXECOPT_DODEFAULT);
}
void Form1::on_mnuselectall_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->selectAll();
        return;
    }
    WebBrowser1->ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DONTPROMPTUSER);
}

void Form1::on_mnupaste_Click() {
    // Find on this Page: the browser control's own find bar for the page it shows.
    WebBrowser1->SetFocus();
    WebBrowser1->FindOnPage();
}

void Form1::on_mnuviewsource_Click() {
    app_.desktop().MsgBox(
        QStringLiteral("To view source code for this page, right click on the web page and select "
                       "View Source."),
        QStringLiteral("Quillane version 1.0"), MsgButtons::Ok, MsgIcon::Information, this);
}

void Form1::on_mnutext_Click(int index) {
    for (QAction* size : mnutext) {
        size->setChecked(false);
    }
    mnutext[index]->setChecked(true);
    WebBrowser1->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DODEFAULT, index);
}

void Form1::on_mnuoptions_Open() {
    // 1. and 2. The font size the browser control reports.
    for (QAction* size : mnutext) {
        size->setChecked(false);
    }
    QVariant current;
    if (WebBrowser1->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DODEFAULT, QVariant(), &current)) {
        bool ok = false;
        const int index = current.toInt(&ok);
        if (ok && index >= 0 && index < mnutext.size()) {
            mnutext[index]->setChecked(true);
        }
    }
    // 3. The New Window check marks; with none set, Normal is the mode.
    SettingsStore& store = app_.store();
    ReadNewWindowCheckMarks(primaryWindow(), store);
    if (!mnunone->isChecked() && !mnunewwsystray->isChecked() && !mnunewnormal->isChecked() &&
        !mnumaximized->isChecked()) {
        mnunewnormal->setChecked(true);
        store.WriteYesNo(values::kNewWindowNormal, true);
    }
}

void Form1::on_mnutools_Open() {
    if (app_.desktop().IsWindowsNT()) {
        mnurun->setVisible(false);
        mnucdplayer->setVisible(false);
    } else {
        mnucdplayer->setVisible(true);
    }
    countdownControls_->resyncCountdown();
    const bool pausable =
        TimerEnabled(primaryWindow().Timer3) || mnutimerpause->text() == QStringLiteral("Resume");
    mnutimerpause->setEnabled(pausable);
    mnutimerreset->setEnabled(pausable);
}

}  // namespace quillane
