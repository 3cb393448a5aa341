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
    ReadCheckInto(Check8, store.ReadOption(QStringLiteral("check8f2value")));
    ReadCheckInto(Check9, store.ReadOption(QStringLiteral("check9f2value")));
    ReadCheckInto(Check10, store.ReadOption(QStringLiteral("check10f2value")));
    ReadCheckInto(Check11, store.ReadOption(QStringLiteral("check11f2value")));
}

// Setting one choice clears the others, each through its own click behaviour.
void Form2::on_Check8_Click() {
    if (Check8->isChecked()) {
        Check9->setChecked(false);
        Check10->setChecked(false);
        Check11->setChecked(false);
    }
    app_.store().WriteOption(QStringLiteral("check8f2value"), CheckText(Check8->isChecked()));
}

void Form2::on_Check9_Click() {
    if (Check9->isChecked()) {
        Check8->setChecked(false);
        Check10->setChecked(false);
        Check11->setChecked(false);
    }
    app_.store().WriteOption(QStringLiteral("check9f2value"), CheckText(Check9->isChecked()));
}

void Form2::on_Check10_Click() {
    SettingsStore& store = app_.store();
    if (Check10->isChecked()) {
        Text17->setText(AsText(store.ReadOption(QStringLiteral("Textbox17Value"))));
        if (Text17->text().isEmpty()) {
            app_.desktop().MsgBox(QStringLiteral("Please enter in the full Program Path!"),
                                  QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                                  platform::MsgIcon::None, this);
            Check10->setChecked(false);
            store.WriteOption(QStringLiteral("check10f2value"), CheckText(false));
        }
    }
    if (Check10->isChecked()) {
        Check9->setChecked(false);
        Check8->setChecked(false);
        Check11->setChecked(false);
    }
    store.WriteOption(QStringLiteral("check10f2value"), CheckText(Check10->isChecked()));
}

void Form2::on_Check11_Click() {
    if (Check11->isChecked()) {
        Check9->setChecked(false);
        Check10->setChecked(false);
        Check8->setChecked(false);
    }
    app_.store().WriteOption(QStringLiteral("check11f2value"), CheckText(Check11->isChecked()));
}

void Form2::on_Text16_Change() {
    app_.store().WriteOption(QStringLiteral("Textbox16Value"), Text16->text());
}

void Form2::on_Text17_Change() {
    app_.store().WriteOption(QStringLiteral("Textbox17Value"), Text17->text());
}

}  // namespace quillane
