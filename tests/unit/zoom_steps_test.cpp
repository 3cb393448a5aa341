/*
 * Tests two zoom helpers against the kTextSizes table. NextZoomStep moves one step in or out,
 * stops at 0.25 and 5.0, and snaps factors between steps or beyond the ends onto the step table.
 * TextSizeOf maps exactly the five text sizes to their index, tolerating float rounding, and
 * returns no value otherwise.
 */
#include <gtest/gtest.h>

#include "platform/webengine/zoom_steps.h"

namespace quillane::platform {
namespace {

TEST(ZoomSteps, StepsHoldTheTextSizesAndStopAtTheEnds) {
    const struct {
        double from;
        int direction;
        double to;
    } cases[] = {
        {1.0, 1, 1.1},
        {1.1, 1, 1.2},
        {1.2, 1, 1.35},
        {1.35, 1, 1.5},
        {1.0, -1, 0.9},
        {0.9, -1, 0.75},
        {5.0, 1, 5.0},
        {0.25, -1, 0.25},
        // The engine's own zoom (Ctrl and the wheel) may stand between two steps.
        {1.25, 1, 1.35},
        {1.25, -1, 1.2},
        {1.2000001, 1, 1.35},
        {7.0, -1, 5.0},
        {0.1, 1, 0.25},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(NextZoomStep(c.from, c.direction), c.to)
            << c.from << (c.direction > 0 ? " in" : " out");
    }
    // Every text size is reached from the medium one, in and out.
    double factor = 1.0;
    // Twenty steps out from 1.0 reach the bottom end, where stepping stops, so the climb below
    // starts from the smallest factor.
    for (int i = 0; i < 20; ++i) {
        factor = NextZoomStep(factor, -1);
    }
    for (const double size : kTextSizes) {
        // The 0.001 margin ends each climb once factor equals size despite rounding; any step that
        // skipped past a text size would fail the check below.
        while (factor < size - 0.001) {
            factor = NextZoomStep(factor, 1);
        }
        EXPECT_DOUBLE_EQ(factor, size);
    }
}

TEST(ZoomSteps, OnlyTheFiveSizesAreTextSizes) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TextSizeOf(kTextSizes[static_cast<size_t>(i)]), i);
    }
    EXPECT_EQ(TextSizeOf(1.2000000476837158), 3) << "as the engine gives 1.2 back";
    for (const double between : {0.5, 1.1, 1.25, 1.35, 2.0}) {
        EXPECT_FALSE(TextSizeOf(between).has_value()) << between;
    }
}

}  // namespace
}  // namespace quillane::platform
