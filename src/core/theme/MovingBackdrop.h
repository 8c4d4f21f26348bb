#pragma once

#include "core/theme/AppTheme.h"
#include "core/theme/ThemeChoice.h"

#include <array>

namespace tarnel {

class BackdropCanvas;

// The moving backgrounds a theme may set: fixed formulas of a clock and one table of seeds, so a
// frame looks the same on every run and every machine at the same clock value.
namespace MovingBackdrop {

struct Seed {
    double x = 0;
    double y = 0;
    double z = 0;
};

inline constexpr int seedCount = 90;
inline constexpr double framesPerSecond = 30;

const std::array<Seed, seedCount>& seeds();

// The clock of a frame: seconds since 2001-01-01 00:00 UTC, wrapped and slowed by the speed's
// duration; 0 while the backdrop stands still.
double clock(double secondsSinceReference, double duration, bool still);

// Paints one frame of `kind` at clock `time` into a canvas of `width` × `height` points.
void draw(ThemeBackdrop kind, double time, double width, double height, const AppTheme::Colors& colors, bool dark,
          BackdropCanvas& canvas);

}  // namespace MovingBackdrop

// The film grain: one 128 × 128 tile of grey levels, made once.
namespace Grain {

inline constexpr int side = 128;

const std::array<std::uint8_t, side * side>& noise();
double opacity(bool dark);

}  // namespace Grain

}  // namespace tarnel
