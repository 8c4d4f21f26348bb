#pragma once

#include "core/theme/AppearanceSettings.h"
#include "core/theme/Theme.h"
#include "core/theme/ThemeColor.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tarnel {

// The nine font weights, lightest first.
enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

enum class FontDesign { standard, rounded, serif, monospaced };

// The resolved theme: a theme and the appearance settings turned into the concrete colours, metrics,
// fonts and motion rules every view draws with. A plain value, built once per change of the
// settings or the theme on show; views only pick a colour set and read numbers.
struct AppTheme {
    // A colour as fractions 0–1, opacity included.
    using Color = ThemeColor::Components;

    struct Point {
        double x = 0;
        double y = 0;
        friend bool operator==(const Point&, const Point&) = default;
    };

    struct GradientStop {
        Color color;
        double location = 0;
        friend bool operator==(const GradientStop&, const GradientStop&) = default;
    };
    using Gradient = std::vector<GradientStop>;

    struct LinearGradient {
        Gradient stops;
        Point start;
        Point end;
        friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
    };

    struct Font {
        double pointSize = 13;
        FontWeight weight = FontWeight::regular;
        FontDesign design = FontDesign::standard;
        friend bool operator==(const Font&, const Font&) = default;
    };

    struct StrokeStyle {
        double width = 1;
        std::vector<double> dash;  // on, off; empty for a solid line
        double miterLimit = 10;
    };

    // The concrete colours of one palette in one scheme.
    struct Colors {
        Color background;
        Color list;
        Color surface;
        Color text;
        Color secondaryText;
        Color tertiaryText;
        // The tertiary text moved until it reads at 4.5:1 on every ground and field fill: for
        // placeholders and the quietest captions, which must still be read.
        Color faintText;
        Color accent;
        Color button;
        Color buttonText;
        Color warning;
        Color danger;
        Color success;
        Color buttonEnd;
        Color accentEnd;
        bool shifted = false;
        std::map<ThemeExtraColorKey, Color> extra;
        std::map<ThemeExtraColorKey, Color> chosen;
        Color elevated;
        Gradient buttonBlend;
        Gradient titleBlend;
        Gradient headerWash;
        Gradient wallpaperBlend;
        Gradient wallpaperLoop;

        Colors(const ThemePalette& palette, double shift, ThemeScheme scheme);

        std::optional<Color> chosenColor(ThemeExtraColorKey key) const;
        friend bool operator==(const Colors&, const Colors&) = default;
    };

    Theme theme;
    double textSize = 1.0;
    bool boldText = false;
    bool increaseContrast = false;
    bool reduceMotion = false;  // the themed root also raises it when the desktop asks for it
    bool underlineLinks = false;

    // The colour sets are made from the theme's palettes as given here.
    AppTheme(Theme shown, const AppearanceSettings& settings);

    // The default theme with default settings, made once.
    static const AppTheme& standard();

    // `increased` is the desktop's contrast; the settings' switch adds to it.
    bool isIncreased(bool increased) const { return increased || increaseContrast; }
    // The colour set of a scheme, of increased contrast when `isIncreased(increased)`.
    const Colors& colors(ThemeScheme scheme, bool increased) const;
    // The set of exactly that scheme and contrast, whatever the switch says. Each of the four is
    // worked out when first read and shared by the copies of this value: most windows read one.
    const Colors& colorSet(ThemeScheme scheme, bool increased) const;

    // Metrics.
    double radius(double r) const { return r * theme.roundness; }
    double spacing(double x) const;
    double stroke(double opacity, bool increased) const;
    StrokeStyle strokeStyle(double width = 1) const;

    // Gradients and shape styles.
    static std::pair<Point, Point> gradientPoints(double angle);
    LinearGradient buttonGradient(const Colors& colors) const;
    std::optional<LinearGradient> titleStyle(const Colors& colors) const;
    std::optional<LinearGradient> nameStyle(const Colors& colors) const;
    Color shadowTint(const Colors& colors) const;

    // Fonts and text.
    Font font(double size, std::optional<FontWeight> weight = std::nullopt,
              std::optional<FontDesign> design = std::nullopt) const;
    FontDesign fontDesign() const;
    FontWeight headingWeight(FontWeight weight) const;
    std::optional<FontWeight> iconWeight() const;
    double tracking(double size) const;
    double lineSpacing() const;
    static FontWeight bolder(FontWeight weight);

    // Motion and panes. An animation of `seconds` lasts this long, or 0 (none) under reduce motion.
    double motion(double seconds) const { return reduceMotion ? 0 : seconds; }
    static double duration(ThemeSpeed speed);
    double paneOpacity() const { return theme.hasWallpaper() ? theme.panelOpacity : 1.0; }
    bool glass() const { return theme.glass && theme.hasWallpaper(); }
    bool lifts() const { return theme.lift && !reduceMotion; }

    // Colours that exist only when the palette chooses them; `primary` is the desktop's text colour.
    static Color primary(ThemeScheme scheme, double opacity = 1);
    Color accentTint(ThemeScheme scheme, bool increased) const;
    Color codeBackground(ThemeScheme scheme, bool increased) const;
    std::optional<Color> headingColor(ThemeScheme scheme, bool increased) const;
    std::optional<Color> dividerColor(ThemeScheme scheme, bool increased) const;

    // Fields and buttons.
    bool drawsNativeField(ThemeScheme scheme, bool increased) const;
    static Color outlineButtonColor(const Colors& colors, bool hovering);
    static Color secondaryButtonFill(const Colors& colors, ThemeScheme scheme, bool pressed, bool hovering);

    static Color withOpacity(Color color, double opacity);

private:
    struct ColorSets;
    std::shared_ptr<const ColorSets> sets_;
};

}  // namespace tarnel
