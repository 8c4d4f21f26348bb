/*
 * Holds the contrast arithmetic behind a theme: it raises the contrast of a palette, generates a
 * whole palette from one accent, measures ratios and lists the pairs that fall short. Colours
 * travel as hex text and are turned into OKLCH where lightness, chroma or hue has to change.
 * Generation and increased contrast both settle the three grounds first, because the text-like
 * colours are then pushed against them, while a button is pushed against its own label alone.
 */
#include "core/theme/Theme.h"

#include "core/theme/ThemeColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarnel {

namespace {

constexpr double textMinimum = 4.5;
// Not for headings alone: it is also the target for text in generated palettes, and for text and
// button in increasedContrast.
constexpr double headingMinimum = 7;

std::string withLightness(std::string_view color, double lightness)
{
    const OKLCH c = ThemeColor::oklchOf(color);
    return ThemeColor::hex(lightness, c.c, c.h);
}

std::string pushedAgainst(std::string_view color, const std::string& only, double minimum, bool darken)
{
    const std::array<std::string, 1> against{only};
    return ThemeColor::pushContrast(color, against, minimum, darken);
}

// The button pushed against its own text alone, darkened when the text is the lighter of the two.
std::string readableButton(std::string_view button, const std::string& buttonText, double minimum)
{
    const bool darken = ThemeColor::oklchOf(buttonText).l > ThemeColor::oklchOf(button).l;
    return pushedAgainst(button, buttonText, minimum, darken);
}

// The inner fmod may leave a negative angle; adding 360 and wrapping again gives 0 up to but not
// including 360. Hue 30 shifted by -60 becomes -30, then 330.
double shiftedHue(double hue, double shift) { return std::fmod(std::fmod(hue + shift, 360.0) + 360, 360.0); }

}  // namespace

ThemePalette Theme::palette(ThemeScheme scheme, bool increased) const
{
    const ThemePalette& chosen = palette(scheme);
    return increased ? increasedContrast(chosen, scheme) : chosen;
}

// The grounds move first and the text-like colours are measured against the moved ones. The result
// starts as a copy, so extras and buttonText stay as they were, and so does list in the light
// look.
ThemePalette Theme::increasedContrast(const ThemePalette& palette, ThemeScheme scheme)
{
    const bool dark = scheme == ThemeScheme::dark;
    ThemePalette result = palette;
    const auto lighter = [](std::string_view color, double share) {
        const double l = ThemeColor::oklchOf(color).l;
        return withLightness(color, l + (1 - l) * share);
    };
    const auto scaled = [](std::string_view color, double factor) {
        return withLightness(color, ThemeColor::oklchOf(color).l * factor);
    };
    if (dark) {
        result.background = scaled(palette.background, 0.8);
        result.list = scaled(palette.list, 0.8);
        result.surface = scaled(palette.surface, 0.8);
    } else {
        result.background = lighter(palette.background, 0.6);
        result.surface = lighter(palette.surface, 0.6);
    }
    const auto grounds = result.grounds();
    result.text = ThemeColor::pushContrast(dark ? lighter(palette.text, 0.7) : scaled(palette.text, 0.5), grounds,
                                           headingMinimum, !dark);
    for (const auto key : {ThemeColorKey::secondaryText, ThemeColorKey::accent, ThemeColorKey::warning,
                           ThemeColorKey::danger, ThemeColorKey::success}) {
        const std::string moved = dark ? lighter(palette[key], 0.5) : scaled(palette[key], 0.75);
        result[key] = ThemeColor::pushContrast(moved, grounds, textMinimum, !dark);
    }
    result.button = readableButton(palette.button, palette.buttonText, headingMinimum);
    return result;
}

ThemePalette Theme::paletteFromAccent(std::string_view accent, ThemeScheme scheme, double tint)
{
    const bool dark = scheme == ThemeScheme::dark;
    const std::string seed = ThemeColor::normalize(accent).value_or(ThemePalette::defaultLight().accent);
    const OKLCH s = ThemeColor::oklchOf(seed);
    // std::clamp hands a NaN back, since both of its comparisons fail, so NaN is turned into 0
    // beforehand.
    const double t = std::isnan(tint) ? 0.0 : std::clamp(tint, 0.0, 1.0);
    // The seed's chroma counts up to 0.05 only: chroma 0.2 at tint 0.5 gives 0.025, and a gray
    // seed gives gray grounds.
    const double g = std::min(s.c, 0.05) * t;

    std::string background = dark ? ThemeColor::hex(0.27, g, s.h) : ThemeColor::hex(0.975, 0.6 * g, s.h);
    std::string list = dark ? ThemeColor::hex(0.245, g, s.h) : ThemeColor::hex(0.958, 0.7 * g, s.h);
    std::string surface = dark ? ThemeColor::hex(0.3, g, s.h) : ThemeColor::hex(0.995, 0.3 * g, s.h);
    const std::array<std::string, 3> grounds{background, list, surface};

    const std::string button = ThemeColor::hex(std::clamp(s.l, 0.3, 0.82), s.c, s.h);
    // White is kept from a ratio of 3 although 4.5 is wanted, because the button itself is
    // darkened against it below. A ratio of 3.6 keeps white; 2.5 leaves the choice to readable.
    const std::string buttonText =
        ThemeColor::contrast("#ffffff", button) >= 3 ? std::string("#ffffff") : ThemeColor::readable(button);

    const auto pushed = [&](double lightL, double darkL, double chroma, double hue, double minimum) {
        return ThemeColor::pushContrast(ThemeColor::hex(dark ? darkL : lightL, chroma, hue), grounds, minimum, !dark);
    };
    const double textChroma = std::min(0.012, g);
    // Everything the lambda uses is computed before this, so the order in which the constructor
    // asks for keys doesn't matter.
    ThemePalette palette([&](ThemeColorKey key) -> std::string {
        switch (key) {
        case ThemeColorKey::background:
            return background;
        case ThemeColorKey::list:
            return list;
        case ThemeColorKey::surface:
            return surface;
        case ThemeColorKey::text:
            return pushed(0.24, 0.94, textChroma, s.h, headingMinimum);
        case ThemeColorKey::secondaryText:
            return pushed(0.52, 0.76, textChroma, s.h, textMinimum);
        case ThemeColorKey::accent:
            // The seed's lightness is kept only where it already suits the look: 0.6 becomes 0.5
            // for light and 0.78 for dark.
            return pushed(std::min(0.5, s.l), std::max(0.78, s.l), s.c, s.h, textMinimum);
        case ThemeColorKey::button:
            return pushedAgainst(button, buttonText, textMinimum, buttonText == "#ffffff");
        case ThemeColorKey::buttonText:
            return buttonText;
        case ThemeColorKey::warning:
            // Warning, danger and success start from fixed hues, so they keep their meaning
            // whatever the accent is.
            return pushed(0.52, 0.82, 0.13, 65, textMinimum);
        case ThemeColorKey::danger:
            return pushed(0.5, 0.74, 0.17, 29, textMinimum);
        case ThemeColorKey::success:
            return pushed(0.52, 0.8, 0.14, 150, textMinimum);
        }
        return background;
    });
    return palette;
}

ContrastRatio Theme::contrast(ThemeColorKey key, const ThemePalette& palette)
{
    const auto grounds = palette.grounds();
    switch (key) {
    case ThemeColorKey::background:
    case ThemeColorKey::list:
    case ThemeColorKey::surface:
        // A ground has no ratio of its own, so text is measured on that one ground, not on the
        // worst of the three.
        return {ThemeColor::contrast(palette.text, palette[key]), textMinimum};
    case ThemeColorKey::button:
    case ThemeColorKey::buttonText:
        return {ThemeColor::contrast(palette.buttonText, palette.button), textMinimum};
    default:
        return {ThemeColor::worstContrast(palette[key], grounds), textMinimum};
    }
}

// Only headings and links get a ratio; unset, they are measured by the text or accent they fall
// back to.
std::optional<ContrastRatio> Theme::contrast(ThemeExtraColorKey key, const ThemePalette& palette, ThemeScheme)
{
    const auto grounds = palette.grounds();
    if (key == ThemeExtraColorKey::heading) {
        return ContrastRatio{ThemeColor::worstContrast(palette.extra(key).value_or(palette.text), grounds),
                             headingMinimum};
    }
    if (key == ThemeExtraColorKey::link) {
        return ContrastRatio{ThemeColor::worstContrast(palette.extra(key).value_or(palette.accent), grounds),
                             textMinimum};
    }
    return std::nullopt;
}

std::vector<PaletteIssue> Theme::issues(const ThemePalette& palette)
{
    std::vector<PaletteIssue> candidates;
    for (const auto key :
         {ThemeColorKey::text, ThemeColorKey::secondaryText, ThemeColorKey::accent, ThemeColorKey::buttonText,
          ThemeColorKey::warning, ThemeColorKey::danger, ThemeColorKey::success}) {
        // buttonText stands for the button pair, which gives the same ratio under either key, so
        // the pair is listed once.
        candidates.push_back(
            {std::string(rawValue(key)), std::string(label(key)), contrast(key, palette).ratio, textMinimum});
    }
    const auto grounds = palette.grounds();
    if (const auto heading = palette.extra(ThemeExtraColorKey::heading)) {
        candidates.push_back(
            {"heading", "Headings and names", ThemeColor::worstContrast(*heading, grounds), headingMinimum});
    }
    if (const auto link = palette.extra(ThemeExtraColorKey::link)) {
        candidates.push_back({"link", "Links", ThemeColor::worstContrast(*link, grounds), textMinimum});
    }
    std::vector<PaletteIssue> found;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(found),
                 [](const PaletteIssue& issue) { return issue.ratio < issue.minimum; });
    // Sorted by ratio, not by shortfall: a link at 4.4 comes before a heading at 5. Equal ratios
    // keep the order above.
    std::stable_sort(found.begin(), found.end(),
                     [](const PaletteIssue& a, const PaletteIssue& b) { return a.ratio < b.ratio; });
    return found;
}

// Turning the hue at constant lightness and chroma can change the contrast, so each end is pushed
// again, the button end against its label and the accent end against the grounds. The shift is in
// degrees.
std::pair<std::string, std::string> Theme::gradientEnds(const ThemePalette& palette, double shift, ThemeScheme scheme)
{
    const OKLCH button = ThemeColor::oklchOf(palette.button);
    const OKLCH accent = ThemeColor::oklchOf(palette.accent);
    const std::string buttonEnd = readableButton(ThemeColor::hex(button.l, button.c, shiftedHue(button.h, shift)),
                                                 palette.buttonText, textMinimum);
    const std::string accentEnd =
        ThemeColor::pushContrast(ThemeColor::hex(accent.l, accent.c, shiftedHue(accent.h, shift)), palette.grounds(),
                                 textMinimum, scheme == ThemeScheme::light);
    return {buttonEnd, accentEnd};
}

std::string Theme::formatRatio(double ratio)
{
    char buffer[32];
    // Rounds down, so a failing 4.47 reads 4.4:1; plain rounding would show 4.5:1 and look like a
    // pass.
    std::snprintf(buffer, sizeof buffer, "%.1f:1", std::floor(ratio * 10) / 10);
    return buffer;
}

}  // namespace tarnel
