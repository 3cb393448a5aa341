/*
 * Checks the main window's menu bar. The first tests cover its full designed tree of names,
 * captions and shortcuts, the browser-control calls each page item sends, how opening Preferences
 * and Tools refreshes item state, and folding File and Edit. The later tests cover the menu rows,
 * which lay the items out over several QMenuBar rows at narrow widths. Every visible item must lie
 * inside a row with no overflow button, and items that share an access key must be reached in
 * turn. Tests based on StartedAppTest use its started window w, its browser fake and its fixture
 * f.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "app/menu_bar_rows.h"
#include "fakes/app_fixture.h"
#include "platform/browser_control.h"
#include "support/keys.h"

namespace quillane {
namespace {

// Walks the menu bar into lines "name|caption|shortcut", submenus indented by two spaces.
void walk(const QList<QAction*>& actions, int depth, QStringList& out) {
    // The walk is depth-first in menu order, so a submenu's lines follow its parent item directly.
    for (QAction* a : actions) {
        const QString indent(depth * 2, ' ');
        if (a->isSeparator()) {
            // A separator has no caption or shortcut, so it is written as its name and a dash.
            out << indent + a->objectName() + "|-|";
            continue;
        }
        // PortableText gives the same shortcut text on every platform, such as Ctrl+G.
        out << indent + a->objectName() + "|" + a->text() + "|" +
                   a->shortcut().toString(QKeySequence::PortableText);
        if (a->menu()) {
            walk(a->menu()->actions(), depth + 1, out);
        }
    }
}

TEST(MenuBar, StandsInItsOrderWithEveryCaptionAndShortcut) {
    // The five font-size items share the name mnutext, so only their captions tell them apart.
    const QStringList expected = {
        "mnufile|&File|",
        "  mnusavepageas|&Save Page As...|Ctrl+G",
        "  mnusep|-|",
        "  mnuprintpreview|&Print Preview|",
        "  mnupagesetup|Pa&ge Setup|",
        "  mnuprint|&Print|Ctrl+P",
        "  mnusep1|-|",
        "  mnuproperties|Proper&ties|Ctrl+T",
        "mnuedit|&Edit|",
        "  mnuundo|&Undo|Ctrl+Z",
        "  mnuredo|&Redo|Ctrl+D",
        "  mnusep12|-|",
        "  mnucut|Cu&t|Ctrl+X",
        "  mnucopy|C&opy|Ctrl+C",
        "  mnupaste1|&Paste|Ctrl+V",
        "  mnuselectall|&Select All|Ctrl+A",
        "  mnusep3|-|",
        "  mnupaste|&Find on this Page...|Ctrl+F",
        "  mnusepsource|-|",
        "  mnuviewsource|&View Source|",
        "mnushow|<|",
        "mnuhide|>|",
        "mnuback|&Back|",
        "mnuforward|For&ward|",
        "mnustop|St&op|",
        "mnurefresh|&Refresh|",
        "mnugo|&Go|",
        "mnuhome|&Home|",
        "mnusearch|&Search|",
        "mnuspawn|S&pawn|",
        "mnusites|&My Sites|",
        "  mnufavsadd|&Add...|",
        "  mnumanage|&Manage...|",
        "  mnuseplist|-|",
        "  mnuaddicon|A&dd to Button...|",
        "    mnuone|&One|",
        "    mnutwo|&Two|",
        "    mnuthree|T&hree|",
        "    mnufour|&Four|",
        "    mnufive|F&ive|",
        "mnuquicksave|&Quick Save|",
        "mnuemail|E&mail|",
        "  mnuemailread|&Read/Write|Ctrl+R",
        "mnutools|&Tools|",
        "  mnumyinfo|&My Info|",
        "  mnusep1a|-|",
        "  mnuextras|E&xtras|",
        "    mnunote|&Notepad|",
        "    mnucalc|&Calculator|",
        "    mnucdplayer|C&D Player|",
        "  mnuexplore|&Explore|",
        "    mnuhd|&HD|",
        "    mnufind|&Find|",
        "    mnurun|&Run|",
        "    mnudos|&Dos|",
        "  mnutimer|T&imer|",
        "    mnutimerstart|&Start|",
        "    mnutimerpause|P&ause|",
        "    mnutimerreset|&Reset|",
        "mnuoptions|&Preferences|",
        "  mnuquillane|&Quillane Options|",
        "  mnuinternet|&Internet Options|",
        "  mnusep1axx|-|",
        "  mnunewwindow|&New Window|",
        "    mnunone|&None|",
        "    mnunewwsystray|&Minimized|",
        "    mnunewnormal|N&ormal|",
        "    mnumaximized|Ma&ximized|",
        "  mnuViewTextSize|&Font Size|",
        "    mnutext|&Smallest|",
        "    mnutext|Sm&aller|",
        "    mnutext|&Medium|",
        "    mnutext|&Larger|",
        "    mnutext|La&rgest|",
        "mnuhelp|He&lp|",
        "  mnunow|&Now|Ctrl+H",
        "  mnuabout|&About|",
        "mnuexit|E&xit|",
        "  mnunow1|&Quillane|Ctrl+E",
    };
    test::AppFixture f;
    Form1 window(f.app());  // as designed, before any start-up
    QStringList actual;
    // menuRows()->items() gives the bar's top-level items in designed order, whatever row each one
    // sits in.
    walk(window.menuRows()->items(), 0, actual);
    EXPECT_EQ(actual, expected);
}

class PageCommandsTest : public test::StartedAppTest {};

TEST_F(PageCommandsTest, FileAndEditCommandsGoToTheBrowserControl) {
    // Each item sends exactly one ExecWB call, which the fake records as text with both numbers,
    // and these are compared as given.
    const std::pair<QAction*, QString> items[] = {
        {w->mnusavepageas, "ExecWB 4 0"},  {w->mnuprintpreview, "ExecWB 7 0"},
        {w->mnupagesetup, "ExecWB 8 0"},   {w->mnuprint, "ExecWB 6 0"},
        {w->mnuproperties, "ExecWB 10 0"}, {w->mnuundo, "ExecWB 15 0"},
        {w->mnuredo, "ExecWB 16 0"},       {w->mnucut, "ExecWB 11 0"},
        {w->mnucopy, "ExecWB 12 2"},       {w->mnupaste1, "ExecWB 13 0"},
        {w->mnuselectall, "ExecWB 17 2"},
    };
    for (const auto& [item, call] : items) {
        browser->calls.clear();
        item->trigger();
        EXPECT_EQ(browser->calls, QStringList{call}) << item->objectName().toStdString();
    }
    browser->calls.clear();
    // Find on this Page focuses the page first and then opens its find, two calls in that order.
    w->mnupaste->trigger();
    EXPECT_EQ(browser->calls, (QStringList{"SetFocus", "FindOnPage"}));
}

TEST_F(PageCommandsTest, ViewSourceOnlyExplains) {
    w->mnuviewsource->trigger();
    // View Source calls nothing on the page and only shows one information message with an OK
    // button.
    ASSERT_EQ(f.desktop().messages.size(), 1);
    const auto& m = f.desktop().messages.first();
    EXPECT_EQ(m.text,
              "To view source code for this page, right click on the web page and select "
              "View Source.");
    EXPECT_EQ(m.title, "Quillane version 1.0");
    EXPECT_EQ(m.icon, platform::MsgIcon::Information);
    EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
}

// The Font Size check marks follow the browser's reported text size, read each time Preferences
// opens and used as an index into mnutext. For example 4 checks La&rgest and 1 checks Sm&aller,
// and a browser that cannot report clears all five.
TEST_F(PageCommandsTest, FontSizesShowWhatTheBrowserReports) {
    const auto checked = [&] {
        QStringList on;
        for (QAction* a : w->mnutext) {
            if (a->isChecked()) {
                on << a->text();
            }
        }
        return on;
    };
    w->mnutext[4]->trigger();
    EXPECT_EQ(browser->textSize, 4);
    emit w->mnuoptions->aboutToShow();
    EXPECT_EQ(checked(), QStringList{"La&rgest"});
    browser->textSize = 1;  // changed by the page's own keys
    emit w->mnuoptions->aboutToShow();
    EXPECT_EQ(checked(), QStringList{"Sm&aller"});
    browser->canReportTextSize = false;
    emit w->mnuoptions->aboutToShow();
    EXPECT_TRUE(checked().isEmpty());
}

// With no new-window mode stored, opening Preferences checks Normal and stores it as True; once
// another mode is stored True, the next opening follows the store.
TEST_F(PageCommandsTest, OpeningPreferencesMakesNormalTheModeWhenNoneIsSet) {
    emit w->mnuoptions->aboutToShow();
    EXPECT_TRUE(w->mnunewnormal->isChecked());
    EXPECT_EQ(f.store().ReadOption("mnunewnormal"), "True");
    f.store().WriteOption("mnunewnormal", "False");
    f.store().WriteOption("mnumaximized", "True");
    emit w->mnuoptions->aboutToShow();
    EXPECT_TRUE(w->mnumaximized->isChecked());
    EXPECT_FALSE(w->mnunewnormal->isChecked());
}

// SetMenusFolded hides File and Edit and shows >. Triggering > unfolds them and swaps it for <,
// and < folds them again, so only one arrow shows at a time.
TEST_F(PageCommandsTest, MenuArrowsFoldFileAndEdit) {
    w->SetMenusFolded(true);
    EXPECT_FALSE(w->mnufile->menuAction()->isVisible());
    EXPECT_TRUE(w->mnuhide->isVisible());
    w->mnuhide->trigger();
    EXPECT_TRUE(w->mnufile->menuAction()->isVisible());
    EXPECT_TRUE(w->mnuedit->menuAction()->isVisible());
    EXPECT_TRUE(w->mnushow->isVisible());
    EXPECT_FALSE(w->mnuhide->isVisible());
    w->mnushow->trigger();
    EXPECT_FALSE(w->mnufile->menuAction()->isVisible());
    EXPECT_FALSE(w->mnushow->isVisible());
    EXPECT_TRUE(w->mnuhide->isVisible());
}

// Opening Tools enables Pause and Reset only while the Pause caption reads Resume, and it hides
// Run and CD Player once regedt32.exe exists in the system path.
TEST_F(PageCommandsTest, OpeningToolsSetsTheTimerItems) {
    emit w->mnutools->aboutToShow();
    EXPECT_TRUE(w->mnucdplayer->isVisible());
    EXPECT_FALSE(w->mnutimerpause->isEnabled()) << "an idle countdown";
    EXPECT_FALSE(w->mnutimerreset->isEnabled());
    w->mnutimerpause->setText("Resume");
    emit w->mnutools->aboutToShow();
    EXPECT_TRUE(w->mnutimerpause->isEnabled()) << "a paused countdown";
    EXPECT_TRUE(w->mnutimerreset->isEnabled());

    QFile regedt32(f.desktop().GetSystemPath() + "/regedt32.exe");
    ASSERT_TRUE(regedt32.open(QIODevice::WriteOnly));
    regedt32.close();
    emit w->mnutools->aboutToShow();
    EXPECT_FALSE(w->mnurun->isVisible());
    EXPECT_FALSE(w->mnucdplayer->isVisible());
}

}  // namespace
}  // namespace quillane

namespace quillane {
namespace {

// Each visible item of the menu bar stands inside a row, in order, none hidden behind an
// overflow button.
void expectEveryItemShown(Form1* w) {
    // Collects the items placed in each row, row by row, then compares them with the visible items
    // of the full list, so an item missing from every row or placed out of order fails.
    QList<QAction*> shown;
    for (QMenuBar* row : w->menuRows()->rows()) {
        for (QAction* item : row->actions()) {
            const QRect place = row->actionGeometry(item);
            EXPECT_TRUE(row->rect().contains(place)) << item->objectName().toStdString();
            shown << item;
        }
        // A visible tool button in a row would mean QMenuBar ran out of room and put some items
        // behind its extension button.
        for (auto* button : row->findChildren<QToolButton*>()) {
            EXPECT_FALSE(button->isVisible()) << "an overflow button";
        }
    }
    QList<QAction*> visible;
    for (QAction* item : w->menuRows()->items()) {
        if (item->isVisible()) {
            visible << item;
        }
    }
    EXPECT_EQ(shown, visible);
}

class MenuBarRowsTest : public test::StartedAppTest {};

// A width of 360 pixels forces at least two rows; the rows grow taller, and the central widget
// starts on the pixel right after their bottom.
TEST_F(MenuBarRowsTest, EveryMenuIsShownAtAnyWidthAndTheClientAreaMovesDown) {
    test::activate(w);
    expectEveryItemShown(w);  // the designed size
    const int oneRow = w->menuRows()->height();
    w->resize(360, w->height());
    QApplication::processEvents();
    EXPECT_GE(w->menuRows()->rows().size(), 2);
    expectEveryItemShown(w);
    EXPECT_GT(w->menuRows()->height(), oneRow);
    EXPECT_EQ(w->centralWidget()->y(), w->menuRows()->geometry().bottom() + 1);
    // Folding File and Edit away gives their room to the others.
    w->SetMenusFolded(true);
    QApplication::processEvents();
    expectEveryItemShown(w);
}

// S&pawn and &Preferences share their access key: the first Alt+P only highlights Spawn, the
// second opens Preferences. A key of its own opens its menu at once.
TEST_F(MenuBarRowsTest, ItemsSharingAnAccessKeyAreReachedInTurn) {
    // Width 0 keeps the designed size, and 360 splits the bar, so the two P items can sit in
    // different rows.
    for (const int width : {0, 360}) {
        SCOPED_TRACE(width);
        if (width) {
            w->resize(width, w->height());
        }
        test::activate(w);
        QSignalSpy spawned(w->mnuspawn, &QAction::triggered);
        test::pressKey(Qt::Key_P, Qt::AltModifier);
        EXPECT_FALSE(w->mnuoptions->isVisible());
        test::pressKey(Qt::Key_P, Qt::AltModifier);
        // Polls for up to 2000 ms for the Preferences menu to show after the second Alt+P.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->mnuoptions->isVisible(); }, 2000));
        test::pressKey(Qt::Key_Escape);
        test::pressKey(Qt::Key_Escape);
        // Neither press triggered Spawn, so no second main window was made.
        EXPECT_EQ(spawned.count(), 0);
        EXPECT_EQ(f.app().mainWindows().size(), 1);
    }
    // He&lp is the only item with L, so a single Alt+L opens Help at once.
    test::pressKey(Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->mnuhelp->isVisible(); }, 2000));
    test::pressKey(Qt::Key_Escape);
}

// Whatever key follows a highlighted command, the window goes on working.
TEST_F(MenuBarRowsTest, KeysAfterAHighlightedCommand) {
    // Each sequence follows an Alt+P that highlights Spawn; the test only requires the window to
    // keep working afterwards.
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> sequences[] = {
        {{Qt::Key_Tab, {}}},
        {{Qt::Key_Tab, Qt::ControlModifier}},
        {{Qt::Key_Backtab, Qt::ShiftModifier}},
        {{Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Escape, {}}},
        {{Qt::Key_Left, {}}, {Qt::Key_Escape, {}}},
        {{Qt::Key_Down, {}}, {Qt::Key_Escape, {}}, {Qt::Key_Escape, {}}},
        {{Qt::Key_Escape, {}}},
    };
    for (const int width : {0, 360}) {
        if (width) {
            w->resize(width, w->height());
        }
        for (const auto& keys : sequences) {
            test::activate(w);
            test::pressKey(Qt::Key_P, Qt::AltModifier);
            for (const auto& [key, modifiers] : keys) {
                test::pressKey(key, modifiers);
            }
            // Closes whatever popup a sequence left open with up to three Escapes, so the next
            // sequence starts from the plain window.
            for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) {
                test::pressKey(Qt::Key_Escape);
            }
        }
    }
    // No key opened Spawn's window, and F5 still reaches the page, so the menu did not keep the
    // keyboard.
    EXPECT_EQ(f.app().mainWindows().size(), 1);
    browser->calls.clear();
    test::pressKey(Qt::Key_F5);
    EXPECT_EQ(browser->calls, QStringList{"Refresh"});
}

TEST_F(MenuBarRowsTest, AHighlightedCommandRunsOnEnter) {
    test::activate(w);
    QSignalSpy spawned(w->mnuspawn, &QAction::triggered);
    test::pressKey(Qt::Key_P, Qt::AltModifier);
    // Return on the highlighted Spawn triggers it exactly once.
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(spawned.count(), 1);
}

}  // namespace
}  // namespace quillane
