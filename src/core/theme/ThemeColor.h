#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

// Gamma-encoded sRGB channels on the 0–255 scale; computed colours may lie outside it until written.
struct ThemeRGB {
    double r = 0;
    double g = 0;
    double b = 0;
    friend bool operator==(const ThemeRGB&, const ThemeRGB&) = default;
};

// Oklab lightness (0–1), chroma and hue in degrees (0 ≤ h < 360).
struct OKLCH {
    double l = 0;
    double c = 0;
    double h = 0;
    friend bool operator==(const OKLCH&, const OKLCH&) = default;
};

// The colour functions on colour texts (#rgb, #rrggbb and, where alpha is allowed, #rrggbbaa).
// Every function is pure and never fails: unusable input gives nothing or the fallback each names.
namespace ThemeColor {

struct GradientStop {
    std::string color;
    double opacity = 1;
    double location = 0;
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

struct RGBAlpha {
    ThemeRGB color;
    double alpha = 1;
};

struct Components {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    friend bool operator==(const Components&, const Components&) = default;
};

std::optional<ThemeRGB> parse(std::string_view text);
std::string hex(const ThemeRGB& color);
std::optional<std::string> normalize(std::string_view text);
std::optional<RGBAlpha> parseAlpha(std::string_view text);
std::optional<std::string> normalizeAlpha(std::string_view text);
std::string withAlpha(std::string_view text, double alpha);

// Each sRGB channel moved the fraction `t` toward `b`; unreadable colours count as black.
std::string mixRGB(std::string_view a, std::string_view b, double t);
// Mixed in OKLCH along the shorter way round the hue circle; unreadable colours are mid grey.
std::string mix(std::string_view a, std::string_view b, double t);

double toLinear(double channel);
double fromLinear(double linear);
OKLCH oklch(const ThemeRGB& color);
OKLCH oklchOf(std::string_view text);
// OKLCH to linear-light sRGB, without gamut mapping or clamping.
ThemeRGB linearRGB(const OKLCH& color);
// The colour brought into the sRGB gamut by lowering its chroma.
ThemeRGB rgb(const OKLCH& color);
std::string hex(double l, double c, double h);

double luminance(const ThemeRGB& color);
// WCAG 2 contrast ratio; a translucent foreground is laid over the background first.
double contrast(std::string_view foreground, std::string_view background);
double worstContrast(std::string_view color, std::span<const std::string> backgrounds);
std::string readable(std::string_view background);
// The colour with its lightness stepped by 0.02 until it reaches `minimum` against every background.
std::string pushContrast(std::string_view color, std::span<const std::string> backgrounds, double minimum, bool darken);

std::vector<GradientStop> oklchGradient(const std::vector<std::pair<std::string, double>>& stops, int steps = 12);

// Channels as fractions 0–1 (black for an unreadable text; the alpha form gives opaque black).
Components components(std::string_view text);
Components componentsWithAlpha(std::string_view text);

// The colour of a picture's largest bucket of coloured pixels (R, G, B, A bytes), or nothing.
std::optional<std::string> dominant(std::span<const std::uint8_t> pixels);

}  // namespace ThemeColor

}  // namespace tarnel
