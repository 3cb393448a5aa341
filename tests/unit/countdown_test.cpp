#include <gtest/gtest.h>

#include "timer/countdown.h"

namespace quillane {
namespace {

using countdown::Countdown;

// Reads the leading number: "2.5" gives 2 and "3.5" gives 4 (half to even), no exponent is read
// ("1e9" gives 1), and the result is clamped to -32768..32767.
TEST(CountdownEntry, ReadsTheNumberAtTheStartRoundedHalfToEven) {
    const std::pair<QString, int> cases[] = {
        {"12abc", 12}, {"2.5", 2},   {"3.5", 4},          {"abc", 0},         {"", 0},
        {"   7", 7},   {"+4", 4},    {"-3", -3},          {".5", 0},          {"1.5", 2},
        {"0.51", 1},   {"2.", 2},    {"12 5", 12},        {"1e9", 1},         {"9999", 9999},
        {"-", 0},      {"-2.5", -2}, {"99999999", 32767}, {"-99999", -32768},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(countdown::ReadEntryNumber(text), number) << text.toStdString();
    }
}

// 1440 minutes show 00:00:00 and 1445 show 00:05:00, so whole days are dropped from the display. A
// negative seconds entry is subtracted: 2 minutes and -30 seconds give 1:30. "2.5" and "3.5" read
// as 2 and 4, giving 00:02:04.
TEST(CountdownDisplay, FullDurationsCarryIntoHoursAndShowNoDays) {
    struct Case {
        QString minutes, seconds, display;
    };
    const Case cases[] = {
        {"10", "", "00:10:00"}, {"90", "", "01:30:00"},     {"", "75", "00:01:15"},
        {"5", "", "00:05:00"},  {"1440", "", "00:00:00"},   {"1445", "", "00:05:00"},
        {"0", "0", "00:00:00"}, {"", "", "00:00:00"},       {"2", "-30", "00:01:30"},
        {"-5", "", "00:00:00"}, {"2.5", "3.5", "00:02:04"}, {"1439", "59", "23:59:59"},
    };
    for (const Case& c : cases) {
        Countdown countdown;
        countdown.SetFullDuration(c.minutes, c.seconds);
        EXPECT_EQ(countdown.Display(), c.display)
            << c.minutes.toStdString() << ":" << c.seconds.toStdString();
    }
}

// The tick count is the clock: each tick is one displayed second.
TEST(CountdownTicks, TenMinutesReachZeroAfter600TicksAndEndOnTheNext) {
    Countdown countdown;
    countdown.SetFullDuration(u"10", u"");
    for (int tick = 1; tick <= 600; ++tick) {
        // Every one of the 600 ticks counts down; none of them ends the countdown, even the one
        // that reaches 00:00:00.
        ASSERT_EQ(countdown.OneTick(), Countdown::Tick::CountedDown) << "tick " << tick;
        if (tick == 1) {
            EXPECT_EQ(countdown.Display(), "00:09:59");
        }
        if (tick < 600) {
            ASSERT_NE(countdown.Display(), countdown::kTimeUp) << "tick " << tick;
        }
    }
    EXPECT_EQ(countdown.Display(), "00:00:00");
    // Only a tick that starts at 00:00:00 ends it.
    EXPECT_EQ(countdown.OneTick(), Countdown::Tick::Ended);
    EXPECT_EQ(countdown.Display(), "00:00:00") << "an ended countdown stays at zero";
    EXPECT_EQ(countdown.Remaining(), 0);
}

TEST(CountdownTicks, TheEndIsDecidedOnTheDisplayNotOnTheTime) {
    // A whole day shows 00:00:00: the first tick ends it.
    Countdown day;
    day.SetFullDuration(u"1440", u"");
    // The ending tick removes no second: Remaining stays at the full 86400.
    EXPECT_EQ(day.OneTick(), Countdown::Tick::Ended);
    EXPECT_EQ(day.Remaining(), 86400);

    // A day and five minutes runs five minutes, then reads 00:00:00 with a day left.
    Countdown dayAndFive;
    dayAndFive.SetFullDuration(u"1445", u"");
    for (int tick = 0; tick < 300; ++tick) {
        ASSERT_EQ(dayAndFive.OneTick(), Countdown::Tick::CountedDown);
    }
    EXPECT_EQ(dayAndFive.Display(), "00:00:00");
    EXPECT_EQ(dayAndFive.OneTick(), Countdown::Tick::Ended);
}

}  // namespace
}  // namespace quillane
