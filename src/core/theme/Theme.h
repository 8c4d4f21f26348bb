#pragma once

#include "core/theme/ThemeChoice.h"
#include "core/theme/ThemePalette.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

class ThemeJSON;

// One contrast problem of a palette colour, as the colour editor lists it.
struct PaletteIssue {
    std::string key;
    std::string label;
    double ratio = 1;
    double minimum = 4.5;
    friend bool operator==(const PaletteIssue&, const PaletteIssue&) = default;
};

// A measured contrast ratio and the ratio the colour must reach.
struct ContrastRatio {
    double ratio = 1;
    double minimum = 4.5;
};

// One complete look: two palettes, the look and effect choices, a few numbers, an optional
// wallpaper picture and custom CSS. A plain value; identified by `id`.
struct Theme {
    static constexpr int version = 1;
    static constexpr std::string_view presetPrefix = "preset:";
    static constexpr std::string_view customPrefix = "custom:";
    static constexpr std::string_view defaultID = "preset:brimmoral";
    static constexpr std::string_view importedID = "custom:imported";
    static constexpr std::size_t maxName = 40;
    static constexpr std::size_t maxDescription = 120;
    static constexpr std::size_t maxPicture = 163840;  // UTF-16 code units
    static constexpr int maxPictureSide = 4096;
    static constexpr std::size_t maxImportLength = 393216;  // UTF-16 code units
    static constexpr std::string_view sharePrefix = "brimmoral-theme:v1.";

    std::string id;
    std::string name;
    std::string description;
    ThemePalette light;
    ThemePalette dark;
    ThemeFontChoice font = ThemeFontChoice::system;
    bool caps = true;
    double roundness = 1.0;
    ThemeDensity density = ThemeDensity::regular;
    ThemeButtonLook buttons = ThemeButtonLook::gradient;
    ThemeCheckLook checks = ThemeCheckLook::box;
    ThemeSelectionLook selection = ThemeSelectionLook::bar;
    ThemeHeaderLook header = ThemeHeaderLook::plain;
    ThemeBorderStrength borders = ThemeBorderStrength::regular;
    ThemeShadowStrength shadows = ThemeShadowStrength::soft;
    bool glow = false;
    ThemeBase base = ThemeBase::system;
    ThemeTracking tracking = ThemeTracking::normal;
    ThemeHeadingWeight headingWeight = ThemeHeadingWeight::semibold;
    ThemeLineSpacing lineSpacing = ThemeLineSpacing::normal;
    double gradientAngle = 180.0;
    double gradientShift = 0.0;
    ThemeTitleLook titles = ThemeTitleLook::plain;
    bool textGlow = false;
    ThemeFieldLook fields = ThemeFieldLook::filled;
    ThemeBorderStyle borderStyle = ThemeBorderStyle::solid;
    bool dividers = true;
    ThemeShadowColor shadowColor = ThemeShadowColor::black;
    bool lift = false;
    bool glass = false;
    double panelOpacity = 1.0;
    bool grain = false;
    bool vignette = false;
    bool spotlight = false;
    ThemeLiving living = ThemeLiving::none;
    ThemeIconWeight iconWeight = ThemeIconWeight::regular;
    ThemeBackdrop backdrop = ThemeBackdrop::none;
    ThemeSpeed backdropSpeed = ThemeSpeed::normal;
    ThemeWallpaper wallpaper = ThemeWallpaper::none;
    ThemeGradientShape wallpaperGradient = ThemeGradientShape::linear;
    ThemeWallpaperMotion wallpaperMotion = ThemeWallpaperMotion::none;
    ThemePattern pattern = ThemePattern::dots;
    double wallpaperStrength = 0.35;
    std::string picture;  // a data URL of a Base64 PNG, JPEG or WebP picture, or empty
    ThemePictureFit pictureFit = ThemePictureFit::cover;
    ThemeMessages messages = ThemeMessages::cozy;
    ThemeAvatars avatars = ThemeAvatars::circle;
    ThemeAvatarRing avatarRing = ThemeAvatarRing::none;
    ThemeNames names = ThemeNames::plain;
    bool pulse = false;
    std::string customCSS;

    Theme(std::string id, std::string name, std::string description, ThemePalette light, ThemePalette dark);

    static const Theme& defaultTheme();

    bool isPreset() const { return std::string_view(id).starts_with(presetPrefix); }
    const ThemePalette& palette(ThemeScheme scheme) const { return scheme == ThemeScheme::dark ? dark : light; }

    // Texts compare as canonically equivalent Unicode, numbers by value.
    friend bool operator==(const Theme& a, const Theme& b);

    // JSON: the theme object (with its id unless asked not to), reading any JSON object back.
    ThemeJSON json(bool includeID = true) const;
    // Appends `json(includeID).canonical()`, written straight.
    void writeCanonical(std::string& out, bool includeID = true) const;
    static std::optional<Theme> normalized(const ThemeJSON& value);
    static std::string cleanText(std::string_view text, std::size_t limit);
    static bool validID(std::string_view id);
    static std::string normalizedPicture(const std::optional<std::string>& picture);
    static std::optional<std::pair<int, int>> pictureSize(std::string_view dataURL);
    // Halves go up: the floor of x + 0.5.
    static double jsRound(double x);

    // The built-in themes, and the first of them with this id.
    static const std::vector<Theme>& presets();
    static const Theme* preset(std::string_view id);

    // Palette rules and contrast.
    ThemePalette palette(ThemeScheme scheme, bool increased) const;
    static ThemePalette increasedContrast(const ThemePalette& palette, ThemeScheme scheme);
    static ThemePalette paletteFromAccent(std::string_view accent, ThemeScheme scheme, double tint = 0.5);
    static ContrastRatio contrast(ThemeColorKey key, const ThemePalette& palette);
    static std::optional<ContrastRatio> contrast(ThemeExtraColorKey key, const ThemePalette& palette,
                                                 ThemeScheme scheme);
    static std::vector<PaletteIssue> issues(const ThemePalette& palette);
    // The far ends of the button and accent gradients (button, accent), kept readable.
    static std::pair<std::string, std::string> gradientEnds(const ThemePalette& palette, double shift,
                                                            ThemeScheme scheme);
    bool hasWallpaper() const { return wallpaper != ThemeWallpaper::none || backdrop != ThemeBackdrop::none; }
    static std::string formatRatio(double ratio);

    // Theme files and share codes; import of either, or of theme JSON.
    std::string file() const;
    std::string shareCode() const;
    static std::optional<Theme> fromText(std::string_view text);
};

}  // namespace tarnel
