// The Timer page's four time-up choices, at most one of them set, and their texts.
#include <QLineEdit>
#include <QPushButton>

#include "app/application.h"
#include "options/options_dialog.h"
#include "platform/desktop.h"
#include "settings/form_values.h"

namespace quillane {

void Form2::LoadTimeUpChoices() {
    SettingsStore& store = app_.store();
    SetCheckedIfRead(Check8, store.ReadCheck(values::kTimeUpMessage));
    SetCheckedIfRead(Check9, store.ReadCheck(values::kTimeUpOwnMessage));
    SetCheckedIfRead(Check10, store.ReadCheck(values::kTimeUpRunProgram));
    SetCheckedIfRead(Check11, store.ReadCheck(values::kTimeUpShutDown));
}

// Setting one choice clears the others, each through its own click behaviour.
void Form2::on_Check8_Click() {
    if (Check8->isChecked()) {
        Check9->setChecked(false);
        Check10->setChecked(false);
        Check11->setChecked(false);
    }
    app_.store().WriteCheck(values::kTimeUpMessage, Check8->isChecked());
}

void Form2::on_Check9_Click() {
    if (Check9->isChecked()) {
        Check8->setChecked(false);
        Check10->setChecked(false);
        Check11->setChecked(false);
    }
    app_.store().WriteCheck(values::kTimeUpOwnMessage, Check9->isChecked());
}

void Form2::on_Check10_Click() {
    SettingsStore& store = app_.store();
    if (Check10->isChecked()) {
        Text17->setText(store.ReadText(values::kTimeUpProgram));
        if (Text17->text().isEmpty()) {
            app_.desktop().MsgBox(QStringLiteral("Please enter in the full Program Path!"),
                                  QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                                  platform::MsgIcon::None, this);
            Check10->setChecked(false);
            store.WriteCheck(values::kTimeUpRunProgram, false);
        }
    }
    if (Check10->isChecked()) {
        Check9->setChecked(false);
        Check8->setChecked(false);
        Check11->setChecked(false);
    }
    store.WriteCheck(values::kTimeUpRunProgram, Check10->isChecked());
}

void Form2::on_Check11_Click() {
    if (Check11->isChecked()) {
        Check9->setChecked(false);
        Check10->setChecked(false);
        Check8->setChecked(false);
    }
    app_.store().WriteCheck(values::kTimeUpShutDown, Check11->isChecked());
}

void Form2::on_Text16_Change() {
    app_.store().WriteText(values::kTimeUpMessageText, Text16->text());
}

void Form2::on_Text17_Change() {
    app_.store().WriteText(values::kTimeUpProgram, Text17->text());
}

}  // namespace quillane
