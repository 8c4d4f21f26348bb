/*
 * `draw` picks one painter per backdrop kind, and the painter works out its shapes from the clock
 * value, the canvas size and the theme colours. Nothing is carried from frame to frame: particles
 * take their place, speed and size from the fixed seed table, while glows and waves use constants
 * written beside them. `clock` makes the time that `draw` expects. The grain tile is separate and
 * does not depend on time.
 */
#include "core/theme/MovingBackdrop.h"

#include "core/theme/BackdropCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnel {

namespace {

using Color = AppTheme::Color;
using Point = AppTheme::Point;

constexpr double twoPi = 2 * std::numbers::pi;
const Color white{1, 1, 1, 1};

// The colour's own alpha is multiplied in, so a theme colour that is already half transparent at
// 0.2 comes to 0.1.
Color faded(Color color, double opacity) { return AppTheme::withOpacity(color, opacity * color.alpha); }

// `bx` and `by` are the resting centre as fractions of the width and height. The pointer refers to
// the caller's colours and is used only within the frame.
struct GlowSpot {
    const Color* color;
    double bx;
    double by;
};

void drawAurora(double t, double w, double h, const AppTheme::Colors& c, bool dark, BackdropCanvas& canvas)
{
    const std::array<GlowSpot, 3> spots{{{&c.accent, 0.2, 0.3}, {&c.accentEnd, 0.8, 0.2}, {&c.success, 0.6, 0.85}}};
    const double m = std::max(w, h);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // The offset per spot keeps the glows out of step. The first centre swings between 0.05
        // and 0.35 of the width, and the radius between 0.44 and 0.56 of the longer side.
        const double phi = twoPi * t / 28 + 2.1 * double(i);
        const Point centre{(spots[i].bx + 0.15 * std::sin(phi)) * w, (spots[i].by + 0.12 * std::cos(0.8 * phi)) * h};
        canvas.glow(centre, (0.5 + 0.06 * std::sin(1.3 * phi)) * m, *spots[i].color, dark ? 0.5 : 0.35);
    }
}

void drawMesh(double t, double w, double h, const AppTheme::Colors& c, bool dark, BackdropCanvas& canvas)
{
    const std::array<GlowSpot, 4> spots{
        {{&c.accent, 0.2, 0.2}, {&c.accentEnd, 0.8, 0.1}, {&c.danger, 0.7, 0.8}, {&c.success, 0.1, 0.9}}};
    const double m = std::max(w, h);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // One round takes 20 clock units. Unlike the aurora, the radius stays fixed and only the
        // centres move.
        const double phi = twoPi * t / 20 + 1.7 * double(i);
        const Point centre{(spots[i].bx + 0.08 * std::sin(phi)) * w, (spots[i].by + 0.08 * std::cos(phi)) * h};
        canvas.glow(centre, 0.55 * m, *spots[i].color, dark ? 0.42 : 0.3);
    }
}

void drawStars(double t, double w, double h, const AppTheme::Colors& c, bool dark, BackdropCanvas& canvas)
{
    const Color color = dark ? white : c.accent;
    const double a = dark ? 0.6 : 0.35;
    const double b = dark ? 0.25 : 0.15;
    const double tau = twoPi * t;
    const auto& seeds = MovingBackdrop::seeds();
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const auto& s = seeds[i];
        // The sine is moved into 0 to 1 before scaling, so a star twinkles between 0.25 and 0.85
        // in the dark and between 0.15 and 0.5 in the light. Its `z` sets the period, from 3 to 7
        // clock units.
        const double opacity = (0.5 * std::sin(double(i) + tau / (4 * s.z + 3)) + 0.5) * a + b;
        canvas.circle({s.x * w, s.y * h}, 1.2 * s.z + 0.6, faded(color, opacity));
    }
}

void drawSnow(double t, double w, double h, const AppTheme::Colors& c, bool dark, BackdropCanvas& canvas)
{
    const Color color = dark ? faded(white, 0.7) : faded(c.secondaryText, 0.4);
    // The path is 10 points taller than the canvas and `y` starts at -5. The largest flake has a
    // radius below 2.6, so the jump from bottom to top happens out of sight.
    const double fall = h + 10;
    const auto& seeds = MovingBackdrop::seeds();
    // Only the first 80 seeds are used, so `seedCount` must not fall below that; the fireflies
    // need 28.
    for (std::size_t i = 0; i < 80; ++i) {
        const auto& s = seeds[i];
        const double y = std::fmod((26 * s.z + 14) * t + s.y * fall, fall) - 5;
        const double x = s.x * w + 12 * std::sin(double(i) + t / (2 * s.z + 2));
        canvas.circle({x, y}, 1.6 * s.z + 1, color);
    }
}

void drawWaves(double t, double w, double h, const AppTheme::Colors& c, bool dark, BackdropCanvas& canvas)
{
    const std::array<const Color*, 3> colors{&c.accent, &c.accentEnd, &c.button};
    const double tau = twoPi * t;
    // At least 1, because the sine below divides by it and the canvas may have no width.
    const double width = std::max(1.0, w);
    std::vector<Point> path;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const double n = double(i);
        const double f = 1 + 0.3 * n;
        const double p = tau / (12 + 4 * n) + n;
        const double base = (0.68 + 0.08 * n) * h;
        path.clear();
        path.push_back({0, h});
        // Samples run past the right edge so the wave covers it: for a width of 100 the last one
        // is at 104 and the closing corner at 108.
        for (double x = 0; x <= w + 8; x += 8) path.push_back({x, 18 * std::sin(twoPi * f * x / width + p) + base});
        path.push_back({w + 8, h});
        canvas.polygon(path, faded(*colors[i], dark ? 0.2 : 0.14));
    }
}

void drawRain(double t, double w, double h, const AppTheme::Colors& c, bool dark, BackdropCanvas& canvas)
{
    const Color color = dark ? white : c.secondaryText;
    const double a = dark ? 0.3 : 0.22;
    const double b = dark ? 0.18 : 0.14;
    // A drop drifts this far sideways while falling the full height. Starting points reach equally
    // far beyond the left edge, so the lower left corner gets rain too.
    const double slant = 0.22 * h;
    for (const auto& s : MovingBackdrop::seeds()) {
        const double length = 14 * s.z + 10;
        // The cycle covers the drop's length and 10 points beyond each edge. With `z` 0.5 and
        // height 600, the length is 17, the cycle 637, and `y0` runs from -27 to 610, so both ends
        // are off the canvas when it wraps.
        const double cycle = length + h + 20;
        const double y0 = std::fmod((340 * s.z + 260) * t + s.y * cycle, cycle) - length - 10;
        const double x0 = s.x * (w + slant) - slant + 0.22 * y0;
        canvas.line({x0, y0}, {x0 + 0.22 * length, y0 + length}, 0.7 * s.z + 0.8, faded(color, a * s.z + b));
    }
}

void drawFireflies(double t, double w, double h, const AppTheme::Colors& c, bool dark, BackdropCanvas& canvas)
{
    const std::array<const Color*, 4> colors{&c.warning, &c.accent, &c.warning, &c.success};
    const double tau = twoPi * t;
    const auto& seeds = MovingBackdrop::seeds();
    for (std::size_t i = 0; i < 28; ++i) {
        const auto& s = seeds[i];
        const double n = double(i);
        // The negative half of the sine is cut to 0, so a firefly is dark for half of each cycle.
        const double q = std::max(0.0, std::sin(2.1 * n + tau / (3 * s.z + 2.5)));
        const double u = tau / (6 * s.z + 6);
        const Point centre{(s.x + 0.05 * std::sin(u + n)) * w, (s.y + 0.05 * std::cos(1.3 * n + 0.7 * u)) * h};
        // The warning colour is listed twice, so half of the fireflies have it.
        const Color& color = *colors[i % 4];
        canvas.glow(centre, 8 * s.z + 8, color, (dark ? 0.55 : 0.35) * q);
        canvas.circle(centre, s.z + 1.2, faded(color, q * (dark ? 0.9 : 0.6)));
    }
}

void drawNebula(double t, double w, double h, const AppTheme::Colors& c, bool dark, BackdropCanvas& canvas)
{
    struct Orbit {
        const Color* color;
        double rho;
        double phase;
        double size;
    };
    const std::array<Orbit, 4> orbits{{{&c.accent, 0.18, 0, 0.5},
                                       {&c.accentEnd, 0.22, 2.1, 0.45},
                                       {&c.danger, 0.14, 4.2, 0.35},
                                       {&c.success, 0.26, 5.3, 0.3}}};
    // One orbit takes 70 clock units. The radius below swells twice per orbit, so size and place
    // come round together.
    const double tau = twoPi * t / 70;
    const double m = std::max(w, h);
    for (std::size_t i = 0; i < orbits.size(); ++i) {
        const Orbit& o = orbits[i];
        const double theta = o.phase + tau;
        const Point centre{(0.5 + o.rho * std::cos(theta)) * w, (0.5 + 0.8 * o.rho * std::sin(theta)) * h};
        canvas.glow(centre, (1 + 0.12 * std::sin(double(i) + 2 * tau)) * o.size * m, *o.color, dark ? 0.45 : 0.3);
    }
}

}  // namespace

// The table is built on the first call and shared afterwards.
const std::array<MovingBackdrop::Seed, MovingBackdrop::seedCount>& MovingBackdrop::seeds()
{
    static const auto table = [] {
        std::array<Seed, seedCount> result{};
        std::uint64_t state = 0x9E3779B97F4A7C15ULL;
        const auto step = [&state] {
            // Unsigned arithmetic wraps at 64 bits, which the generator relies on.
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The top 53 bits fit a double exactly, and the scaling puts them in the range from 0
            // up to but not including 1.
            return static_cast<double>(state >> 11) * 0x1p-53;
        };
        // Each seed takes three steps in the order x, y, z. Another order or an extra step would
        // change the particle backdrops, whereas more seeds at the end leave the earlier ones
        // alone.
        for (auto& seed : result) {
            seed.x = step();
            seed.y = step();
            seed.z = step();
        }
        return result;
    }();
    return table;
}

double MovingBackdrop::clock(double secondsSinceReference, double duration, bool still)
{
    // The duration test also guards the division. Otherwise 100050 s at a duration of 2 gives 50 /
    // 2 = 25.
    if (still || duration <= 0) return 0;
    return std::fmod(secondsSinceReference, 100000.0) / duration;
}

void MovingBackdrop::draw(ThemeBackdrop kind, double time, double width, double height, const AppTheme::Colors& colors,
                          bool dark, BackdropCanvas& canvas)
{
    switch (kind) {
    case ThemeBackdrop::none:
        return;
    case ThemeBackdrop::aurora:
        return drawAurora(time, width, height, colors, dark, canvas);
    case ThemeBackdrop::mesh:
        return drawMesh(time, width, height, colors, dark, canvas);
    case ThemeBackdrop::stars:
        return drawStars(time, width, height, colors, dark, canvas);
    case ThemeBackdrop::snow:
        return drawSnow(time, width, height, colors, dark, canvas);
    case ThemeBackdrop::waves:
        return drawWaves(time, width, height, colors, dark, canvas);
    case ThemeBackdrop::rain:
        return drawRain(time, width, height, colors, dark, canvas);
    case ThemeBackdrop::fireflies:
        return drawFireflies(time, width, height, colors, dark, canvas);
    case ThemeBackdrop::nebula:
        return drawNebula(time, width, height, colors, dark, canvas);
    }
}

const std::array<std::uint8_t, Grain::side * Grain::side>& Grain::noise()
{
    static const auto tile = [] {
        std::array<std::uint8_t, side * side> greys{};
        // The start value must not be 0: the shifts and XORs below would then give 0 for every
        // grey.
        std::uint32_t state = 0x92D68CA2U;
        for (auto& grey : greys) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            grey = static_cast<std::uint8_t>(state & 0xFF);
        }
        return greys;
    }();
    return tile;
}

double Grain::opacity(bool dark) { return dark ? 0.07 : 0.05; }

}  // namespace tarnel
