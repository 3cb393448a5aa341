// The Timer page's four time-up choices, at most one of them set, and their texts.
#include <QLineEdit>
#include <QPushButton>

#include "options/options_dialog.h"
#include "platform/desktop/dialogs.h"
#include "settings/form_values.h"
#include "settings/settings_store.h"
#include "timer/timer_page.h"

namespace quillane {

// Each box changes through SetCheckedIfRead. Because the constructor connects toggled to the click
// handlers, a box set here also clears the others through their own handlers.
void TimerPage::LoadTimeUpChoices() {
    SettingsStore& store = store_;
    SetCheckedIfRead(form_.Check8, store.ReadCheck(values::kTimeUpMessage));
    SetCheckedIfRead(form_.Check9, store.ReadCheck(values::kTimeUpOwnMessage));
    SetCheckedIfRead(form_.Check10, store.ReadCheck(values::kTimeUpRunProgram));
    SetCheckedIfRead(form_.Check11, store.ReadCheck(values::kTimeUpShutDown));
}

// Setting one choice clears the others, each through its own click behaviour.
void TimerPage::Check8_Click() {
    if (form_.Check8->isChecked()) {
        // Each setChecked(false) on a set box emits toggled and runs that box's handler, which
        // writes false for it to the store.
        form_.Check9->setChecked(false);
        form_.Check10->setChecked(false);
        form_.Check11->setChecked(false);
    }
    store_.WriteCheck(values::kTimeUpMessage, form_.Check8->isChecked());
}

void TimerPage::Check9_Click() {
    if (form_.Check9->isChecked()) {
        form_.Check8->setChecked(false);
        form_.Check10->setChecked(false);
        form_.Check11->setChecked(false);
    }
    store_.WriteCheck(values::kTimeUpOwnMessage, form_.Check9->isChecked());
}

void TimerPage::Check10_Click() {
    SettingsStore& store = store_;
    if (form_.Check10->isChecked()) {
        // The path is taken from the store. setText then fires Text17_Change, which writes the
        // same text back.
        form_.Text17->setText(store.ReadText(values::kTimeUpProgram));
        if (form_.Text17->text().isEmpty()) {
            dialogs_.MsgBox(QStringLiteral("Please enter in the full Program Path!"),
                            QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                            platform::MsgIcon::None, &form_);
            // An empty stored path refuses the choice. Unchecking re-enters this handler through
            // toggled with the box clear, which writes false; this line writes false again.
            form_.Check10->setChecked(false);
            store.WriteCheck(values::kTimeUpRunProgram, false);
        }
    }
    // Checked again because the refusal above may have cleared the box.
    if (form_.Check10->isChecked()) {
        form_.Check9->setChecked(false);
        form_.Check8->setChecked(false);
        form_.Check11->setChecked(false);
    }
    // Written in every case, so the stored choice follows the box whether it was set, refused or
    // cleared.
    store.WriteCheck(values::kTimeUpRunProgram, form_.Check10->isChecked());
}

void TimerPage::Check11_Click() {
    if (form_.Check11->isChecked()) {
        form_.Check9->setChecked(false);
        form_.Check10->setChecked(false);
        form_.Check8->setChecked(false);
    }
    store_.WriteCheck(values::kTimeUpShutDown, form_.Check11->isChecked());
}

void TimerPage::Text16_Change() {
    // Every change, including a setText from code, is stored at once, so the time-up action reads
    // the latest text from the store.
    store_.WriteText(values::kTimeUpMessageText, form_.Text16->text());
}

void TimerPage::Text17_Change() {
    store_.WriteText(values::kTimeUpProgram, form_.Text17->text());
}

}  // namespace quillane
