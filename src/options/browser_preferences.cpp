// The Options dialog's controls that shape the browser: start-up window state, the address
// bar's Enable/Disable pair and the menu arrows.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "options/options_dialog.h"
#include "settings/settings_store.h"

namespace quillane {
namespace {

// The registry key under the current user that Command4 and Command6 write the start and search
// pages to.
const QString kBrowserMain = QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main");

}  // namespace

// The three start-up buttons act as one group, and only a click that leaves its button checked is
// handled. Its value is written yes, and the other two are unchecked and written no. Clicking
// Option6, for example, stores kStartNormal yes and kStartMinimized and kStartMaximized no. A
// click that unchecks a button changes nothing in the store.
void Form2::startupOptionClicked(QPushButton* clicked) {
    if (!clicked->isChecked()) {
        return;
    }
    SettingsStore& store = store_;
    const std::pair<QPushButton*, QLatin1StringView> group[] = {{Option5, values::kStartMinimized},
                                                                {Option6, values::kStartNormal},
                                                                {Option7, values::kStartMaximized}};
    for (const auto& [button, value] : group) {
        if (button == clicked) {
            store.WriteYesNo(value, true);
        }
    }
    for (const auto& [button, value] : group) {
        if (button != clicked) {
            button->setChecked(false);
            store.WriteYesNo(value, false);
        }
    }
}

void Form2::on_Option5_Click() {
    startupOptionClicked(Option5);
}
void Form2::on_Option6_Click() {
    startupOptionClicked(Option6);
}
void Form2::on_Option7_Click() {
    startupOptionClicked(Option7);
}

// Check16 and Check17 are kept opposite: unchecking one checks the other, and both values are
// written. Only the primary window's address bar is switched, and only by a checking click.
void Form2::on_Check16_Click() {
    SettingsStore& store = store_;
    Form1* primary = forms_.primary();
    if (Check16->isChecked()) {
        if (primary) {
            primary->Combo1->setEnabled(true);
        }
        store.WriteCheck(values::kAddressBarEnabled, Check16->isChecked());
        Check17->setChecked(false);
        store.WriteCheck(values::kAddressBarDisabled, Check17->isChecked());
    } else {
        Check17->setChecked(true);
        store.WriteCheck(values::kAddressBarDisabled, Check17->isChecked());
        store.WriteCheck(values::kAddressBarEnabled, Check16->isChecked());
    }
}

void Form2::on_Check17_Click() {
    SettingsStore& store = store_;
    Form1* primary = forms_.primary();
    if (Check17->isChecked()) {
        if (primary) {
            primary->Combo1->setEnabled(false);
        }
        store.WriteCheck(values::kAddressBarDisabled, Check17->isChecked());
        Check16->setChecked(false);
        store.WriteCheck(values::kAddressBarEnabled, Check16->isChecked());
    } else {
        Check16->setChecked(true);
        store.WriteCheck(values::kAddressBarEnabled, Check16->isChecked());
        store.WriteCheck(values::kAddressBarDisabled, Check17->isChecked());
    }
}

void Form2::on_Check18_Click() {
    Form1* primary = forms_.primary();
    const bool down = Check18->isChecked();
    // Down shows blue with a red "Remove?"; up shows yellow with a black "Hidden".
    SetButtonColour(Check18, down ? QColor(0, 0, 255) : QColor(255, 255, 0));
    Label42->setText(down ? QStringLiteral("Remove?") : QStringLiteral("Hidden"));
    Label42->setStyleSheet(down ? QStringLiteral("color: rgb(255, 0, 0);")
                                : QStringLiteral("color: rgb(0, 0, 0);"));
    if (primary) {
        primary->SetMenusFolded(down);
    }
    store_.WriteCheck(values::kMenusFolded, down);
}

void Form2::on_Slider1_Click() {
    const int position = Slider1->value();
    // Only slider positions 0 to 3 are stored; any other position leaves the stored limit as it
    // was.
    if (position >= 0 && position <= 3) {
        store_.WriteNumber(values::kHistoryLimit, position);
    }
}

// "Use Current": the primary main window's address text, as it stands, becomes the page.
void Form2::on_Command4_Click() {
    const QString address = forms_.primary() ? forms_.primary()->Combo1->currentText() : QString();
    store_.WriteRegistryString(HKEY_CURRENT_USER, kBrowserMain, values::kStartPage, address);
    Text2->setText(address);
}

// The search-page counterpart of Use Current. With no primary window it writes the empty text and
// empties the box.
void Form2::on_Command6_Click() {
    const QString address = forms_.primary() ? forms_.primary()->Combo1->currentText() : QString();
    store_.WriteRegistryString(HKEY_CURRENT_USER, kBrowserMain, values::kSearchPage, address);
    Text3->setText(address);
}

}  // namespace quillane
