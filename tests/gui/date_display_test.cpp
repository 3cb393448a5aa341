#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "app/date_display_timer.h"
#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "settings/date_text.h"

namespace quillane {
namespace {

// The date display of the primary main window, on a clock the test moves: the date shows once a
// page has loaded, changes at midnight, and nothing runs in between.
class DateDisplayTest : public test::StartedAppTest {
  protected:
    const QDate monday{2026, 3, 2};
    const QDate tuesday{2026, 3, 3};

    test::FakeWallClock& clock() { return f.desktop().clock; }
    void loadAPage() {
        browser->busy = true;
        emit browser->DownloadBegin();
        browser->busy = false;
        emit browser->DownloadComplete();
    }
    bool showsDate(const QDate& date) {
        return QTest::qWaitFor([&] { return w->Label2->text() == DateText(date); }, 5000);
    }
    // Ticking no more until the next midnight: no tick due, one alarm at midnight.
    bool sleepsUntilMidnightAfter(const QDate& date) {
        return !w->Timer1->tickPending() &&
               clock().alarms() == QList<QDateTime>{date.addDays(1).startOfDay()};
    }
};

TEST_F(DateDisplayTest, TheDateShowsAfterALoadAndChangesAtMidnightOnly) {
    clock().Set(monday.startOfDay().addSecs(23 * 3600 + 59 * 60));
    loadAPage();
    ASSERT_TRUE(showsDate(monday));
    EXPECT_TRUE(w->Label1->isHidden());
    EXPECT_FALSE(w->Label2->isHidden());
    EXPECT_TRUE(sleepsUntilMidnightAfter(monday));

    // Time passes up to the last second of the day: nothing to do.
    clock().PassTo(tuesday.startOfDay().addMSecs(-1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sleepsUntilMidnightAfter(monday));

    clock().PassTo(tuesday.startOfDay());
    ASSERT_TRUE(showsDate(tuesday));
    EXPECT_TRUE(sleepsUntilMidnightAfter(tuesday));

    // The clock set back (by the user, or the time service) shows the day it says.
    clock().Set(monday.startOfDay().addSecs(12 * 3600));
    ASSERT_TRUE(showsDate(monday));
    EXPECT_TRUE(sleepsUntilMidnightAfter(monday));
}

TEST_F(DateDisplayTest, AStoppedDisplayLeavesTheNoticeAndNoAlarm) {
    clock().Set(monday.startOfDay().addSecs(12 * 3600));
    loadAPage();
    ASSERT_TRUE(showsDate(monday));
    browser->busy = true;
    emit browser->DownloadBegin();
    EXPECT_EQ(w->Label2->text(), "Processing Link...");
    EXPECT_TRUE(clock().alarms().isEmpty());
    clock().PassTo(tuesday.startOfDay().addSecs(60));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Label2->text(), "Processing Link...");
}

// A countdown started without stopping the date display first (a re-sync from the stored running
// flag does so) is stopped within one tick, and the date takes the status area back, as when the
// display ticked all the time.
TEST_F(DateDisplayTest, ACountdownStartedWhileTheDateShowsIsStoppedWithinATick) {
    const struct {
        const char* how;
        std::function<void(Form1*)> start;
    } starts[] = {
        {"the Tools menu opened", [](Form1* w) { emit w->mnutools->aboutToShow(); }},
        // The re-syncs run the countdown, which Pause then stops with its notice.
        {"Pause chosen",
         [](Form1* w) {
             emit w->mnutools->aboutToShow();
             w->mnutimerpause->trigger();
         }},
    };
    clock().Set(monday.startOfDay().addSecs(12 * 3600));
    loadAPage();
    ASSERT_TRUE(showsDate(monday));
    for (const auto& s : starts) {
        SCOPED_TRACE(s.how);
        f.store().WriteOption("Timer3f1Value", "True");
        s.start(w);
        EXPECT_TRUE(TimerEnabled(w->Timer1));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !TimerEnabled(w->Timer3) && w->Label1->isHidden() &&
                       !w->Label2->isHidden() && w->Label2->text() == DateText(monday);
            },
            5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return sleepsUntilMidnightAfter(monday); }, 5000));
    }
}

}  // namespace
}  // namespace quillane
