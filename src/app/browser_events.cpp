// What a main window does with its browser control's events: the progress bar, the status
// area of the primary main window, the caption, and the record of visited addresses.
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStringListModel>
#include <QTimer>

#include "app/application.h"
#include "app/history_file.h"
#include "app/main_window.h"
#include "platform/browser_control.h"
#include "timer/countdown_controls.h"

namespace quillane {

void Form1::connectBrowserEvents() {
    connect(WebBrowser1, &platform::BrowserControl::ProgressChange, this,
            &Form1::on_WebBrowser1_ProgressChange);
    connect(WebBrowser1, &platform::BrowserControl::DownloadBegin, this,
            &Form1::on_WebBrowser1_DownloadBegin);
    connect(WebBrowser1, &platform::BrowserControl::DownloadComplete, this,
            &Form1::on_WebBrowser1_DownloadComplete);
    connect(WebBrowser1, &platform::BrowserControl::NavigateComplete2, this,
            &Form1::on_WebBrowser1_NavigateComplete2);
    connect(WebBrowser1, &platform::BrowserControl::TitleChange, this,
            &Form1::on_WebBrowser1_TitleChange);
    connect(WebBrowser1, &platform::BrowserControl::IconChange, this,
            &Form1::on_WebBrowser1_IconChange);
    connect(WebBrowser1, &platform::BrowserControl::PageEnded, this,
            &Form1::on_WebBrowser1_PageEnded);
}

void Form1::on_WebBrowser1_TitleChange(const QString& title) {
    // The address is committed before the page has told its title; the caption follows it.
    if (!title.isEmpty()) {
        setWindowTitle(title);
    }
}

void Form1::on_WebBrowser1_IconChange(const QIcon& icon) {
    // The page's icon, or the program's own when the page has none.
    setWindowIcon(icon.isNull() ? QApplication::windowIcon() : icon);
}

void Form1::on_WebBrowser1_PageEnded(const QString&) {
    const QString name = WebBrowser1->LocationName().isEmpty() ? WebBrowser1->LocationURL()
                                                               : WebBrowser1->LocationName();
    setWindowTitle(name.isEmpty() ? tr("Page stopped working")
                                  : tr("Page stopped working - %1").arg(name));
    // Nothing of the page is loaded any more.
    ProgressBar1->setValue(0);
    ProgressBar1->repaint();
    // The status area says so, as it says "Processing Link..." for a load (the window itself
    // says why): unless the countdown shows there, and until the next load ends.
    countdownControls_->resyncCountdown();
    Form1& primary = primaryWindow();
    if (!TimerEnabled(primary.Timer3)) {
        SetTimerEnabled(primary.Timer1, false);
        primary.Label2->show();
        primary.Label2->setText(tr("Page stopped working"));
    }
}

void Form1::on_WebBrowser1_ProgressChange(int progress, int maximum) {
    // A value the bar cannot show (the -1 that ends a load) leaves it as it was.
    if (maximum <= 0 || progress < 0 || progress > maximum) {
        return;
    }
    ProgressBar1->setMaximum(maximum);
    ProgressBar1->setValue(progress);
    ProgressBar1->repaint();
}

void Form1::on_WebBrowser1_DownloadBegin() {
    if (!WebBrowser1->Busy()) {
        return;
    }
    countdownControls_->resyncCountdown();
    Form1& primary = primaryWindow();
    SetTimerEnabled(primary.Timer1, false);
    if (TimerEnabled(primary.Timer3)) {
        primary.Label2->hide();
        primary.Label1->show();
    } else {
        primary.Label2->show();
        primary.Label2->setText(QStringLiteral("Processing Link..."));
    }
}

void Form1::on_WebBrowser1_DownloadComplete() {
    if (WebBrowser1->Busy()) {
        return;  // a part of the page finished, not the page
    }
    countdownControls_->resyncCountdown();
    Form1& primary = primaryWindow();
    if (TimerEnabled(primary.Timer3)) {
        SetTimerEnabled(primary.Timer1, false);
        primary.Label2->hide();
        primary.Label1->show();
    } else {
        primary.Label2->show();
        SetTimerEnabled(primary.Timer1, true);
        ProgressBar1->repaint();
    }
}

void Form1::on_WebBrowser1_NavigateComplete2(const QString&) {
    setWindowTitle(WebBrowser1->LocationName());
    const QString address = WebBrowser1->LocationURL();
    listUpdating_ = true;
    MoveAddressToTop(address, !WebBrowser1->PageMovedByItself());
    listUpdating_ = false;
}

void Form1::MoveAddressToTop(const QString& address, bool record) {
    // What the user is typing stays in the address bar, and so does the text they selected to
    // type over (Ctrl+L): a page that moves on by itself (a refresh, a redirect, its script)
    // does not take the text from under their keys.
    QLineEdit* edit = Combo1->lineEdit();
    const bool typing =
        edit && Combo1->hasFocus() && (edit->isModified() || edit->hasSelectedText());
    const QString typed = typing ? edit->text() : QString();
    const bool modified = typing && edit->isModified();
    const int selectionStart = typing ? edit->selectionStart() : -1;
    const int selectionLength = typing ? static_cast<int>(edit->selectedText().size()) : 0;
    const int cursor = typing ? edit->cursorPosition() : 0;
    // Letter case counts here: addresses differing only in case are separate entries.
    const qsizetype at = addressList->stringList().indexOf(address);
    // Addresses a page went to by itself are listed for this window but kept out of the file:
    // a page that moves on and on must not fill the history up to its limit, which would empty
    // it at Exit. The user's own visit to such an address records it.
    const bool listed = at >= 0;
    if (listed) {
        addressList->removeRows(static_cast<int>(at), 1);
        addressIndex_.removeFirst(address);
    }
    if (!record) {
        if (!listed) {
            unrecorded_.insert(address);
        }
    } else if (!listed || unrecorded_.remove(address)) {
        history::AppendLine(app_.historyFilePath(), address);
    }
    addressList->insertRows(0, 1);
    addressList->setData(addressList->index(0), address);
    addressIndex_.insertTop(address);
    Combo1->setCurrentIndex(0);
    on_Combo1_Click();  // selecting raises Click, which does not navigate while the list updates
    if (typing) {
        edit->setText(typed);
        edit->setModified(modified);
        if (selectionStart >= 0) {
            edit->setSelection(selectionStart, selectionLength);
        } else {
            edit->setCursorPosition(cursor);
        }
    }
}

}  // namespace quillane
