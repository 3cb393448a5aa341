/*
 * Drives the options dialog of a started app through a shared fixture by clicking its controls,
 * then reads back the messages the fake desktop recorded and the values the option store holds.
 * The fixture opens the dialog from the primary window's menu action. Its helpers set an
 * administrator password through the password dialog, ask for access, and check that the lockable
 * controls and the tab strip are enabled or disabled together. BrowserPreferencesTest listens for
 * registry writes to see which options a click stored and in what order, and OptionsDialogLookTest
 * grabs rendered widgets to compare pixel colours. Saving and checking a password finish off the
 * user-interface thread, so the helpers wait for the relevant button to come back before anything
 * is asserted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "options/password_dialog.h"
#include "platform/registry/registry.h"
#include "platform/twips.h"
#include "support/keys.h"

namespace quillane {
namespace {

using platform::MsgResult;

class OptionsDialogTest : public ::testing::Test {
  protected:
    // Owns the app, the fake desktop and the store; d points into it and must be fetched again
    // after each menu trigger, since a closed dialog is deleted and a later trigger loads a new
    // one.
    test::AppFixture f;
    Form2* d = nullptr;

    // The dialog pointer is read only after the menu trigger, because options() hands back the
    // instance that the trigger loaded.
    void start() {
        ASSERT_TRUE(f.app().Start());
        test::activate(f.app().primary());
        f.app().primary()->mnuquillane->trigger();
        d = &f.app().options();
    }
    // Keeps the recorded messages in order, so a test can compare the whole sequence at once.
    QStringList messages() {
        QStringList out;
        for (const auto& m : f.desktop().messages) {
            out << m.text;
        }
        return out;
    }
    // Returns true only when every control in lockSet and the tab strip all match expected; the
    // first mismatch returns false at once.
    bool lockSetEnabled(bool expected) {
        for (QPushButton* control : d->lockSet()) {
            if (control->isEnabled() != expected) {
                return false;
            }
        }
        return d->TabStrip1->isEnabled() == expected;
    }
    // Sets a password the way a user does: Administrator, then the password dialog.
    void setPassword(const QString& hint, const QString& first, const QString& second) {
        // Raising Check7 is what opens the password dialog.
        d->Check7->click();
        Form3& p = f.app().passwordDialog();
        EXPECT_TRUE(p.isVisible());
        // The keys go where the focus is: the hint box first (once the window system has made
        // the dialog active), then on with Tab.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == p.Text3; }));
        test::typeText(hint);
        test::pressKey(Qt::Key_Tab);
        test::typeText(first);
        test::pressKey(Qt::Key_Tab);
        test::typeText(second);
        p.Command1->click();
        // The password is stored off the user-interface thread; Save waits for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.Command1->isEnabled(); }, 10000));
    }
    // Command2 is disabled while the check runs, so waiting for it to be enabled again waits for
    // the verdict.
    void access(const QString& typed) {
        d->Text1->setText(typed);
        d->Command2->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return d->Command2->isEnabled(); }, 10000));
    }
    // The raw user hive under the fake XDG root, for checking that no typed password reached the
    // disk.
    QByteArray hive() { return f.xdg.read("config/quillane/user.reg"); }
};

// Stores a start page in the registry before the dialog has been loaded and then loads it with no
// owner. Every checkable box must be down, Text2 must take that registry value, and the lock set
// must be open. Each tab must carry its spaced caption and the data test1 to test4 and show its
// own page.
TEST_F(OptionsDialogTest, AFreshStoreOpensWithEveryBoxUp) {
    f.store().WriteRegistryString(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main",
                                  "Start Page", "http://home.test/");
    d = &f.app().options();
    d->LoadOptionsDialog(nullptr);  // before any start-up stored its choices
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Quillane Options ");
    for (QPushButton* box : d->findChildren<QPushButton*>()) {
        if (box->isCheckable()) {
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        }
    }
    EXPECT_EQ(d->Text2->text(), "http://home.test/");
    EXPECT_EQ(d->Text3->text(), "");
    EXPECT_EQ(d->Slider1->value(), 0);
    EXPECT_EQ(d->Label41->text(), "");
    EXPECT_EQ(d->Label42->text(), "Hidden");
    EXPECT_TRUE(d->Check18->styleSheet().contains("#ffff00"));
    EXPECT_TRUE(lockSetEnabled(true));
    EXPECT_EQ(d->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(d->pages->currentWidget(), d->Picture1[0]);
    // The leading spaces are part of the captions and are compared exactly.
    const QStringList tabs = {"     Startup", "       Sites", "     Settings", "      Timer"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d->TabStrip1->tabText(i), tabs[i]);
        EXPECT_EQ(d->TabStrip1->tabData(i).toString(), QString("test%1").arg(i + 1));
        d->TabStrip1->setCurrentIndex(i);
        EXPECT_EQ(d->pages->currentWidget(), d->Picture1[i]);
    }
}

// With no password stored, an empty entry is granted. The caption then changes back to "Quillane
// Options", which has no trailing space, unlike the caption a fresh load shows.
TEST_F(OptionsDialogTest, AccessWithNoPasswordIsGrantedAndTheCaptionComesBack) {
    start();
    access("");
    EXPECT_EQ(d->windowTitle(), "Access Granted!");
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->windowTitle() == "Quillane Options"; }, 3000));
    // The lower bound shows that a delay restores the caption, not the click itself.
    EXPECT_GE(timer.elapsed(), 1400);
    EXPECT_TRUE(messages().isEmpty());
}

// The two entries are compared without regard to case, so "Secret" and "sECRET" are accepted. Only
// the first entry becomes the password, though: access with the second is refused and empties
// Text1.
TEST_F(OptionsDialogTest, SaveAcceptsEntriesDifferingInCaseAndAccessTakesOnlyTheFirst) {
    start();
    setPassword("a cat", "Secret", "sECRET");
    EXPECT_EQ(messages(), QStringList{"Your new Password has been saved!"});
    EXPECT_FALSE(f.app().passwordDialog().isVisible());
    EXPECT_TRUE(lockSetEnabled(false));
    // "1" here records that administrator mode is on.
    EXPECT_EQ(f.store().ReadOption("check7advalue"), "1");

    access("sECRET");
    EXPECT_EQ(messages().last(), "Invalid Password!. Please re-enter");
    EXPECT_EQ(d->Text1->text(), "");
    EXPECT_TRUE(lockSetEnabled(false));

    access("Secret");
    EXPECT_TRUE(lockSetEnabled(true));
    EXPECT_EQ(d->windowTitle(), "Access Granted!");

    // Closing and opening again locks again.
    d->close();
    // Reopening through the menu loads a new dialog, which reads Check7 back from the store and
    // starts locked.
    f.app().primary()->mnuquillane->trigger();
    d = &f.app().options();
    EXPECT_TRUE(lockSetEnabled(false));
    EXPECT_TRUE(d->Check7->isChecked());

    // Nothing in the store shows the password.
    const QByteArray file = hive();
    EXPECT_FALSE(file.contains("Secret"));
    EXPECT_FALSE(file.contains("sECRET"));
    // The password is kept as a string with the pbkdf2-sha256$ prefix, while the hint stays
    // readable.
    EXPECT_TRUE(f.store().ReadOption("TextboxppValue")->startsWith("pbkdf2-sha256$"));
    EXPECT_EQ(f.store().ReadOption("TextboxpphValue"), "a cat") << "the hint is shown by design";
}

// When the entries differ, the password dialog stays open with both entry boxes emptied and still
// masked, and nothing is stored.
TEST_F(OptionsDialogTest, MismatchedEntriesAreRefused) {
    start();
    setPassword("", "one", "two");
    EXPECT_EQ(messages(), QStringList{"Your new password doesn't match. Please Re-Enter!!"});
    Form3& p = f.app().passwordDialog();
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.Text1->text(), "");
    EXPECT_EQ(p.Text2->text(), "");
    EXPECT_EQ(f.app().store().ReadOption("TextboxppValue").value_or(""), "");
    EXPECT_EQ(p.Text1->echoMode(), QLineEdit::Password);
    // The quotes look for a stored value of exactly "one", not for those letters anywhere in the
    // file.
    EXPECT_FALSE(hive().contains("\"one\""));
}

// An empty password still locks the controls, and an empty entry then matches it.
TEST_F(OptionsDialogTest, AnEmptyPasswordLocksAndAnEmptyAccessUnlocks) {
    start();
    setPassword("", "", "");
    EXPECT_TRUE(lockSetEnabled(false));
    access("");
    EXPECT_TRUE(lockSetEnabled(true));
}

// Cancel (Command2) closes the password dialog, lowers Check7 and stores "0", and writes neither
// the password nor the hint.
TEST_F(OptionsDialogTest, CancelLeavesNoPassword) {
    start();
    d->Check7->click();
    Form3& p = f.app().passwordDialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == p.Text3; }));
    test::typeText("hint");
    test::pressKey(Qt::Key_Tab);
    test::typeText("typed");
    p.Command2->click();
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(d->Check7->isChecked());
    EXPECT_EQ(f.store().ReadOption("check7advalue"), "0");
    EXPECT_EQ(f.store().ReadOption("TextboxppValue").value_or(""), "");
    EXPECT_EQ(f.store().ReadOption("TextboxpphValue").value_or(""), "");
    EXPECT_FALSE(hive().contains("typed"));
}

// Each click on Command1 gives exactly one message: the first comes while no hint is stored, the
// second after one has been written.
TEST_F(OptionsDialogTest, TheHintIsToldInOneMessage) {
    start();
    d->Command1->click();
    f.store().WriteOption("TextboxpphValue", "blue sky");
    d->Command1->click();
    EXPECT_EQ(messages(),
              (QStringList{"A hint was never created.", "My saved hint is... blue sky"}));
}

// The fake desktop answers the confirmation box from the answers list. No keeps Check7 raised with
// "1" stored. Yes lowers it, empties both the password and the hint, and leaves the controls
// unlocked.
TEST_F(OptionsDialogTest, RemovingThePasswordAsksFirst) {
    start();
    setPassword("h", "pw", "pw");
    access("pw");
    f.desktop().answers = {MsgResult::No};
    d->Check7->click();  // up
    EXPECT_TRUE(d->Check7->isChecked());
    EXPECT_EQ(f.store().ReadOption("check7advalue"), "1");
    EXPECT_EQ(f.desktop().messages.last().title, "Remove Administrator Security");

    f.desktop().answers = {MsgResult::Yes};
    d->Check7->click();
    EXPECT_FALSE(d->Check7->isChecked());
    EXPECT_EQ(f.store().ReadOption("check7advalue"), "0");
    EXPECT_EQ(f.store().ReadOption("TextboxppValue"), "");
    EXPECT_EQ(f.store().ReadOption("TextboxpphValue"), "");
    EXPECT_TRUE(lockSetEnabled(true));
}

// Closed by its close box or Escape, the dialog is unloaded: every route brings back a fresh
// one, locked, on its first page (Quick Save on its Sites page), never on the Timer page the
// administrator left it on.
TEST_F(OptionsDialogTest, ClosedItComesBackFreshAndLockedByEveryRoute) {
    // Each route pairs a menu item with the page index the reopened dialog must show.
    start();
    setPassword("", "pw", "pw");
    Form1* w = f.app().primary();
    struct Route {
        const char* name;
        QAction* item;
        int page;
    };
    const Route routes[] = {{"Quillane Options", w->mnuquillane, 0},
                            {"Internet Options", w->mnuinternet, 0},
                            {"Quick Save", w->mnuquicksave, 1},
                            {"Timer Start", w->mnutimerstart, 0}};
    for (const Route& route : routes) {
        // Every route is tried twice, once closing the dialog with the close box and once with
        // Escape.
        for (const bool byEscape : {false, true}) {
            SCOPED_TRACE(std::string(route.name) + (byEscape ? ", Escape" : ", close box"));
            w->mnuquillane->trigger();
            d = &f.app().options();
            access("pw");
            d->TabStrip1->setCurrentIndex(3);
            ASSERT_TRUE(lockSetEnabled(true));
            // Escape is sent to the focus widget, so the dialog must first be the active window.
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            if (byEscape) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                d->close();  // what the close box asks
            }
            EXPECT_FALSE(d->isVisible());
            // Runs the pending deleteLater calls, so that optionsIfLoaded can report the dialog as
            // unloaded.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(f.app().optionsIfLoaded(), nullptr) << "unloaded";

            route.item->trigger();
            d = &f.app().options();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->pages->currentIndex(), route.page);
            EXPECT_EQ(d->TabStrip1->currentIndex(), route.page);
            EXPECT_TRUE(lockSetEnabled(false));
            d->close();
            // Deletes the dialog again, so each pass begins with no dialog loaded.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// A dialog left open, unlocked on another page, is locked on its first page when opened again.
TEST_F(OptionsDialogTest, OpeningAgainLocksOnTheFirstPage) {
    // Triggering the menu while the same dialog is open and unlocked on the Timer page sends it
    // back to page 0 and locks it, without a new instance.
    start();
    setPassword("", "pw", "pw");
    access("pw");
    d->TabStrip1->setCurrentIndex(3);
    f.app().primary()->mnuquillane->trigger();
    EXPECT_EQ(d->pages->currentIndex(), 0);
    EXPECT_TRUE(lockSetEnabled(false));
}

// The boxes whose places are designed (twips on their page: left, top), and the time entries
// right of their caption.
TEST_F(OptionsDialogTest, ControlsStandAtTheirDesignedPlaces) {
    // Each expected point is the designed twips pair converted at 96 DPI. A twip is 1/1440 inch,
    // so 2640 twips come to 176 pixels and 240 twips to 16.
    start();
    const std::tuple<QPushButton*, int, int> designed[] = {
        {d->Check5, 2640, 720},   {d->Check3, 2640, 1080},  {d->Check4, 2640, 1440},
        {d->Check14, 2640, 2400}, {d->Check15, 2640, 2760}, {d->Check12, 2640, 3840},
        {d->Check13, 2640, 4200}, {d->Option2, 240, 600},   {d->Option4, 240, 840},
        {d->Option8, 240, 1080},  {d->Option9, 240, 1320},  {d->Check2, 240, 2160}};
    for (const auto& [box, left, top] : designed) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->pos(), QPoint(TwipsToPixels(left, 96), TwipsToPixels(top, 96)));
    }
    // The caption is found on the Timer page by its text. Text9 must begin at or right of the
    // caption's right edge, and their vertical spans must overlap so that both sit on one row.
    const QList<QLabel*> labels = d->Picture1[3]->findChildren<QLabel*>();
    const auto caption = std::find_if(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text() == "Enter Time Value(s):";
    });
    ASSERT_NE(caption, labels.end());
    EXPECT_LE((*caption)->geometry().right(), d->Text9->geometry().left());
    EXPECT_LT((*caption)->geometry().top(), d->Text9->geometry().bottom());
    EXPECT_GT((*caption)->geometry().bottom(), d->Text9->geometry().top());
}

class BrowserPreferencesTest : public OptionsDialogTest {
  protected:
    // Each entry is "name=value", with the value read back from the store when the signal arrives.
    QStringList writes;
    // The values a handler wrote, once it has returned to the event loop (they are on disk
    // then), in the order written.
    QStringList writtenByTheHandler() {
        // Processing events delivers the queued write signals. The exchange hands back the list
        // and clears it, so the next call sees only newer writes.
        QCoreApplication::processEvents();
        return std::exchange(writes, {});
    }
    void SetUp() override {
        start();
        QCoreApplication::processEvents();  // what opening the dialog wrote is done with
        // Connected only after start, so the writes made while the dialog opened are not recorded.
        QObject::connect(&f.app().registry(), &reg::Registry::valueWritten,
                         [this](reg::RootKey, const QString&, const QString& name) {
                             writes << name + "=" +
                                           f.app().store().ReadOption(name).value_or("<none>");
                         });
    }
};

// Option6 writes itself as True and the other two as False. A second click on the set button
// writes nothing. Option5 then writes only the values that change.
TEST_F(BrowserPreferencesTest, AStartupStateIsStoredWithTheOthersCleared) {
    d->Option6->click();
    EXPECT_EQ(writtenByTheHandler(),
              (QStringList{"option6value=True", "option5value=False", "option7value=False"}));
    EXPECT_FALSE(d->Option7->isChecked());
    // A second click on the set button keeps it set: what the dialog shows is what is stored.
    d->Option6->click();
    EXPECT_TRUE(writtenByTheHandler().isEmpty());
    EXPECT_TRUE(d->Option6->isChecked());
    EXPECT_EQ(f.store().ReadOption("option6value"), "True");
    d->Option5->click();  // "option7value" already holds "False": nothing to write
    EXPECT_EQ(writtenByTheHandler(), (QStringList{"option5value=True", "option6value=False"}));
    EXPECT_FALSE(d->Option6->isChecked());
}

// Check16 and Check17 are exclusive. Raising Check16 enables the primary window's Combo1 and
// lowers Check17, and the next click on Check16 brings back the opposite state in both the dialog
// and the store.
TEST_F(BrowserPreferencesTest, TheAddressBarPairStaysExclusive) {
    Form1* w = f.app().primary();
    ASSERT_TRUE(d->Check17->isChecked()) << "the start-up disabled the bar";
    d->Check16->click();
    EXPECT_TRUE(w->Combo1->isEnabled());
    EXPECT_FALSE(d->Check17->isChecked());
    EXPECT_EQ(f.store().ReadOption("check16value"), "1");
    EXPECT_EQ(f.store().ReadOption("check17value"), "0");

    d->Check16->click();  // raising Enable
    EXPECT_TRUE(d->Check17->isChecked());
    EXPECT_FALSE(w->Combo1->isEnabled());
    EXPECT_EQ(f.store().ReadOption("check17value"), "1");
    EXPECT_EQ(f.store().ReadOption("check16value"), "0");
}

// A key press changes the value but does not store it; only the mouse release stores whatever
// value the slider holds at that moment.
TEST_F(BrowserPreferencesTest, TheSliderIsStoredOnAClickOnly) {
    d->TabStrip1->setCurrentIndex(1);
    test::activate(d);
    d->Slider1->setFocus();
    test::pressKey(Qt::Key_Right);
    EXPECT_EQ(d->Slider1->value(), 1);
    // Gives any deferred write time to happen before its absence is checked.
    QTest::qWait(20);
    EXPECT_FALSE(writes.contains("Slider1value=1"));
    d->Slider1->setValue(2);  // the mouse moved it to ">200"
    QTest::mouseRelease(d->Slider1, Qt::LeftButton, {}, d->Slider1->rect().center());
    QTest::qWait(20);
    EXPECT_EQ(f.store().ReadOption("Slider1value"), "2");
}

TEST_F(BrowserPreferencesTest, UseCurrentTakesTheAddressTextAsItStands) {
    // Combo1 is still empty here, so Command4 stores an empty Start Page.
    d->Command4->click();
    EXPECT_EQ(f.store().ReadRegistryValue(
                  HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main", "Start Page"),
              "");
    f.app().primary()->Combo1->setEditText("http://search.test/?q=");
    // Command6 stores the combo's edit text unchanged as Search Page and also shows it in Text3.
    d->Command6->click();
    EXPECT_EQ(f.store().ReadRegistryValue(
                  HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main", "Search Page"),
              "http://search.test/?q=");
    EXPECT_EQ(d->Text3->text(), "http://search.test/?q=");
}

// Raising Check18 hides the primary window's File menu and shows mnuhide straight away. It also
// changes Label42 and stores "1", and lowering it undoes all of this.
TEST_F(BrowserPreferencesTest, MenuArrowsActOnThePrimaryWindowAtOnce) {
    d->Check18->click();
    Form1* w = f.app().primary();
    EXPECT_FALSE(w->mnufile->menuAction()->isVisible());
    EXPECT_TRUE(w->mnuhide->isVisible());
    EXPECT_EQ(d->Label42->text(), "Remove?");
    EXPECT_EQ(f.store().ReadOption("check18avalue"), "1");
    d->Check18->click();
    EXPECT_TRUE(w->mnufile->menuAction()->isVisible());
    EXPECT_EQ(d->Label42->text(), "Hidden");
    EXPECT_EQ(f.store().ReadOption("check18avalue"), "0");
}

}  // namespace
}  // namespace quillane

namespace quillane {
namespace {

class OptionsDialogLookTest : public OptionsDialogTest {
  protected:
    // Renders the widget offscreen and samples its single centre pixel, so only a change of colour
    // at the centre counts.
    QColor centreOf(QWidget* widget) {
        const QImage image = widget->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
};

// A locked box does not look like one that can be clicked, and its caption greys with it.
TEST_F(OptionsDialogLookTest, LockedControlsLookLocked) {
    start();
    const QColor open = centreOf(d->Check16);
    setPassword("", "pw", "pw");
    ASSERT_FALSE(d->Check16->isEnabled());
    EXPECT_NE(centreOf(d->Check16), open);
    const QList<QLabel*> labels = d->findChildren<QLabel*>();
    const auto caption = std::find_if(labels.begin(), labels.end(),
                                      [&](QLabel* label) { return label->buddy() == d->Check16; });
    ASSERT_NE(caption, labels.end());
    EXPECT_FALSE((*caption)->isEnabled());
}

// The administrator password shows a star for each character typed, as the line edit asks
// its style for the mask when it draws.
TEST_F(OptionsDialogLookTest, ThePasswordShowsStars) {
    // Asks Text1's style for the password character, using an option built from Text1, as the line
    // edit itself does.
    start();
    QStyleOptionFrame option;
    option.initFrom(d->Text1);
    EXPECT_EQ(d->Text1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(
        d->Text1->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, d->Text1),
        '*');
}

// Every non-empty label on each page must fit its text. A wrapped label needs heightForWidth no
// greater than its height, any other label needs its sizeHint width no greater than its width, and
// every label must lie inside its page.
TEST_F(OptionsDialogLookTest, EveryLabelShowsItsWholeText) {
    start();
    for (int page = 0; page < 4; ++page) {
        d->TabStrip1->setCurrentIndex(page);
        for (QLabel* label : d->Picture1[page]->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(label->text().toStdString());
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            } else {
                EXPECT_LE(label->sizeHint().width(), label->width());
            }
            EXPECT_TRUE(d->Picture1[page]->rect().contains(label->geometry()));
        }
    }
}

TEST_F(OptionsDialogLookTest, TheModemSpeakerBoxesAreYellow) {
    start();
    // Pure yellow (255, 255, 0), the same #ffff00 that the fresh dialog's Check18 style holds.
    EXPECT_EQ(centreOf(d->Check12), QColor(255, 255, 0));
    EXPECT_EQ(centreOf(d->Check13), QColor(255, 255, 0));
}

// Checking a password takes a moment; the dialog stays responsive meanwhile and answers after.
TEST_F(OptionsDialogTest, APasswordIsCheckedWithoutBlockingTheWindow) {
    start();
    setPassword("", "right", "right");
    f.desktop().messages.clear();
    d->Text1->setText("wrong");
    d->Command2->click();
    // Right after the click, Command2 is disabled and no message has yet been shown.
    EXPECT_FALSE(d->Command2->isEnabled()) << "Access waits for the answer";
    EXPECT_TRUE(messages().isEmpty());
    bool ticked = false;
    // The zero-delay timer fires only when the event loop runs; having fired by the time the
    // refusal arrives shows that events were still being served while the answer was pending.
    QTimer::singleShot(0, [&] { ticked = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages().isEmpty(); }, 10000));
    EXPECT_TRUE(ticked);
    EXPECT_EQ(messages(), QStringList{"Invalid Password!. Please re-enter"});
    EXPECT_TRUE(d->Command2->isEnabled());
}

}  // namespace
}  // namespace quillane
