/*
 * Checks how main windows end. Exit from any window's menu hangs up first, unloads each window
 * once and ends the process once. Closing only the primary window makes the next window primary,
 * unloads the shared Options dialog and keeps the process running. Each test builds its own
 * AppFixture, whose desktop fake records dial calls and process ends, and starts the app before it
 * touches any window. Two more checks: a history limit of 0 empties both the file and the
 * primary's address list when a secondary window closes, and resizing the client area moves and
 * sizes only the page.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QSlider>
#include <QStringListModel>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"

namespace quillane {
namespace {

TEST(MainWindowShutdown, ExitClosesEveryWindowOnceAfterHangingUp) {
    test::AppFixture f;
    f.store().WriteOption("Slider1value", "1");
    ASSERT_TRUE(f.app().Start());
    Form1* first = f.app().primary();
    Form1* second = f.app().LoadMainWindow();
    Form1* third = f.app().LoadMainWindow();
    for (Form1* w : {second, third}) {
        w->show();
    }
    f.app().options().show();
    QStringList& log = f.desktop().dialLog;
    for (Form1* w : {first, second, third}) {
        // The unload log is the desktop fake's dial log itself, so hang-ups and unloads land in
        // one list in the order they happen; each window's unloaded signal passes the window that
        // went.
        QObject::connect(w, &Form1::unloaded, [&log, first, second](Form1* gone) {
            log << (gone == first ? "first" : gone == second ? "second" : "third");
        });
    }

    second->on_mnunow1_Click();  // from the middle window's menu

    // The hang-up comes before any unload, and the window whose menu ran Exit unloads last, after
    // the primary and the third.
    EXPECT_EQ(log, (QStringList{"hangup", "first", "third", "second"}));
    EXPECT_TRUE(f.app().mainWindows().isEmpty());
    EXPECT_EQ(f.app().optionsIfLoaded(), nullptr);
    // Three windows unload, yet the process is ended only once.
    EXPECT_EQ(f.desktop().endProcessCalls, 1);
}

TEST(MainWindowShutdown, ClosingThePrimaryLeavesTheOthersRunning) {
    test::AppFixture f;
    f.store().WriteOption("Slider1value", "3");
    f.writeHistory("http://kept.test/\r\n");
    ASSERT_TRUE(f.app().Start());
    Form1* first = f.app().primary();
    Form1* second = f.app().LoadMainWindow();
    // Loads the shared Options dialog only so the test can see the primary's close unload it.
    f.app().options();
    first->close();
    EXPECT_EQ(f.app().primary(), second);
    EXPECT_EQ(f.desktop().endProcessCalls, 0);
    EXPECT_TRUE(f.desktop().dialLog.isEmpty()) << "only Exit hangs up";
    EXPECT_EQ(f.app().optionsIfLoaded(), nullptr) << "a shutdown unloads the shared windows";
    EXPECT_GT(QFileInfo(f.historyPath()).size(), 0);
    // A step that needs the options loads the dialog again from the store.
    EXPECT_EQ(f.app().options().Slider1->value(), 0);
    // The last remaining window's close is the one that ends the process.
    second->close();
    EXPECT_EQ(f.desktop().endProcessCalls, 1);
}

TEST(MainWindowShutdown, EmptyingTheHistoryClearsThePrimaryWindowsList) {
    test::AppFixture f;
    f.writeHistory("http://a.test/\r\nhttp://b.test/\r\n");
    ASSERT_TRUE(f.app().Start());
    Form1* first = f.app().primary();
    Form1* second = f.app().LoadMainWindow();
    ASSERT_EQ(first->addressList->rowCount(), 2);
    second->close();  // history limit 0: emptied at every shutdown
    EXPECT_EQ(QFileInfo(f.historyPath()).size(), 0);
    EXPECT_EQ(first->addressList->rowCount(), 0);
}

// Sizes are checked in twips through ToPixels and ToTwips, and EXPECT_NEAR allows 15 twips for the
// rounding through pixels.
TEST(MainWindowResize, OnlyThePageFollowsTheWindow) {
    test::AppFixture f;
    ASSERT_TRUE(f.app().Start());
    Form1* w = f.app().primary();
    QWidget* client = w->centralWidget();
    const QRect combo = w->Combo1->geometry();

    client->resize(w->ToPixels(8000), w->ToPixels(3000));
    // An 8000 x 3000 twip client leaves a 7900 x 2300 page, 100 twips narrower and 700 shorter,
    // placed at 120, 600, while the address combo keeps its geometry.
    EXPECT_NEAR(w->ToTwips(w->WebBrowser1->width()), 7900, 15);
    EXPECT_NEAR(w->ToTwips(w->WebBrowser1->height()), 2300, 15);
    EXPECT_EQ(w->WebBrowser1->pos(), QPoint(w->ToPixels(120), w->ToPixels(600)));
    EXPECT_EQ(w->Combo1->geometry(), combo);

    // A size that would come out negative is not applied; the other one still is.
    client->resize(w->ToPixels(4000), w->ToPixels(600));
    // At 4000 x 600 the width follows to 3900, but the height would be 600 - 700 = -100, so the
    // 2300 from the previous resize stays.
    EXPECT_NEAR(w->ToTwips(w->WebBrowser1->width()), 3900, 15);
    EXPECT_NEAR(w->ToTwips(w->WebBrowser1->height()), 2300, 15);
}

}  // namespace
}  // namespace quillane
