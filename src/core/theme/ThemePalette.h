#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The light or the dark look of a theme.
enum class ThemeScheme { light, dark };

// The eleven main colours of a palette, in palette-text order.
enum class ThemeColorKey {
    background,
    list,
    surface,
    text,
    secondaryText,
    accent,
    button,
    buttonText,
    warning,
    danger,
    success
};

// Colours a palette may set; each one left unset follows its automatic rule.
enum class ThemeExtraColorKey {
    hover,
    selection,
    input,
    heading,
    link,
    accentHover,
    accentSoft,
    border,
    highlight,
    highlightBar,
    code,
    scrim
};

inline constexpr std::array<ThemeScheme, 2> allThemeSchemes{ThemeScheme::light, ThemeScheme::dark};
extern const std::array<ThemeColorKey, 11> allThemeColorKeys;
extern const std::array<ThemeExtraColorKey, 12> allThemeExtraColorKeys;

std::string_view rawValue(ThemeScheme scheme);
std::optional<ThemeScheme> themeSchemeFromRaw(std::string_view raw);

std::string_view rawValue(ThemeColorKey key);
std::optional<ThemeColorKey> themeColorKeyFromRaw(std::string_view raw);
std::string_view label(ThemeColorKey key);
std::string_view hint(ThemeColorKey key);

std::string_view rawValue(ThemeExtraColorKey key);
std::optional<ThemeExtraColorKey> themeExtraColorKeyFromRaw(std::string_view raw);
std::string_view label(ThemeExtraColorKey key);
std::string_view hint(ThemeExtraColorKey key);
// The words that describe the automatic rule to the user ("Text at 6%").
std::string_view automaticDescription(ThemeExtraColorKey key);

// The colours of one look: eleven main colours and the extras the theme sets.
struct ThemePalette {
    std::string background;
    std::string list;
    std::string surface;
    std::string text;
    std::string secondaryText;
    std::string accent;
    std::string button;
    std::string buttonText;
    std::string warning;
    std::string danger;
    std::string success;
    std::map<ThemeExtraColorKey, std::string> extras;

    // From the program's own text of eleven colours separated by spaces; any other count is a
    // programming error.
    explicit ThemePalette(std::string_view colors);
    explicit ThemePalette(const std::function<std::string(ThemeColorKey)>& color);

    static const ThemePalette& defaultLight();
    static const ThemePalette& defaultDark();
    static const ThemePalette& defaultPalette(ThemeScheme scheme);

    std::string& operator[](ThemeColorKey key);
    const std::string& operator[](ThemeColorKey key) const;

    std::optional<std::string> extra(ThemeExtraColorKey key) const;
    // Sets the extra, or with nothing lets it follow its rule again.
    void setExtra(ThemeExtraColorKey key, std::optional<std::string> color);

    // The set extra colour, else its automatic value.
    std::string color(ThemeExtraColorKey key, ThemeScheme scheme) const;
    std::string automatic(ThemeExtraColorKey key, ThemeScheme scheme) const;

    // background, list and surface: the grounds text is read on.
    std::array<std::string, 3> grounds() const;
    std::string tertiaryText() const;

    // Texts compare as canonically equivalent Unicode, letter case kept.
    friend bool operator==(const ThemePalette& a, const ThemePalette& b);
};

}  // namespace tarnel
