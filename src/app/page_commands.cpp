// The File and Edit commands, Find on this Page, View Source, the font sizes, and what the
// Preferences and Tools menus do when they open.
#include "app/page_commands.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "settings/apply_window_settings.h"
#include "settings/form_values.h"
#include "settings/settings_store.h"
#include "timer/countdown_controls.h"

namespace quillane {

using namespace platform;

PageCommands::PageCommands(Form1& form, OpenForms& forms, SettingsStore& store,
                           platform::Desktop& desktop)
    : QObject(&form), form_(form), forms_(forms), store_(store), desktop_(desktop) {
    const std::pair<QAction*, void (PageCommands::*)()> items[] = {
        {form.mnusavepageas, &PageCommands::mnusavepageas_Click},
        {form.mnuprintpreview, &PageCommands::mnuprintpreview_Click},
        {form.mnupagesetup, &PageCommands::mnupagesetup_Click},
        {form.mnuprint, &PageCommands::mnuprint_Click},
        {form.mnuproperties, &PageCommands::mnuproperties_Click},
        {form.mnuundo, &PageCommands::mnuundo_Click},
        {form.mnuredo, &PageCommands::mnuredo_Click},
        {form.mnucut, &PageCommands::mnucut_Click},
        {form.mnucopy, &PageCommands::mnucopy_Click},
        {form.mnupaste1, &PageCommands::mnupaste1_Click},
        {form.mnuselectall, &PageCommands::mnuselectall_Click},
        {form.mnupaste, &PageCommands::mnupaste_Click},
        {form.mnuviewsource, &PageCommands::mnuviewsource_Click},
    };
    for (const auto& [action, handler] : items) {
        connect(action, &QAction::triggered, this, handler);
    }
    for (int i = 0; i < form.mnutext.size(); ++i) {
        connect(form.mnutext[i], &QAction::triggered, this, [this, i] { mnutext_Click(i); });
    }
    connect(form.mnuoptions, &QMenu::aboutToShow, this, &PageCommands::mnuoptions_Open);
    connect(form.mnutools, &QMenu::aboutToShow, this, &PageCommands::mnutools_Open);
}

// The browser control shows its own dialogs and ignores what it cannot do.
void PageCommands::mnusavepageas_Click() {
    form_.WebBrowser1->ExecWB(OLECMDID_SAVEAS, OLECMDEXECOPT_DODEFAULT);
}
void PageCommands::mnuprintpreview_Click() {
    form_.WebBrowser1->ExecWB(OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_DODEFAULT);
}
void PageCommands::mnupagesetup_Click() {
    form_.WebBrowser1->ExecWB(OLECMDID_PAGESETUP, OLECMDEXECOPT_DODEFAULT);
}
void PageCommands::mnuprint_Click() {
    form_.WebBrowser1->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT);
}
void PageCommands::mnuproperties_Click() {
    form_.WebBrowser1->ExecWB(OLECMDID_PROPERTIES, OLECMDEXECOPT_DODEFAULT);
}
QLineEdit* PageCommands::focusedTextBox() const {
    QWidget* focus = form_.focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->isEditable()) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(focus);
}

// The edit commands act on a text box of the window while it has the focus, on the page
// otherwise.
void PageCommands::mnuundo_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->undo();
        return;
    }
    form_.WebBrowser1->ExecWB(OLECMDID_UNDO, OLECMDEXECOPT_DODEFAULT);
}
void PageCommands::mnuredo_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->redo();
        return;
    }
    form_.WebBrowser1->ExecWB(OLECMDID_REDO, OLECMDEXECOPT_DODEFAULT);
}
void PageCommands::mnucut_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->cut();
        return;
    }
    form_.WebBrowser1->ExecWB(OLECMDID_CUT, OLECMDEXECOPT_DODEFAULT);
}
void PageCommands::mnucopy_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->copy();
        return;
    }
    form_.WebBrowser1->ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DONTPROMPTUSER);
}
void PageCommands::mnupaste1_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->paste();
        return;
    }
    form_.WebBrowser1->ExecWB(OLECMDID_PASTE, OLECMDEXECOPT_DODEFAULT);
}
void PageCommands::mnuselectall_Click() {
    if (QLineEdit* box = focusedTextBox()) {
        box->selectAll();
        return;
    }
    form_.WebBrowser1->ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DONTPROMPTUSER);
}

void PageCommands::mnupaste_Click() {
    // Find on this Page: the browser control's own find bar for the page it shows.
    form_.WebBrowser1->SetFocus();
    form_.WebBrowser1->FindOnPage();
}

void PageCommands::mnuviewsource_Click() {
    desktop_.MsgBox(
        QStringLiteral("To view source code for this page, right click on the web page and select "
                       "View Source."),
        QStringLiteral("Quillane version 1.0"), MsgButtons::Ok, MsgIcon::Information, &form_);
}

void PageCommands::mnutext_Click(int index) {
    for (QAction* size : form_.mnutext) {
        size->setChecked(false);
    }
    form_.mnutext[index]->setChecked(true);
    form_.WebBrowser1->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DODEFAULT, index);
}

void PageCommands::mnuoptions_Open() {
    // 1. and 2. The font size the browser control reports.
    for (QAction* size : form_.mnutext) {
        size->setChecked(false);
    }
    QVariant current;
    if (form_.WebBrowser1->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DODEFAULT, QVariant(), &current)) {
        bool ok = false;
        const int index = current.toInt(&ok);
        if (ok && index >= 0 && index < form_.mnutext.size()) {
            form_.mnutext[index]->setChecked(true);
        }
    }
    // 3. The New Window check marks; with none set, Normal is the mode.
    SettingsStore& store = store_;
    ReadNewWindowCheckMarks(forms_.primaryOr(form_), store);
    if (!form_.mnunone->isChecked() && !form_.mnunewwsystray->isChecked() &&
        !form_.mnunewnormal->isChecked() && !form_.mnumaximized->isChecked()) {
        form_.mnunewnormal->setChecked(true);
        store.WriteYesNo(values::kNewWindowNormal, true);
    }
}

void PageCommands::mnutools_Open() {
    if (desktop_.IsWindowsNT()) {
        form_.mnurun->setVisible(false);
        form_.mnucdplayer->setVisible(false);
    } else {
        form_.mnucdplayer->setVisible(true);
    }
    form_.countdownControls().resyncCountdown();
    const bool pausable = TimerEnabled(forms_.primaryOr(form_).Timer3) ||
                          form_.mnutimerpause->text() == QStringLiteral("Resume");
    form_.mnutimerpause->setEnabled(pausable);
    form_.mnutimerreset->setEnabled(pausable);
}

}  // namespace quillane
