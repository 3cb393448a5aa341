#pragma once

#include <cmath>

namespace quillane {

// Window places and sizes are designed in twips (1/1440 inch): 15 to a pixel at 96 dpi.
inline constexpr double kTwipsPerInch = 1440.0;

inline int TwipsToPixels(double twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}
inline double PixelsToTwips(int pixels, double dpi) {
    return pixels * kTwipsPerInch / dpi;
}

}  // namespace quillane
