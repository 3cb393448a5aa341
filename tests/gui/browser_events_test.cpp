#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "settings/date_text.h"
#include "support/keys.h"

namespace quillane {
namespace {

class BrowserEventsTest : public test::StartedAppTest {
  protected:
    QByteArray history() const {
        QFile file(f.historyPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(BrowserEventsTest, AVisitedAddressGoesToTheTopAndOnceIntoTheHistory) {
    w->LoadAddressList({"http://old.test/"});
    browser->LoadPage("http://new.test/", "New Page");
    EXPECT_EQ(w->windowTitle(), "New Page");
    EXPECT_EQ(history(), "http://new.test/\r\n");
    EXPECT_EQ(w->addressList->stringList(), (QStringList{"http://new.test/", "http://old.test/"}));
    EXPECT_EQ(w->Combo1->currentText(), "http://new.test/");
    EXPECT_TRUE(browser->calls.filter("Navigate").isEmpty()) << "selecting it does not navigate";

    // A second visit moves it to the top and leaves the file alone.
    browser->LoadPage("http://old.test/", "Old Page");
    browser->LoadPage("http://new.test/", "New Page");
    EXPECT_EQ(w->addressList->stringList(), (QStringList{"http://new.test/", "http://old.test/"}));
    EXPECT_EQ(history(), "http://new.test/\r\n");

    // Letter case counts: another address.
    browser->LoadPage("http://NEW.test/", "New Page");
    EXPECT_EQ(w->addressList->rowCount(), 3);
    EXPECT_EQ(history(), "http://new.test/\r\nhttp://NEW.test/\r\n");

    // The completion follows the list's new order.
    w->Combo1->setEnabled(true);
    w->Combo1->setEditText(QString());
    test::activate(w);
    test::pressKey(Qt::Key_L, Qt::ControlModifier);
    test::typeText("http://N");
    EXPECT_EQ(w->Combo1->currentText(), "http://NEW.test/");
    test::typeText("e");
    EXPECT_EQ(w->Combo1->currentText(), "http://NeW.test/") << "typed case kept";
}

// Pages a page went to by itself are shown and listed but not written to the history file,
// until the user goes to one of them.
TEST_F(BrowserEventsTest, APagesOwnMovesAreListedButRecordedOnlyWhenTheUserGoesThere) {
    browser->LoadPage("http://start.test/", "Start");
    browser->MovePage("http://hop.test/1", "Hop");
    browser->MovePage("http://hop.test/2", "Hop");
    EXPECT_EQ(w->Combo1->currentText(), "http://hop.test/2");
    EXPECT_EQ(w->addressList->stringList(),
              (QStringList{"http://hop.test/2", "http://hop.test/1", "http://start.test/"}));
    EXPECT_EQ(history(), "http://start.test/\r\n");

    browser->LoadPage("http://hop.test/1", "Hop");
    browser->LoadPage("http://hop.test/1", "Hop");
    browser->MovePage("http://start.test/", "Start");
    EXPECT_EQ(history(), "http://start.test/\r\nhttp://hop.test/1\r\n");

    // Emptied with the history, the list forgets which of its addresses were not written.
    browser->MovePage("http://hop.test/3", "Hop");
    w->LoadAddressList({"http://hop.test/3"});
    browser->LoadPage("http://hop.test/3", "Hop");
    EXPECT_EQ(history(), "http://start.test/\r\nhttp://hop.test/1\r\n");
}

// The page's own moves (a refresh, a redirect, its script) leave what the user is typing in the
// address bar; once they press Enter, the address reached is shown again.
TEST_F(BrowserEventsTest, ThePagesOwnMovesLeaveTheTypedTextAlone) {
    w->Combo1->setEnabled(true);
    browser->LoadPage("http://first.test/", "First");
    test::activate(w);
    test::pressKey(Qt::Key_L, Qt::ControlModifier);
    browser->LoadPage("http://first.test/?0", "Moved on");
    EXPECT_EQ(w->Combo1->lineEdit()->selectedText(), "http://first.test/") << "still to type over";
    test::typeText("typ");
    browser->LoadPage("http://first.test/?1", "Moved on");
    EXPECT_EQ(w->Combo1->currentText(), "typ");
    EXPECT_EQ(w->addressList->stringList().first(), "http://first.test/?1");
    EXPECT_EQ(w->windowTitle(), "Moved on");
    test::typeText("ed.test");
    EXPECT_EQ(w->Combo1->currentText(), "typed.test");
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(browser->calls.filter("Navigate").last(), "Navigate typed.test");
    browser->LoadPage("http://typed.test/", "Typed");
    EXPECT_EQ(w->Combo1->currentText(), "http://typed.test/");
}

TEST_F(BrowserEventsTest, TwoWindowsVisitingTheSameAddressEachWriteIt) {
    Form1* second = f.app().LoadMainWindow();
    browser->LoadPage("http://both.test/", "Both");
    f.browserOf(second)->LoadPage("http://both.test/", "Both");
    EXPECT_EQ(history(), "http://both.test/\r\nhttp://both.test/\r\n");
}

TEST_F(BrowserEventsTest, TheStatusAreaOfThePrimaryWindowFollowsLoading) {
    Form1* second = f.app().LoadMainWindow();
    test::FakeBrowserControl* other = f.browserOf(second);
    other->busy = true;
    emit other->DownloadBegin();
    emit other->ProgressChange(40, 100);
    EXPECT_EQ(w->Label2->text(), "Processing Link...");
    EXPECT_FALSE(w->Label2->isHidden());
    EXPECT_EQ(second->ProgressBar1->value(), 40);
    EXPECT_EQ(w->ProgressBar1->value(), 0);

    // A value the bar cannot take leaves it as it was.
    emit other->ProgressChange(-1, 100);
    emit other->ProgressChange(10, 0);
    EXPECT_EQ(second->ProgressBar1->value(), 40);

    // Part of the page done: nothing yet. The page done: the date display takes over.
    emit other->DownloadComplete();
    EXPECT_FALSE(TimerEnabled(w->Timer1));
    other->busy = false;
    emit other->DownloadComplete();
    EXPECT_TRUE(TimerEnabled(w->Timer1));
    EXPECT_FALSE(TimerEnabled(second->Timer1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Label2->text() == DateText(); }, 1000));
    EXPECT_TRUE(w->Label1->isHidden());
}

TEST_F(BrowserEventsTest, ARunningCountdownKeepsTheStatusArea) {
    f.store().WriteOption("Timer3f1Value", "True");
    browser->busy = true;
    emit browser->DownloadBegin();
    EXPECT_TRUE(TimerEnabled(w->Timer3));
    EXPECT_TRUE(w->Label2->isHidden());
    EXPECT_FALSE(w->Label1->isHidden());
    browser->busy = false;
    emit browser->DownloadComplete();
    EXPECT_FALSE(TimerEnabled(w->Timer1));
    EXPECT_TRUE(w->Label2->isHidden());

    // A paused countdown's notice gives way to "Processing Link...".
    f.store().WriteOption("Timer3f1Value", "False");
    w->Label2->setText("Timer is paused...");
    browser->busy = true;
    emit browser->DownloadBegin();
    EXPECT_EQ(w->Label2->text(), "Processing Link...");
    EXPECT_FALSE(TimerEnabled(w->Timer3));
}

TEST_F(BrowserEventsTest, StopResetsTheProgressBar) {
    emit browser->ProgressChange(70, 100);
    w->mnustop->trigger();
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    EXPECT_TRUE(browser->calls.contains("Stop"));
}

TEST_F(BrowserEventsTest, TheDateDisplayStopsTheCountdown) {
    SetTimerEnabled(w->Timer3, true);
    w->on_Timer1_Timer();
    EXPECT_FALSE(TimerEnabled(w->Timer3));
    EXPECT_EQ(w->Label2->text(), DateText());
}

}  // namespace
}  // namespace quillane
