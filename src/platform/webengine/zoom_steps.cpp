#include "platform/webengine/zoom_steps.h"

#include <cmath>

namespace quillane::platform {
namespace {

// The engine's own zoom range (25 % to 500 %), with the text sizes on it.
constexpr std::array<double, 17> kSteps{0.25, 0.33, 0.5,  0.67, 0.75, 0.9, 1.0, 1.1, 1.2,
                                        1.35, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};
// Factors the engine gives back (from its own zoom levels) differ in the last digits.
constexpr double kSame = 0.005;

}  // namespace

double NextZoomStep(double factor, int direction) {
    if (direction > 0) {
        for (double step : kSteps) {
            if (step > factor + kSame) {
                return step;
            }
        }
        return kSteps.back();
    }
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it) {
        if (*it < factor - kSame) {
            return *it;
        }
    }
    return kSteps.front();
}

std::optional<int> TextSizeOf(double factor) {
    for (size_t i = 0; i < kTextSizes.size(); ++i) {
        if (std::abs(kTextSizes[i] - factor) < kSame) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace quillane::platform
