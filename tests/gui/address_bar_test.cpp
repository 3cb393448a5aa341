/*
 * GUI tests of the main window's address bar, driven through real key and mouse events after the
 * fixture starts the app with option check16value written as "1". The table test loads a list,
 * clears the text and the fake browser's recorded calls, then types step by step, checking the
 * edit's text and its selected completed part after each step and the Navigate calls at the end.
 * Other tests cover an exact match being passed over, Enter, leaving the bar, stepping through the
 * list, the navigation menu items, and completion over 100,000 loaded addresses.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStringListModel>
#include <QTest>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "support/keys.h"

namespace quillane {
namespace {

// One step of typing in the address bar, and what the bar then shows.
struct Step {
    QString keys;  // typed text, or one of the named keys below
    // What the line edit holds after the step, completion included.
    QString text;
    // The part of the text the completion left selected; empty when nothing was completed.
    QString selected;
};
// press maps each of these bracketed names to one key press; any other string is typed as text, so
// a case cannot type these strings literally.
const QString kBackspace = "<Backspace>", kDelete = "<Delete>", kEnter = "<Enter>",
              kSelectAll = "<SelectAll>", kHome = "<Home>";

struct Case {
    const char* name;
    QStringList list;
    std::vector<Step> steps;
    // The Navigate calls the fake browser records over the whole case, in order.
    QStringList navigated;
};

class AddressBarTest : public ::testing::Test {
  protected:
    test::AppFixture f;
    Form1* w = nullptr;
    QLineEdit* edit = nullptr;

    // The option is written before Start so the app reads it while starting; an ASSERT failing
    // here skips the test body.
    void SetUp() override {
        f.store().WriteOption("check16value", "1");
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
        edit = w->Combo1->lineEdit();
        // A person clicks into the address bar, then types.
        test::activate(w);
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), w->Combo1);
    }
    void press(const QString& keys) {
        if (keys == kBackspace) {
            test::pressKey(Qt::Key_Backspace);
        } else if (keys == kDelete) {
            test::pressKey(Qt::Key_Delete);
        } else if (keys == kEnter) {
            test::pressKey(Qt::Key_Return);
        } else if (keys == kHome) {
            test::pressKey(Qt::Key_Home);
        } else if (keys == kSelectAll) {
            test::pressKey(Qt::Key_A, Qt::ControlModifier);
        } else {
            test::typeText(keys);
        }
    }
    // filter keeps calls containing "Navigate " anywhere; the trailing space stays in a call for
    // an empty address, which is why that call reads "Navigate " alone.
    QStringList navigations() const { return f.browserOf(w)->calls.filter("Navigate "); }
};

// Traced from the first case: typing a over {abcdef, abx.yz} offers the first entry beginning with
// a, abcdef, with bcdef selected; b keeps it; x replaces the selection, making abx, which only
// abx.yz begins with. In the second case ABC completes to ABCdef, keeping the typed case, while
// Enter navigates to the listed abcdef.
TEST_F(AddressBarTest, CompletesAsTheUserTypes) {
    const Case cases[] = {
        {"later letters narrow the choice",
         {"abcdef", "abx.yz"},
         {{"a", "abcdef", "bcdef"}, {"b", "abcdef", "cdef"}, {"x", "abx.yz", ".yz"}},
         {}},
        {"typed case is kept, Enter takes the listed case",
         {"abcdef"},
         {{"ABC", "ABCdef", "def"}, {kEnter, "abcdef", ""}},
         {"Navigate abcdef"}},
        {"wildcards are literal",
         {"axb.test", "a[b.test", "a?b.test"},
         {{"a?", "a?b.test", "b.test"}, {"b", "a?b.test", ".test"}},
         {}},
        {"delete on an empty bar starts an address and completes again",
         {"http://www.example.test/"},
         {{kDelete, "http://www.", ""}, {"e", "http://www.example.test/", "xample.test/"}},
         {}},
        {"delete with everything selected",
         {"http://q.test/"},
         {{"zz", "zz", ""}, {kSelectAll, "zz", "zz"}, {kDelete, "http://www.", ""}},
         {}},
        {"delete on the last character leaves the bar empty",
         {"http://q.test/"},
         {{"z", "z", ""}, {kHome, "z", ""}, {kDelete, "", ""}, {kDelete, "http://www.", ""}},
         {}},
        {"backspace turns completion off until Enter finds a listed address",
         {"abcdef", "ab"},
         {{"abc", "abcdef", "def"},
          {kBackspace, "ab", ""},
          {"c", "abc", ""},
          {kEnter, "abc", ""},
          {"d", "abcd", ""},
          {kBackspace, "abc", ""},
          {kBackspace, "ab", ""},
          {kEnter, "ab", ""},
          {"c", "abcdef", "def"}},
         {"Navigate abc", "Navigate ab"}},
        {"no entry begins with the text", {"abcdef"}, {{"q", "q", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the list, the text and the recorded calls so one case's state does not
        // leak into the next.
        w->LoadAddressList(c.list);
        w->Combo1->setEditText(QString());
        f.browserOf(w)->calls.clear();
        for (const Step& step : c.steps) {
            press(step.keys);
            EXPECT_EQ(edit->text(), step.text) << "after " << step.keys.toStdString();
            EXPECT_EQ(edit->selectedText(), step.selected) << "after " << step.keys.toStdString();
        }
        EXPECT_EQ(navigations(), c.navigated);
        // The next case starts with completion on: Delete on an empty bar turns it on.
        edit->clear();
        test::pressKey(Qt::Key_Delete);
        edit->clear();
    }
}

TEST_F(AddressBarTest, AnEntryEqualToTheWholeTextIsPassedOver) {
    w->LoadAddressList({"abc", "abcdef"});
    // abc equals the first entry; that entry is skipped and abcdef offered instead, its tail def
    // selected.
    w->SetAddressText("abc");
    EXPECT_EQ(edit->text(), "abcdef");
    EXPECT_EQ(edit->selectedText(), "def");
}

TEST_F(AddressBarTest, EnterNavigatesToTheTextEvenWhenEmpty) {
    test::pressKey(Qt::Key_Return);
    // Enter on an empty bar still calls Navigate, with an empty address.
    EXPECT_EQ(navigations(), QStringList{"Navigate "});
    w->LoadAddressList({"http://a.test/"});
    test::typeText("not an address");
    // Key_Enter from the keypad acts as Return does.
    test::pressKey(Qt::Key_Enter);
    EXPECT_EQ(navigations(), (QStringList{"Navigate ", "Navigate not an address"}));
}

// Leaving the bar (Tab to the page, a click elsewhere, a menu) corrects the letter case of a
// listed address and nothing else: it never navigates.
TEST_F(AddressBarTest, LeavingTheBarOnlyCorrectsTheCase) {
    w->LoadAddressList({"http://a.test/", "http://b.test/"});
    struct Leave {
        const char* how;
        QString typed;
        QString after;
    };
    const Leave cases[] = {
        {"Tab with the listed text", "http://a.test/", "http://a.test/"},
        {"Tab with other letter case", "HTTP://B.TEST/", "http://b.test/"},
        {"a menu opened by its key", "http://a.test/", "http://a.test/"},
    };
    for (const Leave& c : cases) {
        SCOPED_TRACE(c.how);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->clear();
        test::typeText(c.typed);
        test::pressKey(Qt::Key_Delete);  // drop a completion, if one was offered
        if (QString(c.how).contains("menu")) {
            test::pressKey(Qt::Key_L, Qt::AltModifier);  // He&lp
            test::pressKey(Qt::Key_Escape);
            // After Escape closes the menu, the click on the browser widget takes the focus out of
            // the bar.
            QTest::mouseClick(w->WebBrowser1, Qt::LeftButton);
        } else {
            test::pressKey(Qt::Key_Tab);
        }
        EXPECT_NE(QApplication::focusWidget(), w->Combo1);
        EXPECT_EQ(w->Combo1->currentText(), c.after);
    }
    // The calls are never cleared in the loop, so this covers all three cases at once.
    EXPECT_EQ(navigations(), QStringList());
}

TEST_F(AddressBarTest, ChoosingFromTheListNavigatesOncePerEntryPassed) {
    w->LoadAddressList({"http://one.test/", "http://two.test/", "http://three.test/"});
    // Each Down moves to the next entry and navigates to it at once, so two presses record two
    // calls.
    test::pressKey(Qt::Key_Down);
    test::pressKey(Qt::Key_Down);
    EXPECT_EQ(navigations(),
              (QStringList{"Navigate http://one.test/", "Navigate http://two.test/"}));
    w->Combo1->activated(2);  // a click on the third entry
    EXPECT_EQ(navigations().size(), 3);
}

// The text is typed first so Go has an address; the calls are cleared before each item so exactly
// one call is expected.
TEST_F(AddressBarTest, NavigationItemsDriveTheBrowser) {
    test::typeText("http://go.test/");
    const std::pair<QAction*, QString> items[] = {
        {w->mnuback, "GoBack"}, {w->mnuforward, "GoForward"},
        {w->mnustop, "Stop"},   {w->mnurefresh, "Refresh"},
        {w->mnuhome, "GoHome"}, {w->mnugo, "Navigate http://go.test/"}};
    for (const auto& [item, call] : items) {
        f.browserOf(w)->calls.clear();
        item->trigger();
        EXPECT_EQ(f.browserOf(w)->calls, QStringList{call}) << item->objectName().toStdString();
    }
    // A disabled address bar takes no keys, but Go still goes to its text.
    w->Combo1->setEnabled(false);
    f.browserOf(w)->calls.clear();
    w->mnugo->trigger();
    EXPECT_EQ(f.browserOf(w)->calls, QStringList{"Navigate http://go.test/"});
}

}  // namespace
}  // namespace quillane

namespace quillane {
namespace {

// Built without the fixture class so the history file is in place before Start loads it.
TEST(AddressBarScale, AHundredThousandTypedAddressesLoadAndComplete) {
    test::AppFixture f;
    QByteArray history;
    for (int i = 0; i < 100000; ++i) {
        // Lines end in CRLF, as the browser writes them.
        history += "http://www.site" + QByteArray::number(i) + ".example.test/\r\n";
    }
    f.writeHistory(history);
    f.store().WriteOption("check16value", "1");
    ASSERT_TRUE(f.app().Start());
    Form1* w = f.app().primary();
    EXPECT_EQ(w->addressList->rowCount(), 100000);
    EXPECT_EQ(w->Combo1->currentText(), "") << "loading the list leaves the text alone";
    test::activate(w);
    QTest::mouseClick(w->Combo1->lineEdit(), Qt::LeftButton);
    test::typeText("http://www.site9999");
    // The entries beginning with the typed text are site9999 and site99990 to site99999; site9999
    // comes first in the file and is offered.
    EXPECT_EQ(w->Combo1->currentText(), "http://www.site9999.example.test/");
    test::typeText("9");
    // The typed 9 replaces the selected tail, giving site99999, which only the last entry begins
    // with.
    EXPECT_EQ(w->Combo1->currentText(), "http://www.site99999.example.test/");
}

}  // namespace
}  // namespace quillane
