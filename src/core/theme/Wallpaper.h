#pragma once

#include "core/theme/AppTheme.h"
#include "core/theme/ThemeChoice.h"

#include <vector>

namespace tarnel {

// The geometry of the wallpapers behind a window: how a gradient moves with its clock, and the
// lines and dots of a pattern.
namespace Wallpaper {

struct Motion {
    double sway = 0;   // −1 to 1
    double scale = 1;  // 1 to 1.15
    double turn = 0;   // degrees
};

Motion motion(ThemeWallpaperMotion kind, double time);

// A gradient's placement in unit points of the area (or, for radial, its centre and end radius in
// points; for conic, its centre and start angle in degrees).
struct GradientPlacement {
    AppTheme::Point start;
    AppTheme::Point end;
    AppTheme::Point centre;
    double radius = 0;
    double angle = 0;
    double scale = 1;
};

GradientPlacement gradient(const Theme& theme, double time, double width, double height);

// One pattern as a single path: dots to fill, or segments to stroke with `lineWidth`.
struct PatternPath {
    std::vector<AppTheme::Point> dots;  // centres of circles of radius `dotRadius`
    std::vector<std::pair<AppTheme::Point, AppTheme::Point>> segments;
    double dotRadius = 1.2;
    double lineWidth = 0;
};

PatternPath pattern(ThemePattern kind, double width, double height);

}  // namespace Wallpaper

}  // namespace tarnel
