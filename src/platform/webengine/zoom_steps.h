#pragma once

#include <array>
#include <optional>

namespace quillane::platform {

// The five text sizes, smallest to largest, as zoom factors of the page.
inline constexpr std::array<double, 5> kTextSizes{0.75, 0.9, 1.0, 1.2, 1.5};

// The zoom factor one step (`direction` > 0) larger or one step smaller than `factor`, from a
// ladder that holds the five text sizes; a factor between two steps goes to the nearer one in
// that direction. The ends of the ladder stay where they are.
double NextZoomStep(double factor, int direction);

// The index of the text size `factor` stands for, if it is one of them.
std::optional<int> TextSizeOf(double factor);

}  // namespace quillane::platform
