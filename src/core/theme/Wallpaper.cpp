/*
 * Computes wallpaper geometry as plain numbers and draws nothing. The gradient placement takes its
 * sway, scale and turn from the motion at the given time, while patterns depend on the area's size
 * alone.
 */
#include "core/theme/Wallpaper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnel {

Wallpaper::Motion Wallpaper::motion(ThemeWallpaperMotion kind, double time)
{
    constexpr double fullTurn = 2 * std::numbers::pi;
    Motion result;
    switch (kind) {
    case ThemeWallpaperMotion::none:
        break;
    case ThemeWallpaperMotion::drift:
        result.sway = std::sin(fullTurn * time / 36);
        break;
    case ThemeWallpaperMotion::breathe:
        // The cosine term runs from 0 to 1 and back over 24 units of time, so the scale is 1 at
        // time 0 and 1.15 at time 12.
        result.scale = 1 + 0.15 * (1 - std::cos(fullTurn * time / 24)) / 2;
        break;
    case ThemeWallpaperMotion::turn: {
        const double turns = time / 90;
        // Taking the floor away keeps the angle from 0 up to 360, for negative times too: 135
        // gives 1.5 turns and so 180 degrees, and -22.5 gives 270.
        result.turn = (turns - std::floor(turns)) * 360;
        break;
    }
    }
    return result;
}

Wallpaper::GradientPlacement Wallpaper::gradient(const Theme& theme, double time, double width, double height)
{
    const Motion m = motion(theme.wallpaperMotion, time);
    GradientPlacement result;
    // The scale is handed on as it is; the points and radius below do not include it.
    result.scale = m.scale;
    const double angle = m.turn + theme.gradientAngle;
    switch (theme.wallpaperGradient) {
    case ThemeGradientShape::linear: {
        auto [start, end] = AppTheme::gradientPoints(angle);
        // Both ends move by the same amount on both axes, so the line keeps its length and
        // direction.
        const double move = 0.3 * m.sway;
        result.start = {start.x + move, start.y + move};
        result.end = {end.x + move, end.y + move};
        break;
    }
    case ThemeGradientShape::radial:
        result.centre = {0.5 + 0.2 * m.sway, 0.5 - 0.15 * m.sway};
        // Follows the longer side: an area of 800 by 600 gives 600. The angle has no effect on
        // this shape.
        result.radius = 0.75 * std::max(width, height);
        break;
    case ThemeGradientShape::conic:
        result.centre = {0.5 + 0.2 * m.sway, 0.5};
        result.angle = angle - 90;
        break;
    }
    return result;
}

Wallpaper::PatternPath Wallpaper::pattern(ThemePattern kind, double w, double h)
{
    PatternPath path;
    switch (kind) {
    case ThemePattern::dots:
        // Starts half a step in, so a width of 40 gets columns at 9 and 27.
        for (double y = 9; y < h; y += 18) {
            for (double x = 9; x < w; x += 18) path.dots.push_back({x, y});
        }
        break;
    case ThemePattern::grid:
        path.lineWidth = 0.6;
        for (double x = 0; x < w; x += 24) path.segments.push_back({{x, 0}, {x, h}});
        for (double y = 0; y < h; y += 24) path.segments.push_back({{0, y}, {w, y}});
        break;
    case ThemePattern::diagonal:
        path.lineWidth = 0.7;
        // Each line rises to the right by the full height, so starting at -h is what covers the
        // upper left corner. Lines reach past the area's sides.
        for (double x = -h; x < w; x += 12) path.segments.push_back({{x, h}, {x + h, 0}});
        break;
    case ThemePattern::crosses:
        path.lineWidth = 0.8;
        for (double y = 12; y < h; y += 24) {
            for (double x = 12; x < w; x += 24) {
                path.segments.push_back({{x - 4, y}, {x + 4, y}});
                path.segments.push_back({{x, y - 4}, {x, y + 4}});
            }
        }
        break;
    }
    return path;
}

}  // namespace tarnel
