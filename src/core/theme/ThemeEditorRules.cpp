/*
 * Turns what is typed, picked or dragged in the theme editor into stored values and display texts.
 * Each function works from its arguments alone and keeps no state, so they can be called in any
 * order. Colour parsing, contrast measuring, CSS cleaning and grapheme cutting are left to
 * ThemeColor, Theme, ThemeCSS and text; what is decided here is the rounding, the wording and when
 * there is nothing to store.
 */
#include "core/theme/ThemeEditorRules.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/theme/ThemeCSS.h"
#include "core/theme/ThemeColor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tarnel::ThemeEditorRules {

namespace {

// Halves away from zero, as every value text and snap counts.
long long roundedAway(double value) { return std::llround(value); }

std::string wholeNumber(long long value) { return std::to_string(value); }

}  // namespace

std::optional<std::string> committedColor(std::string_view typed, std::string_view stored)
{
    auto value = ThemeColor::normalize(typed);
    // The comparison comes after normalizing, so another spelling of the stored colour is no
    // change. The caller can't tell that case from an unreadable text, as both give nothing.
    if (!value || *value == stored) return std::nullopt;
    return value;
}

std::optional<std::string> committedExtra(std::string_view typed, const std::optional<std::string>& set)
{
    auto value = ThemeColor::normalizeAlpha(typed);
    if (!value || (set && *set == *value)) return std::nullopt;
    return value;
}

std::string pickedColor(double red, double green, double blue)
{
    return ThemeColor::hex(ThemeRGB{red * 255, green * 255, blue * 255});
}

std::string pickedWithAlpha(const ThemeRGB& color, double opacity)
{
    std::string text = ThemeColor::hex(color);
    const long long alpha = roundedAway(opacity * 255);
    // Opacity 0.5 gives 127.5, which rounds to 128 and is written as 80. At 255 the pair is left
    // out, so 0.999 (254.745) reads as plain #rrggbb. The max holds a negative opacity at 00,
    // where the unsigned cast alone would yield a huge number.
    if (alpha <= 254) {
        char pair[8];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(std::max(0LL, alpha)));
        text += pair;
    }
    return text;
}

double snapped(double value, double step)
{
    const double n = static_cast<double>(roundedAway(value / step));
    // The second rounding drops binary residue: 0.37 with step 0.05 gives n = 7, and 7 × 0.05 =
    // 0.35000000000000003 comes back as 0.35. Steps finer than 0.001 would be lost here, and step
    // must not be zero.
    return static_cast<double>(roundedAway(n * step * 1000)) / 1000;
}

// Quarters are exact in binary, so a snapped value can equal 1 in cornersText: 1.13 becomes 4.52,
// then 5, then 1.25.
double snappedCorners(double value) { return static_cast<double>(roundedAway(value * 4)) * 0.25; }

std::string angleText(double degrees) { return wholeNumber(static_cast<long long>(std::trunc(degrees))) + "°"; }

std::string shiftText(double degrees)
{
    if (degrees == 0) return "None";
    const std::string sign = degrees > 0 ? "+" : "\u2212";
    return sign + wholeNumber(static_cast<long long>(std::trunc(std::fabs(degrees)))) + "°";
}

std::string percentText(double fraction, std::string_view suffix)
{
    return wholeNumber(roundedAway(fraction * 100)) + "%" + std::string(suffix);
}

std::string cornersText(double roundness)
{
    if (roundness >= 2) return "Round";
    if (roundness > 1) return "Soft";
    if (roundness == 1) return "Standard";
    if (roundness > 0) return "Crisp";
    return "Square";
}

std::string tintShown(double tint) { return wholeNumber(roundedAway(tint * 100)) + "%"; }

std::string tintSpoken(double tint)
{
    // 0.29 * 100 is 28.999999999999996 as a double, which truncates to 28 where tintShown rounds
    // to 29.
    return wholeNumber(static_cast<long long>(std::trunc(tint * 100))) + " percent";
}

std::string cutName(std::string_view text) { return text::firstGraphemes(text, Theme::maxName); }

std::string cutDescription(std::string_view text) { return text::firstGraphemes(text, Theme::maxDescription); }

ContrastLabel contrastLabel(ThemeColorKey key, const ThemePalette& palette)
{
    const ContrastRatio measured = Theme::contrast(key, palette);
    ContrastLabel made;
    made.text = Theme::formatRatio(measured.ratio);
    made.passes = measured.ratio >= measured.minimum;
    // A ground is described by the text that sits on it, and the two button colours share one
    // sentence because they are read as a pair.
    switch (key) {
    case ThemeColorKey::background:
    case ThemeColorKey::list:
    case ThemeColorKey::surface:
        made.tooltip = "Text on " + text::lowercased(label(key));
        break;
    case ThemeColorKey::button:
    case ThemeColorKey::buttonText:
        made.tooltip = "Text on buttons";
        break;
    default:
        made.tooltip = std::string(label(key)) + " on the window, lists, and panes, whichever reads worst";
        break;
    }
    return made;
}

std::optional<ContrastLabel> contrastLabel(ThemeExtraColorKey key, const ThemePalette& palette, ThemeScheme scheme)
{
    const auto measured = Theme::contrast(key, palette, scheme);
    if (!measured) return std::nullopt;
    return ContrastLabel{Theme::formatRatio(measured->ratio), measured->ratio >= measured->minimum,
                         std::string(label(key)) + " on the window, lists, and panes, whichever reads worst; aim for " +
                             Theme::formatRatio(measured->minimum)};
}

std::string issueLine(const PaletteIssue& issue)
{
    return issue.label + ": " + Theme::formatRatio(issue.ratio) + ", aim for " + Theme::formatRatio(issue.minimum);
}

std::string cssCount(std::string_view css, std::string_view locale)
{
    const auto count = static_cast<std::int64_t>(text::scalars(css).size());
    return Format::quantity(Decimal(count), locale) + " of " +
           Format::quantity(Decimal(static_cast<std::int64_t>(ThemeCSS::maxLength)), locale) + " characters";
}

AppliedCSS applyCSS(std::string_view typed)
{
    AppliedCSS applied{ThemeCSS::sanitize(typed), std::nullopt};
    if (applied.css != typed) applied.note = "Some of it was taken out: custom CSS can't load anything.";
    return applied;
}

}  // namespace tarnel::ThemeEditorRules
