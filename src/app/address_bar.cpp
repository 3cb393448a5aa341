// The address bar: completion from the address list while typing, the keys that switch it
// off and on, and navigation (Enter, a choice from the list, and the navigation items).
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QStringListModel>

#include "app/address_combo.h"
#include "app/main_window.h"
#include "app/start_preparation.h"
#include "platform/browser_control.h"

namespace quillane {

void Form1::connectAddressBar() {
    // Typing changes the text; program steps call the Change behaviour themselves.
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, &Form1::on_Combo1_Change);
    // A choice from the list with the mouse or the arrow keys.
    auto* combo = static_cast<AddressCombo*>(Combo1);
    connect(combo, &AddressCombo::entryChosen, this, &Form1::on_Combo1_Click);
    connect(combo, &AddressCombo::addressDropped, this, &Form1::on_Combo1_OLEDragDrop);
    // The administrator's choice holds for drops on the page too: with the bar off, nothing
    // dropped anywhere loads.
    connect(combo, &AddressCombo::enabledChanged, WebBrowser1,
            &platform::BrowserControl::AllowDropsToNavigate);

    connect(mnuback, &QAction::triggered, this, &Form1::on_mnuback_Click);
    connect(mnuforward, &QAction::triggered, this, &Form1::on_mnuforward_Click);
    connect(mnustop, &QAction::triggered, this, &Form1::on_mnustop_Click);
    connect(mnurefresh, &QAction::triggered, this, &Form1::on_mnurefresh_Click);
    connect(mnugo, &QAction::triggered, this, &Form1::on_mnugo_Click);
    connect(mnuhome, &QAction::triggered, this, &Form1::on_mnuhome_Click);
}

void Form1::LoadAddressList(const QStringList& entries) {
    PreparedHistory prepared{entries, {}};
    prepared.index.reset(entries);
    LoadAddressList(std::move(prepared));
}

void Form1::LoadAddressList(PreparedHistory prepared) {
    const QString text = Combo1->currentText();
    addressList->setStringList(prepared.lines);
    addressIndex_ = std::move(prepared.index);
    unrecorded_.clear();
    // The list fills the drop-down; the address text stays as it was.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(text);
}

void Form1::ClearAddressList() {
    const QString text = Combo1->currentText();
    addressList->setStringList({});
    addressIndex_.clear();
    unrecorded_.clear();
    Combo1->setEditText(text);
}

void Form1::SetAddressText(const QString& text) {
    if (Combo1->currentText() == text) {
        return;
    }
    Combo1->setEditText(text);
    on_Combo1_Change();
}

void Form1::on_Combo1_Change() {
    QLineEdit* edit = Combo1->lineEdit();
    const QString text = edit->text();
    if (text.isEmpty() || completionOff_) {
        return;
    }
    const qsizetype caret = edit->cursorPosition();
    const std::optional<QString> entry = addressIndex_.complete(text, caret);
    if (!entry) {
        return;
    }
    completionOff_ = true;
    // The typed characters keep their case; only the rest comes from the entry.
    const QString rest = entry->mid(caret);
    edit->insert(rest);
    edit->setSelection(static_cast<int>(caret), static_cast<int>(edit->text().size() - caret));
    completionOff_ = false;
}

bool Form1::on_Combo1_KeyDown(int key) {
    QLineEdit* edit = Combo1->lineEdit();
    switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            completionOff_ = true;
            if (edit->hasSelectedText()) {
                edit->insert(QString());
            }
            // Delete on a bar left empty starts an address; Delete that empties the bar by
            // taking its last character leaves it empty.
            if (key == Qt::Key_Delete && edit->text().isEmpty()) {
                edit->insert(QStringLiteral("http://www."));
                completionOff_ = false;
                return true;
            }
            // Then the key's own work: Backspace takes the character before the caret, so one
            // Backspace removes a completion and the last typed character.
            if (key == Qt::Key_Backspace) {
                edit->backspace();
            } else {
                edit->del();
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Sent: the address the page reaches replaces the text when it is loaded.
            edit->setModified(false);
            on_Combo1_LostFocus();
            edit->end(false);
            on_Combo1_Click();  // the key press of Enter
            return true;
        default:
            return false;
    }
}

void Form1::on_Combo1_Click() {
    if (listUpdating_) {
        return;
    }
    WebBrowser1->Navigate(Combo1->currentText());
}

void Form1::on_Combo1_OLEDragDrop(const QString& address) {
    // The dropped address replaces the text as it stands, and goes.
    completionOff_ = true;
    Combo1->setEditText(address);
    completionOff_ = false;
    Combo1->lineEdit()->setModified(false);
    on_Combo1_Click();
}

void Form1::on_Combo1_LostFocus() {
    const QString text = Combo1->currentText();
    if (text.isEmpty()) {
        return;
    }
    const QStringList& entries = addressList->stringList();
    for (const QString& entry : entries) {
        if (entry.compare(text, Qt::CaseInsensitive) == 0) {
            completionOff_ = true;
            Combo1->setEditText(entry);
            completionOff_ = false;
            return;
        }
    }
}

void Form1::on_mnuback_Click() {
    WebBrowser1->GoBack();
}
void Form1::on_mnuforward_Click() {
    WebBrowser1->GoForward();
}
void Form1::on_mnurefresh_Click() {
    WebBrowser1->Refresh();
}
void Form1::on_mnugo_Click() {
    on_Combo1_Click();
}
void Form1::on_mnuhome_Click() {
    WebBrowser1->GoHome();
}

void Form1::on_mnustop_Click() {
    WebBrowser1->Stop();
    ProgressBar1->setValue(0);
    ProgressBar1->repaint();
}

}  // namespace quillane
