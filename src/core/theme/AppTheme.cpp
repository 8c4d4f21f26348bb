#include "core/theme/AppTheme.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace tarnel {

namespace {

using Color = AppTheme::Color;

Color opaque(std::string_view text) { return ThemeColor::components(text); }

// Fields are filled with the text colour at up to 13 % over a ground, or white in a light
// desktop field; a sheet's ground is the raised surface.
std::string faint(const ThemePalette& p, std::string_view elevated, ThemeScheme scheme)
{
    std::vector<std::string> grounds;
    for (const std::string& ground : p.grounds()) grounds.push_back(ground);
    grounds.emplace_back(elevated);
    const std::size_t plain = grounds.size();
    for (std::size_t index = 0; index < plain; ++index)
        grounds.push_back(ThemeColor::mixRGB(grounds[index], p.text, 0.13));
    if (scheme == ThemeScheme::light) grounds.emplace_back("#ffffff");
    return ThemeColor::pushContrast(p.tertiaryText(), grounds, 4.5, scheme == ThemeScheme::light);
}

AppTheme::Gradient blend(const std::vector<std::pair<std::string, double>>& stops)
{
    AppTheme::Gradient result;
    for (const auto& stop : ThemeColor::oklchGradient(stops)) {
        Color color = ThemeColor::components(stop.color);
        color.alpha = stop.opacity;
        result.push_back({color, stop.location});
    }
    return result;
}

double roundedToSixPlaces(double x) { return std::round(x * 1e6) / 1e6; }

}  // namespace

AppTheme::Colors::Colors(const ThemePalette& p, double shift, ThemeScheme scheme)
    : background(opaque(p.background)), list(opaque(p.list)), surface(opaque(p.surface)), text(opaque(p.text)),
      secondaryText(opaque(p.secondaryText)), tertiaryText(opaque(p.tertiaryText())), accent(opaque(p.accent)),
      button(opaque(p.button)), buttonText(opaque(p.buttonText)), warning(opaque(p.warning)), danger(opaque(p.danger)),
      success(opaque(p.success)), shifted(shift != 0)
{
    for (const ThemeExtraColorKey key : allThemeExtraColorKeys)
        extra.emplace(key, ThemeColor::componentsWithAlpha(p.color(key, scheme)));
    for (const auto& entry : p.extras) chosen.emplace(entry.first, ThemeColor::componentsWithAlpha(entry.second));
    const std::string raised = scheme == ThemeScheme::dark ? ThemeColor::mix(p.surface, p.text, 0.08) : p.surface;
    elevated = opaque(raised);
    faintText = opaque(faint(p, raised, scheme));

    const auto [endButton, endAccent] = shifted ? Theme::gradientEnds(p, shift, scheme) : std::pair{p.button, p.accent};
    buttonEnd = opaque(endButton);
    accentEnd = opaque(endAccent);
    const std::string& far = shifted ? endAccent : p.background;
    buttonBlend = blend({{p.button, 1}, {endButton, 1}});
    titleBlend = blend({{p.accent, 1}, {endAccent, 1}});
    headerWash = blend({{p.accent, 0.22}, {endAccent, shifted ? 0.12 : 0.03}});
    wallpaperBlend = blend({{p.accent, 1}, {far, 1}});
    wallpaperLoop = blend({{p.accent, 1}, {far, 1}, {p.accent, 1}});
}

std::optional<Color> AppTheme::Colors::chosenColor(ThemeExtraColorKey key) const
{
    const auto found = chosen.find(key);
    if (found == chosen.end()) return std::nullopt;
    return found->second;
}

// The palettes the sets are made from, and each set once made. Copies of a resolved theme share
// one, so a set is worked out at most once per theme change; made once even when read from two threads.
struct AppTheme::ColorSets {
    explicit ColorSets(const Theme& theme) : light(theme.light), dark(theme.dark), shift(theme.gradientShift) {}
    ThemePalette light;
    ThemePalette dark;
    double shift;
    mutable std::once_flag made[4];
    mutable std::optional<Colors> sets[4];
};

AppTheme::AppTheme(Theme shown, const AppearanceSettings& settings)
    : theme(std::move(shown)), textSize(settings.textSize), boldText(settings.boldText),
      increaseContrast(settings.increaseContrast), reduceMotion(settings.reduceMotion),
      underlineLinks(settings.underlineLinks)
{
    sets_ = std::make_shared<const ColorSets>(theme);
}

const AppTheme& AppTheme::standard()
{
    static const AppTheme value(Theme::defaultTheme(), AppearanceSettings());
    return value;
}

const AppTheme::Colors& AppTheme::colors(ThemeScheme scheme, bool increased) const
{
    return colorSet(scheme, isIncreased(increased));
}

const AppTheme::Colors& AppTheme::colorSet(ThemeScheme scheme, bool increased) const
{
    const bool isDark = scheme == ThemeScheme::dark;
    const std::size_t slot = (isDark ? 2 : 0) + (increased ? 1 : 0);
    const ColorSets& sets = *sets_;
    std::call_once(sets.made[slot], [&sets, slot, isDark, increased, scheme] {
        const ThemePalette& palette = isDark ? sets.dark : sets.light;
        sets.sets[slot].emplace(increased ? Theme::increasedContrast(palette, scheme) : palette, sets.shift, scheme);
    });
    return *sets.sets[slot];
}

double AppTheme::spacing(double x) const
{
    switch (theme.density) {
    case ThemeDensity::compact:
        return std::round(x * 0.6);
    case ThemeDensity::regular:
        return x;
    case ThemeDensity::spacious:
        return std::round(x * 1.4);
    }
    return x;
}

double AppTheme::stroke(double opacity, bool increased) const
{
    if (isIncreased(increased)) return 0.45;
    switch (theme.borders) {
    case ThemeBorderStrength::subtle:
        return opacity * 0.55;
    case ThemeBorderStrength::regular:
        return opacity;
    case ThemeBorderStrength::strong:
        return std::min(opacity * 2.4, 0.6);
    }
    return opacity;
}

AppTheme::StrokeStyle AppTheme::strokeStyle(double width) const
{
    StrokeStyle style;
    style.width = width;
    if (theme.borderStyle == ThemeBorderStyle::dashed) style.dash = {4, 3};
    return style;
}

std::pair<AppTheme::Point, AppTheme::Point> AppTheme::gradientPoints(double angle)
{
    const double theta = angle * std::numbers::pi / 180;
    const double s = std::sin(theta) / 2;
    const double c = std::cos(theta) / 2;
    return {Point{roundedToSixPlaces(0.5 - s), roundedToSixPlaces(0.5 + c)},
            Point{roundedToSixPlaces(0.5 + s), roundedToSixPlaces(0.5 - c)}};
}

AppTheme::LinearGradient AppTheme::buttonGradient(const Colors& colors) const
{
    const auto [start, end] = gradientPoints(theme.gradientAngle);
    if (colors.shifted) return {colors.buttonBlend, start, end};
    // A one-colour gradient that lightens its top a little, as desktop toolkits draw a raised fill.
    const ThemeRGB base{colors.button.red * 255, colors.button.green * 255, colors.button.blue * 255};
    Color top = opaque(ThemeColor::mix(ThemeColor::hex(base), "#ffffff", 0.12));
    return {{{top, 0}, {colors.button, 1}}, start, end};
}

std::optional<AppTheme::LinearGradient> AppTheme::titleStyle(const Colors& colors) const
{
    const auto [start, end] = gradientPoints(theme.gradientAngle);
    switch (theme.titles) {
    case ThemeTitleLook::plain:
        return std::nullopt;
    case ThemeTitleLook::accent:
        return LinearGradient{{{colors.accent, 0}}, start, end};
    case ThemeTitleLook::gradient:
        return LinearGradient{colors.titleBlend, start, end};
    }
    return std::nullopt;
}

std::optional<AppTheme::LinearGradient> AppTheme::nameStyle(const Colors& colors) const
{
    const auto [start, end] = gradientPoints(theme.gradientAngle);
    switch (theme.names) {
    case ThemeNames::plain:
        return std::nullopt;
    case ThemeNames::accent:
        return LinearGradient{{{colors.accent, 0}}, start, end};
    case ThemeNames::gradient:
        return LinearGradient{{{colors.accent, 0}, {colors.shifted ? colors.accentEnd : colors.accent, 1}}, start, end};
    }
    return std::nullopt;
}

Color AppTheme::shadowTint(const Colors& colors) const
{
    return theme.shadowColor == ThemeShadowColor::accent ? colors.accent : Color{0, 0, 0, 1};
}

FontWeight AppTheme::bolder(FontWeight weight)
{
    switch (weight) {
    case FontWeight::ultraLight:
        return FontWeight::light;
    case FontWeight::thin:
        return FontWeight::regular;
    case FontWeight::light:
        return FontWeight::regular;
    case FontWeight::regular:
        return FontWeight::medium;
    case FontWeight::medium:
        return FontWeight::semibold;
    case FontWeight::semibold:
        return FontWeight::bold;
    case FontWeight::bold:
        return FontWeight::heavy;
    case FontWeight::heavy:
    case FontWeight::black:
        return FontWeight::black;
    }
    return FontWeight::black;
}

AppTheme::Font AppTheme::font(double size, std::optional<FontWeight> weight, std::optional<FontDesign> design) const
{
    FontWeight w = weight.value_or(FontWeight::regular);
    if (boldText) w = bolder(w);
    return Font{std::round(textSize * size * 2) / 2, w, design.value_or(fontDesign())};
}

FontDesign AppTheme::fontDesign() const
{
    switch (theme.font) {
    case ThemeFontChoice::system:
        return FontDesign::standard;
    case ThemeFontChoice::rounded:
        return FontDesign::rounded;
    case ThemeFontChoice::serif:
        return FontDesign::serif;
    case ThemeFontChoice::mono:
        return FontDesign::monospaced;
    }
    return FontDesign::standard;
}

FontWeight AppTheme::headingWeight(FontWeight weight) const
{
    int step = 0;
    switch (theme.headingWeight) {
    case ThemeHeadingWeight::regular:
        step = -2;
        break;
    case ThemeHeadingWeight::semibold:
        step = 0;
        break;
    case ThemeHeadingWeight::bold:
        step = 1;
        break;
    case ThemeHeadingWeight::heavy:
        step = 2;
        break;
    }
    return static_cast<FontWeight>(std::clamp(static_cast<int>(weight) + step, 0, 8));
}

std::optional<FontWeight> AppTheme::iconWeight() const
{
    switch (theme.iconWeight) {
    case ThemeIconWeight::light:
        return FontWeight::light;
    case ThemeIconWeight::regular:
        return std::nullopt;
    case ThemeIconWeight::bold:
        return FontWeight::semibold;
    }
    return std::nullopt;
}

double AppTheme::tracking(double size) const
{
    switch (theme.tracking) {
    case ThemeTracking::tight:
        return -0.01 * size * textSize;
    case ThemeTracking::normal:
        return 0;
    case ThemeTracking::wide:
        return 0.03 * size * textSize;
    }
    return 0;
}

double AppTheme::lineSpacing() const
{
    switch (theme.lineSpacing) {
    case ThemeLineSpacing::compact:
        return -textSize;
    case ThemeLineSpacing::normal:
        return 0;
    case ThemeLineSpacing::relaxed:
        return 3 * textSize;
    }
    return 0;
}

double AppTheme::duration(ThemeSpeed speed)
{
    switch (speed) {
    case ThemeSpeed::slow:
        return 1.6;
    case ThemeSpeed::normal:
        return 1.0;
    case ThemeSpeed::fast:
        return 0.6;
    }
    return 1.0;
}

Color AppTheme::primary(ThemeScheme scheme, double opacity)
{
    const double v = scheme == ThemeScheme::dark ? 1.0 : 0.0;
    return Color{v, v, v, opacity};
}

Color AppTheme::withOpacity(Color color, double opacity)
{
    color.alpha = opacity;
    return color;
}

Color AppTheme::accentTint(ThemeScheme scheme, bool increased) const
{
    const Colors& c = colors(scheme, increased);
    return c.chosenColor(ThemeExtraColorKey::accentSoft).value_or(withOpacity(c.accent, 0.14));
}

Color AppTheme::codeBackground(ThemeScheme scheme, bool increased) const
{
    // The desktop's secondary label colour: the primary at about half strength.
    return colors(scheme, increased).chosenColor(ThemeExtraColorKey::code).value_or(primary(scheme, 0.1 * 0.5));
}

std::optional<Color> AppTheme::headingColor(ThemeScheme scheme, bool increased) const
{
    return colors(scheme, increased).chosenColor(ThemeExtraColorKey::heading);
}

std::optional<Color> AppTheme::dividerColor(ThemeScheme scheme, bool increased) const
{
    return colors(scheme, increased).chosenColor(ThemeExtraColorKey::border);
}

bool AppTheme::drawsNativeField(ThemeScheme scheme, bool increased) const
{
    const Colors& c = colors(scheme, increased);
    return theme.fields == ThemeFieldLook::filled && !c.chosenColor(ThemeExtraColorKey::input) &&
           !c.chosenColor(ThemeExtraColorKey::border);
}

Color AppTheme::outlineButtonColor(const Colors& colors, bool hovering)
{
    if (hovering) {
        if (auto chosen = colors.chosenColor(ThemeExtraColorKey::accentHover)) return *chosen;
    }
    return colors.accent;
}

Color AppTheme::secondaryButtonFill(const Colors& colors, ThemeScheme scheme, bool pressed, bool hovering)
{
    if (pressed) return primary(scheme, 0.14);
    if (hovering) return colors.chosenColor(ThemeExtraColorKey::hover).value_or(primary(scheme, 0.09));
    return primary(scheme, 0.05);
}

}  // namespace tarnel
