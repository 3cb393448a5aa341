/*
 * Starts the app against fresh AppFixture stores and checks what start-up does. It covers the
 * files start-up creates, the main window's designed size and place, and how stored options are
 * read, normalised and written back. It also checks how the history file loads and how it is
 * emptied at shutdown according to the slider position. Most tests write options into the
 * fixture's store before Start, because start-up reads them. Each window from LoadMainWindow runs
 * its own start-up, which can reset shared state on the primary window as well. The dword helper
 * reads values that start-up writes under the current user's Internet Settings key.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStringListModel>
#include <QTimer>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "platform/registry/registry.h"

namespace quillane {
namespace {

const QString kInternetSettings = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// Gives nullopt both when the value is missing and when it has a type other than Dword, so
// comparing with expected bytes fails in either case.
std::optional<QByteArray> dword(test::AppFixture& f, const QString& name) {
    auto v = f.app().registry().query(HKEY_CURRENT_USER, kInternetSettings, name);
    if (!v || v->type != reg::RegType::Dword) {
        return std::nullopt;
    }
    return v->data;
}

TEST(MainWindowStartup, FirstRunWithAnEmptyStore) {
    test::AppFixture f;
    ASSERT_TRUE(f.app().Start());
    Form1* w = f.app().primary();
    ASSERT_NE(w, nullptr);

    EXPECT_TRUE(QFileInfo::exists(f.historyPath()));
    EXPECT_EQ(QFileInfo(f.historyPath()).size(), 0);
    // The info file is named after the desktop's user name, here tester, and start-up creates it
    // empty; Text5 shows the same name.
    const QString myInfo = f.desktop().ProgramFolder() + "/tester_myinfo.txt";
    EXPECT_TRUE(QFileInfo::exists(myInfo));
    EXPECT_EQ(QFileInfo(myInfo).size(), 0);

    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Quillane (version 2.0)");
    // With no start-up state stored, the window keeps its designed 11805 x 6090 twips at 165, 525.
    EXPECT_EQ(w->width(), w->ToPixels(11805));
    EXPECT_EQ(w->height(), w->ToPixels(6090));
    EXPECT_EQ(w->pos(), QPoint(w->ToPixels(165), w->ToPixels(525)));
    EXPECT_TRUE(f.browserOf(w)->calls.isEmpty()) << "an empty page: nothing loaded";
    // With check16value absent, start-up stores 0 and leaves the address bar disabled, and it
    // stores check17value as the opposite value, 1.
    EXPECT_FALSE(w->Combo1->isEnabled());
    EXPECT_TRUE(w->Text3->isHidden());
    EXPECT_TRUE(w->Text4->isHidden());
    EXPECT_EQ(w->Text5->text(), "tester");

    EXPECT_EQ(f.store().ReadOption("check16value"), "0");
    EXPECT_EQ(f.store().ReadOption("check17value"), "1");
    EXPECT_EQ(f.store().ReadOption("mnutimerpause"), "Pause");
    EXPECT_EQ(dword(f, "MaxConnectionsPerServer"), QByteArray("\x08\0\0\0", 4));
    EXPECT_EQ(dword(f, "MaxConnectionsPer1_0Server"), QByteArray("\x08\0\0\0", 4));
    EXPECT_FALSE(f.store().ReadOption("option6value")) << "no start-up state chosen, none stored";
    EXPECT_TRUE(w->mnufile->menuAction()->isVisible());
    EXPECT_FALSE(w->mnushow->isVisible());
    EXPECT_FALSE(w->mnuhide->isVisible());
    EXPECT_FALSE(TimerEnabled(w->Timer3));

    // The first Exit (history limit 0) empties the history.
    f.writeHistory("http://a.test/\r\nhttp://b.test/\r\n");
    // The history is written after start-up has loaded it, so only the shutdown sees the two
    // lines; the absent Slider1value is stored back as 0.
    w->on_mnunow1_Click();
    EXPECT_EQ(QFileInfo(f.historyPath()).size(), 0);
    EXPECT_EQ(f.store().ReadOption("Slider1value"), "0");
    EXPECT_EQ(f.desktop().endProcessCalls, 1);
    EXPECT_TRUE(f.app().mainWindows().isEmpty());
}

// With anotherCopyRuns set, Start returns false before it writes anything: no history file and no
// user.reg under the fixture's config home.
TEST(MainWindowStartup, ASecondCopyEndsAtOnceAndTouchesNothing) {
    test::AppFixture f;
    f.desktop().anotherCopyRuns = true;
    EXPECT_FALSE(f.app().Start());
    EXPECT_TRUE(f.app().mainWindows().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.historyPath()));
    EXPECT_FALSE(QFileInfo::exists(f.xdg.configHome() + "/quillane/user.reg"));
}

// CRLF ends a line, and so does a lone CR ("one\rtwo"), while a lone LF stays inside its entry.
// Text after the last newline still becomes an entry, and an empty file gives an empty list.
TEST(MainWindowStartup, LoadsTheHistoryLineByLine) {
    const std::pair<QByteArray, QStringList> cases[] = {
        {"http://a.test/\r\n\r\nhttp://c.test/\r\n", {"http://a.test/", "", "http://c.test/"}},
        {"one\rtwo\r\n", {"one", "two"}},
        {"lone\nfeed\r\nlast", {"lone\nfeed", "last"}},
        // Each line in its own encoding: one Latin-1 line garbles no UTF-8 one.
        {"http://caf\xc3\xa9.test/\r\nhttp://gen\xe8ve.test/\r\n",
         {QString::fromUtf8("http://café.test/"), QString::fromUtf8("http://genève.test/")}},
        {"", {}},
    };
    // Each case gets a fresh fixture, because the history is read only during Start.
    for (const auto& [file, entries] : cases) {
        test::AppFixture f;
        f.writeHistory(file);
        ASSERT_TRUE(f.app().Start());
        EXPECT_EQ(f.app().primary()->addressList->stringList(), entries) << file.toStdString();
    }
}

// Each slider step allows 100 lines: position 1 keeps 100 lines and empties at 101, 2 keeps 200, 3
// keeps 300. Position 0, the out-of-range 9 and the unreadable x empty even a single line.
TEST(MainWindowStartup, TheHistoryLimitEmptiesAWholeFileAtShutdown) {
    struct Case {
        const char* slider;
        int lines;
        bool emptied;
    };
    const Case cases[] = {{"1", 100, false}, {"1", 101, true},  {"2", 200, false},
                          {"2", 201, true},  {"3", 300, false}, {"3", 301, true},
                          {"0", 1, true},    {"9", 1, true},    {"x", 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("slider ") + c.slider + ", lines " + std::to_string(c.lines));
        test::AppFixture f;
        f.store().WriteOption("Slider1value", c.slider);
        QByteArray history;
        for (int i = 0; i < c.lines; ++i) {
            history += "http://site" + QByteArray::number(i) + ".test/\r\n";
        }
        f.writeHistory(history);
        ASSERT_TRUE(f.app().Start());
        Form1* w = f.app().primary();
        ASSERT_EQ(w->addressList->rowCount(), c.lines);
        w->close();
        // Emptied whole, never cut to the limit; the address list goes with it.
        EXPECT_EQ(QFileInfo(f.historyPath()).size(), c.emptied ? 0 : history.size());
        // Emptying truncates the file to zero bytes but leaves it in place.
        EXPECT_TRUE(QFileInfo::exists(f.historyPath()));
        // An unreadable position leaves the slider where it was: at "On Exit".
        const QString stored =
            QString(c.slider).toInt() > 3 || QString(c.slider) == "x" ? "0" : QString(c.slider);
        // For example 9 and x are stored back as 0, while 0 to 3 stay as written.
        EXPECT_EQ(f.store().ReadOption("Slider1value"), stored);
    }
}

// option6value True selects the Normal start-up, which sizes the window from the screen instead of
// the designed size.
TEST(MainWindowStartup, NormalStartupSizesTheWindowToTheScreen) {
    test::AppFixture f;
    f.store().WriteOption("option6value", "True");
    ASSERT_TRUE(f.app().Start());
    Form1* w = f.app().primary();
    // A 15360 x 11520 twip screen: 14560 x 10020 at left 800 / 3, top 750.
    EXPECT_EQ(w->width(), w->ToPixels(14560));
    EXPECT_EQ(w->height(), w->ToPixels(10020));
    EXPECT_EQ(w->x(), w->ToPixels(800.0 / 3));
    EXPECT_EQ(w->y(), w->ToPixels(750));
    // Normal stays stored as True, and the other two start-up states are written as False.
    EXPECT_EQ(f.store().ReadOption("option6value"), "True");
    EXPECT_EQ(f.store().ReadOption("option5value"), "False");
    EXPECT_EQ(f.store().ReadOption("option7value"), "False");
    // The dialog opened later shows the choice, with the designed Maximized cleared.
    w->mnuquillane->trigger();
    Form2* options = f.app().optionsIfLoaded();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->Option6->isChecked());
    EXPECT_FALSE(options->Option7->isChecked());
}

TEST(MainWindowStartup, MaximizedAndMinimizedStartups) {
    {
        test::AppFixture f;
        // The stored value is written in lowercase, and start-up still reads it as Maximized and
        // stores it back as True.
        f.store().WriteOption("option7value", "true");
        ASSERT_TRUE(f.app().Start());
        EXPECT_TRUE(f.app().primary()->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(f.store().ReadOption("option5value"), "False");
        EXPECT_EQ(f.store().ReadOption("option6value"), "False");
        EXPECT_EQ(f.store().ReadOption("option7value"), "True");
    }
    {
        test::AppFixture f;
        f.store().WriteOption("option5value", "True");
        ASSERT_TRUE(f.app().Start());
        Form1* primary = f.app().primary();
        EXPECT_TRUE(primary->windowState() & Qt::WindowMinimized);
        // The user restores it; a pop-up's window minimizes it again with its own start-up.
        primary->setWindowState(Qt::WindowNoState);
        Form1* secondary = f.app().LoadMainWindow();
        ASSERT_NE(secondary, nullptr);
        // The second window's start-up minimizes the primary again, while the new window itself is
        // not minimized.
        EXPECT_TRUE(primary->windowState() & Qt::WindowMinimized);
        EXPECT_FALSE(secondary->windowState() & Qt::WindowMinimized);
    }
}

// A stored Resume caption is reset to Pause on every load; with no countdown running, Pause is
// disabled and Start enabled.
TEST(MainWindowStartup, APausedCountdownsCaptionIsResetAtEveryLoad) {
    test::AppFixture f;
    f.store().WriteOption("mnutimerpause", "Resume");
    ASSERT_TRUE(f.app().Start());
    Form1* primary = f.app().primary();
    EXPECT_EQ(f.store().ReadOption("mnutimerpause"), "Pause");
    EXPECT_EQ(primary->mnutimerpause->text(), "Pause");
    EXPECT_FALSE(primary->mnutimerpause->isEnabled());
    EXPECT_TRUE(primary->mnutimerstart->isEnabled());

    // Fakes a paused countdown on the primary; the next window's load resets both the primary's
    // caption and the store.
    primary->mnutimerpause->setText("Resume");
    f.store().WriteOption("mnutimerpause", "Resume");
    Form1* secondary = f.app().LoadMainWindow();
    EXPECT_EQ(f.store().ReadOption("mnutimerpause"), "Pause");
    EXPECT_EQ(primary->mnutimerpause->text(), "Pause");
    EXPECT_TRUE(secondary->mnutimerstart->isEnabled());
    EXPECT_FALSE(secondary->mnutimerpause->isEnabled());
}

// Timer3f1Value True restarts the countdown on the primary window only; a later window starts with
// its timer off and the timer items in their idle state.
TEST(MainWindowStartup, ARunningCountdownIsRestoredOnThePrimaryWindowOnly) {
    test::AppFixture f;
    f.store().WriteOption("Timer3f1Value", "True");
    ASSERT_TRUE(f.app().Start());
    Form1* primary = f.app().primary();
    EXPECT_TRUE(TimerEnabled(primary->Timer3));
    EXPECT_FALSE(primary->mnutimerstart->isEnabled());
    EXPECT_TRUE(primary->mnutimerpause->isEnabled());
    Form1* secondary = f.app().LoadMainWindow();
    EXPECT_FALSE(TimerEnabled(secondary->Timer3));
    EXPECT_TRUE(secondary->mnutimerstart->isEnabled());
    EXPECT_FALSE(secondary->mnutimerpause->isEnabled());
}

TEST(MainWindowStartup, StoredOptionsReachTheirControls) {
    test::AppFixture f;
    f.store().WriteOption("check16value", "1");
    f.store().WriteOption("check18avalue", "1");
    f.store().WriteOption("tooltip5Value", "http://one.test/");
    f.store().WriteOption("tooltip9Value", "http://five.test/");
    f.store().WriteOption("mnunone", "True");
    f.store().WriteOption("mnumaximized", "maybe");
    f.store().WriteOption("quicksave", "/home/q/saved");
    f.store().WriteOption("Slider1value", "2");
    f.store().WriteOption("Textbox9f2Value", "5");
    f.store().WriteOption("Textbox15f2Value", "30");
    f.store().WriteOption("Textbox3f1Value", "4");
    f.store().WriteOption("Textbox4f1Value", "10");
    ASSERT_TRUE(f.app().Start());
    Form1* w = f.app().primary();
    EXPECT_EQ(f.app().optionsIfLoaded(), nullptr) << "the Options dialog is built when opened";

    EXPECT_TRUE(w->Combo1->isEnabled());
    EXPECT_EQ(f.store().ReadOption("check16value"), "1");
    EXPECT_EQ(f.store().ReadOption("check17value"), "0");
    // check18avalue 1 starts with File and Edit folded, so only the > item shows.
    EXPECT_FALSE(w->mnufile->menuAction()->isVisible());
    EXPECT_FALSE(w->mnuedit->menuAction()->isVisible());
    EXPECT_FALSE(w->mnushow->isVisible());
    EXPECT_TRUE(w->mnuhide->isVisible());
    EXPECT_EQ(w->Image5->toolTip(), "http://one.test/");
    // No tooltip is stored for Image6, so its tooltip stays empty.
    EXPECT_EQ(w->Image6->toolTip(), "");
    EXPECT_EQ(w->Image9->toolTip(), "http://five.test/");
    EXPECT_TRUE(w->mnunone->isChecked());
    // An mnumaximized value of "maybe" reads as unchecked, and mnunone's True reads as checked.
    EXPECT_FALSE(w->mnumaximized->isChecked());
    EXPECT_TRUE(w->mnunone->isEnabled());
    // The entries read after the mirrors copy themselves into them: the countdown computes
    // from what the entries hold.
    EXPECT_EQ(w->Text3->text(), "5");
    EXPECT_EQ(w->Text4->text(), "30");
    // The stored f1 entries, 4 and 10, are overwritten by the f2 values 5 and 30, so Label1 shows
    // 00:05:30 and not a time built from 4 and 10.
    EXPECT_EQ(w->Label1->text(), "00:05:30");

    w->mnuquillane->trigger();
    Form2* options = f.app().optionsIfLoaded();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->Text18->text(), "/home/q/saved");
    EXPECT_EQ(options->Slider1->value(), 2);
    EXPECT_EQ(options->Text9->text(), "5");
    EXPECT_EQ(options->Text15->text(), "30");
    EXPECT_TRUE(options->Check16->isChecked());
    EXPECT_TRUE(options->Check18->isChecked());
}

// The start-up reads the stored choices as the Options dialog's controls would, with the writes
// their click behaviour makes: a start with the dialog loaded (and fresh) and one without it
// store the same.
TEST(MainWindowStartup, StoredChoicesAreReadAlikeWithAndWithoutTheOptionsDialog) {
    struct Case {
        const char* name;
        QList<std::pair<QString, QString>> stored;
        QList<std::pair<QString, QString>> expected;
    };
    // Worked cases: check15 at 2 is stored as 1 and clears check14, while check14 alone clears
    // check15. A five-character Textbox9f2 entry is emptied and a one-character one is kept. Of
    // the three start-up states, Minimized clears the other two, and an unreadable option7 becomes
    // True with the other two False. An unreadable check16 becomes 0 and makes check17 1.
    const Case cases[] = {
        {"never dialup",
         {{"check15value", "2"}, {"check14value", "1"}},
         {{"check15value", "1"}, {"check14value", "0"}}},
        {"auto dialup", {{"check14value", "1"}}, {{"check14value", "1"}, {"check15value", "0"}}},
        {"a greyed menu-arrows box is stored as set",
         {{"check18avalue", "2"}},
         {{"check18avalue", "1"}}},
        {"a five-character entry is emptied",
         {{"Textbox9f2Value", "12345"}, {"Textbox15f2Value", "7"}},
         {{"Textbox9f2Value", ""}, {"Textbox15f2Value", "7"}}},
        {"an unreadable start-up state leaves Maximized",
         {{"option7value", "maybe"}},
         {{"option7value", "True"}, {"option5value", "False"}, {"option6value", "False"}}},
        {"Minimized wins over Normal and Maximized",
         {{"option5value", "True"}, {"option6value", "True"}, {"option7value", "True"}},
         {{"option5value", "True"}, {"option6value", "False"}, {"option7value", "False"}}},
        {"an unreadable address bar choice disables it",
         {{"check16value", "x"}, {"check17value", "0"}},
         {{"check16value", "0"}, {"check17value", "1"}}},
    };
    // Each case runs twice, once with the Options dialog loaded before Start and once without it,
    // and both runs must leave the same values in the store.
    for (const Case& c : cases) {
        for (const bool dialogLoaded : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (dialogLoaded ? ", dialog loaded" : ""));
            test::AppFixture f;
            for (const auto& [name, value] : c.stored) {
                f.store().WriteOption(name, value);
            }
            if (dialogLoaded) {
                // The dialog is loaded before Start, so start-up finds it already there and must
                // not unload it.
                f.app().options();
            }
            ASSERT_TRUE(f.app().Start());
            EXPECT_EQ(f.app().optionsIfLoaded() != nullptr, dialogLoaded);
            for (const auto& [name, value] : c.expected) {
                EXPECT_EQ(AsText(f.store().ReadOption(name)), value) << qPrintable(name);
            }
        }
    }
}

// Either dialling option makes start-up load the home page. With check15 there is no dial and
// EnableAutodial is written as zero bytes. With check14 there is one dial, a nonzero
// EnableAutodial and check15 cleared.
TEST(MainWindowStartup, DialingOptionsLoadTheHomePage) {
    {
        test::AppFixture f;
        f.store().WriteOption("check15value", "1");
        ASSERT_TRUE(f.app().Start());
        EXPECT_EQ(f.browserOf(f.app().primary())->calls, QStringList{"GoHome"});
        EXPECT_TRUE(f.desktop().dialLog.isEmpty());
        EXPECT_EQ(dword(f, "EnableAutodial"), QByteArray(4, '\0'));
        EXPECT_EQ(f.store().ReadOption("check14value"), "0");
    }
    {
        test::AppFixture f;
        f.store().WriteOption("check14value", "1");
        ASSERT_TRUE(f.app().Start());
        EXPECT_EQ(f.browserOf(f.app().primary())->calls, QStringList{"GoHome"});
        EXPECT_EQ(f.desktop().dialLog, QStringList{"dial"});
        EXPECT_EQ(dword(f, "EnableAutodial"), QByteArray("\x01\0\0\0", 4));
        EXPECT_EQ(f.store().ReadOption("check15value"), "0");
        // Every later window loads the home page during its own start-up too.
        Form1* second = f.app().LoadMainWindow();
        EXPECT_EQ(f.browserOf(second)->calls, QStringList{"GoHome"});
    }
}

TEST(MainWindowStartup, TheEmailMenuNamesTheMailProgram) {
    {
        test::AppFixture f;
        // The Email menu and Text1 take the Name of the desktop entry that the fixture's
        // mimeapps.list sets as the mailto handler.
        f.xdg.write("config/mimeapps.list",
                    "[Default Applications]\nx-scheme-handler/mailto=mailer.desktop\n");
        f.xdg.write("data/applications/mailer.desktop",
                    "[Desktop Entry]\nName=Mailer\nExec=mailer %u\n");
        ASSERT_TRUE(f.app().Start());
        EXPECT_EQ(f.app().primary()->mnuemail->title(), "Mailer");
        EXPECT_EQ(f.app().primary()->Text1->text(), "Mailer");
        EXPECT_TRUE(f.app().primary()->mnuemail->menuAction()->isVisible());
    }
    {
        test::AppFixture f;
        // An existing regedt32.exe in the system path is enough for start-up to hide the Email
        // menu.
        QFile regedt32(f.desktop().GetSystemPath() + "/regedt32.exe");
        ASSERT_TRUE(regedt32.open(QIODevice::WriteOnly));
        regedt32.close();
        ASSERT_TRUE(f.app().Start());
        EXPECT_FALSE(f.app().primary()->mnuemail->menuAction()->isVisible());
    }
}

// A leftover qn_add.exe in the Windows path is deleted at start-up, and the user's notes file is
// made even when the user name is 35 spaces.
TEST(MainWindowStartup, HousekeepingFiles) {
    test::AppFixture f;
    QFile leftover(f.desktop().GetWinPath() + "/qn_add.exe");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    f.desktop().userName = QString(35, ' ');  // what a name too long for the buffer becomes
    ASSERT_TRUE(f.app().Start());
    EXPECT_FALSE(QFileInfo::exists(f.desktop().GetWinPath() + "/qn_add.exe"));
    EXPECT_TRUE(QFileInfo::exists(f.desktop().ProgramFolder() + "/" + QString(35, ' ') + ".txt"));
}

}  // namespace
}  // namespace quillane
