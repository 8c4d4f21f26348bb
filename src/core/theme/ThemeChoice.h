/*
 * Defines the choices a theme offers as enumerations, each paired with a compile-time table that
 * links its values to stored texts and display titles. The function templates at the end scan the
 * table of the enumeration they are given, so one set of lookups serves them all. A new choice
 * therefore needs an enumeration and a ThemeChoiceTable specialisation, but no new function.
 * Everything is constexpr and there is no mutable state.
 */
#pragma once

#include <array>
// Qt 6.4's moc cannot read concepts; the Qt classes that include this header need none of it.
#ifndef Q_MOC_RUN
#include <concepts>
#endif
#include <optional>
#include <string_view>

namespace tarnel {

// One case of a look or effect choice: its value, the raw text theme JSON carries, and its title.
template <typename Choice>
struct ThemeChoiceCase {
    Choice value;
    // Used for exact matching when reading, so changing one of these texts makes themes saved with
    // the old one unreadable for that choice. It has to be unique within its table, because the
    // first matching row wins.
    std::string_view raw;
    // Free to differ from raw, as with "mono" and "Monospaced"; no lookup here searches by title.
    std::string_view title;
};

// Every choice enumeration specialises this with `cases` (in the order pickers offer them) and
// `defaultValue` (the value of a new theme).
template <typename Choice>
struct ThemeChoiceTable;

#ifndef Q_MOC_RUN
// The primary table template is declared but not defined, so an enumeration without a
// specialisation fails this check and is rejected where a lookup is called. Only the presence of
// the two members is tested, not their types or whether the rows are complete.
template <typename Choice>
concept ThemeChoice = requires
{
    ThemeChoiceTable<Choice>::cases;
    ThemeChoiceTable<Choice>::defaultValue;
};
#endif

// Lookups compare values and never use them as array indices, so the order of enumerators and the
// order of table rows may differ. An enumerator added to one of these types also needs a row in
// its table, or rawValue and title return empty text for it.
enum class ThemeFontChoice { system, rounded, serif, mono };
enum class ThemeDensity { compact, regular, spacious };
enum class ThemeButtonLook { gradient, flat, outline };
// The underscore is there because switch is a C++ keyword; the stored text is plain "switch".
enum class ThemeCheckLook { box, circle, switch_ };
enum class ThemeSelectionLook { bar, fill, outline };
enum class ThemeHeaderLook { plain, tint, gradient };
enum class ThemeBorderStrength { subtle, regular, strong };
enum class ThemeShadowStrength { none, soft, strong };
enum class ThemeBase { system, light, dark };
enum class ThemeTracking { tight, normal, wide };
enum class ThemeHeadingWeight { regular, semibold, bold, heavy };
enum class ThemeLineSpacing { compact, normal, relaxed };
enum class ThemeTitleLook { plain, accent, gradient };
enum class ThemeFieldLook { filled, outlined, underline };
enum class ThemeBorderStyle { solid, dashed };
enum class ThemeShadowColor { black, accent };
enum class ThemeLiving { none, breathe, hue };
enum class ThemeIconWeight { light, regular, bold };
enum class ThemeBackdrop { none, aurora, mesh, stars, snow, waves, rain, fireflies, nebula };
enum class ThemeSpeed { slow, normal, fast };
enum class ThemeWallpaper { none, gradient, pattern, picture };
enum class ThemeGradientShape { linear, radial, conic };
enum class ThemeWallpaperMotion { none, drift, breathe, turn };
enum class ThemePattern { dots, grid, diagonal, crosses };
enum class ThemePictureFit { cover, tile };
enum class ThemeMessages { cozy, compact, bubbles };
enum class ThemeAvatars { circle, squircle, square };
enum class ThemeAvatarRing { none, accent, gradient };
enum class ThemeNames { plain, accent, gradient };

template <>
struct ThemeChoiceTable<ThemeFontChoice> {
    // The array size has to follow the number of rows. Too many rows fail to compile, but too few
    // leave value-initialised ones at the end: the first enumerator with empty texts, which a
    // lookup of an empty raw text would then match.
    static constexpr std::array<ThemeChoiceCase<ThemeFontChoice>, 4> cases{{
        {ThemeFontChoice::system, "system", "System"},
        {ThemeFontChoice::rounded, "rounded", "Rounded"},
        {ThemeFontChoice::serif, "serif", "Serif"},
        {ThemeFontChoice::mono, "mono", "Monospaced"},
    }};
    static constexpr ThemeFontChoice defaultValue = ThemeFontChoice::system;
};

template <>
struct ThemeChoiceTable<ThemeDensity> {
    static constexpr std::array<ThemeChoiceCase<ThemeDensity>, 3> cases{{
        {ThemeDensity::compact, "compact", "Compact"},
        {ThemeDensity::regular, "regular", "Regular"},
        {ThemeDensity::spacious, "spacious", "Spacious"},
    }};
    // The default is the second enumerator here, so a value-initialised ThemeDensity{} gives
    // compact instead. Code that wants the starting value has to read defaultValue.
    static constexpr ThemeDensity defaultValue = ThemeDensity::regular;
};

template <>
struct ThemeChoiceTable<ThemeButtonLook> {
    // The raw text "gradient" also appears in the header, title, wallpaper, avatar ring and name
    // tables. A raw text therefore identifies a choice only together with its enumeration type.
    static constexpr std::array<ThemeChoiceCase<ThemeButtonLook>, 3> cases{{
        {ThemeButtonLook::gradient, "gradient", "Gradient"},
        {ThemeButtonLook::flat, "flat", "Flat"},
        {ThemeButtonLook::outline, "outline", "Outline"},
    }};
    static constexpr ThemeButtonLook defaultValue = ThemeButtonLook::gradient;
};

template <>
struct ThemeChoiceTable<ThemeCheckLook> {
    // rawValue(ThemeCheckLook::switch_) passes over two rows and returns "switch" from the third.
    // Reading back accepts "switch" but neither "switch_" nor "Switch".
    static constexpr std::array<ThemeChoiceCase<ThemeCheckLook>, 3> cases{{
        {ThemeCheckLook::box, "box", "Box"},
        {ThemeCheckLook::circle, "circle", "Circle"},
        {ThemeCheckLook::switch_, "switch", "Switch"},
    }};
    static constexpr ThemeCheckLook defaultValue = ThemeCheckLook::box;
};

template <>
struct ThemeChoiceTable<ThemeSelectionLook> {
    // These titles describe the look more fully than the raw texts, so a title cannot be turned
    // into a raw text by changing its case.
    static constexpr std::array<ThemeChoiceCase<ThemeSelectionLook>, 3> cases{{
        {ThemeSelectionLook::bar, "bar", "Bar and tint"},
        {ThemeSelectionLook::fill, "fill", "Filled"},
        {ThemeSelectionLook::outline, "outline", "Outlined"},
    }};
    static constexpr ThemeSelectionLook defaultValue = ThemeSelectionLook::bar;
};

template <>
struct ThemeChoiceTable<ThemeHeaderLook> {
    static constexpr std::array<ThemeChoiceCase<ThemeHeaderLook>, 3> cases{{
        {ThemeHeaderLook::plain, "plain", "Plain"},
        {ThemeHeaderLook::tint, "tint", "Tinted"},
        {ThemeHeaderLook::gradient, "gradient", "Gradient"},
    }};
    static constexpr ThemeHeaderLook defaultValue = ThemeHeaderLook::plain;
};

template <>
struct ThemeChoiceTable<ThemeBorderStrength> {
    static constexpr std::array<ThemeChoiceCase<ThemeBorderStrength>, 3> cases{{
        {ThemeBorderStrength::subtle, "subtle", "Subtle"},
        {ThemeBorderStrength::regular, "regular", "Regular"},
        {ThemeBorderStrength::strong, "strong", "Strong"},
    }};
    // The middle strength, not the zero-valued subtle.
    static constexpr ThemeBorderStrength defaultValue = ThemeBorderStrength::regular;
};

template <>
struct ThemeChoiceTable<ThemeShadowStrength> {
    static constexpr std::array<ThemeChoiceCase<ThemeShadowStrength>, 3> cases{{
        {ThemeShadowStrength::none, "none", "None"},
        {ThemeShadowStrength::soft, "soft", "Soft"},
        {ThemeShadowStrength::strong, "strong", "Strong"},
    }};
    // A new theme starts with a soft shadow; the zero value would mean no shadow at all.
    static constexpr ThemeShadowStrength defaultValue = ThemeShadowStrength::soft;
};

template <>
struct ThemeChoiceTable<ThemeBase> {
    // The raw text "system" is shared with the font table but titled differently: "Light and dark"
    // here, "System" there.
    static constexpr std::array<ThemeChoiceCase<ThemeBase>, 3> cases{{
        {ThemeBase::system, "system", "Light and dark"},
        {ThemeBase::light, "light", "Always light"},
        {ThemeBase::dark, "dark", "Always dark"},
    }};
    static constexpr ThemeBase defaultValue = ThemeBase::system;
};

template <>
struct ThemeChoiceTable<ThemeTracking> {
    // The middle step is called "normal" here, in line spacing and in speed, but "regular" in
    // density, border strength and icon weight. The two are not interchangeable: "regular" finds
    // nothing in this table.
    static constexpr std::array<ThemeChoiceCase<ThemeTracking>, 3> cases{{
        {ThemeTracking::tight, "tight", "Tight"},
        {ThemeTracking::normal, "normal", "Normal"},
        {ThemeTracking::wide, "wide", "Wide"},
    }};
    static constexpr ThemeTracking defaultValue = ThemeTracking::normal;
};

template <>
struct ThemeChoiceTable<ThemeHeadingWeight> {
    static constexpr std::array<ThemeChoiceCase<ThemeHeadingWeight>, 4> cases{{
        {ThemeHeadingWeight::regular, "regular", "Regular"},
        {ThemeHeadingWeight::semibold, "semibold", "Semibold"},
        {ThemeHeadingWeight::bold, "bold", "Bold"},
        {ThemeHeadingWeight::heavy, "heavy", "Heavy"},
    }};
    // The default is the second of four weights, so regular has to be stored or set explicitly to
    // be used.
    static constexpr ThemeHeadingWeight defaultValue = ThemeHeadingWeight::semibold;
};

template <>
struct ThemeChoiceTable<ThemeLineSpacing> {
    // "compact" is also a density and a message layout; the three are separate types, and the
    // compiler refuses to mix them.
    static constexpr std::array<ThemeChoiceCase<ThemeLineSpacing>, 3> cases{{
        {ThemeLineSpacing::compact, "compact", "Compact"},
        {ThemeLineSpacing::normal, "normal", "Normal"},
        {ThemeLineSpacing::relaxed, "relaxed", "Relaxed"},
    }};
    static constexpr ThemeLineSpacing defaultValue = ThemeLineSpacing::normal;
};

template <>
struct ThemeChoiceTable<ThemeTitleLook> {
    static constexpr std::array<ThemeChoiceCase<ThemeTitleLook>, 3> cases{{
        {ThemeTitleLook::plain, "plain", "Plain"},
        {ThemeTitleLook::accent, "accent", "Accent"},
        {ThemeTitleLook::gradient, "gradient", "Gradient"},
    }};
    static constexpr ThemeTitleLook defaultValue = ThemeTitleLook::plain;
};

template <>
struct ThemeChoiceTable<ThemeFieldLook> {
    // The raw text is "outlined" here but "outline" for buttons and selections, so a text copied
    // from one of those choices is not recognised.
    static constexpr std::array<ThemeChoiceCase<ThemeFieldLook>, 3> cases{{
        {ThemeFieldLook::filled, "filled", "Filled"},
        {ThemeFieldLook::outlined, "outlined", "Outlined"},
        {ThemeFieldLook::underline, "underline", "Underlined"},
    }};
    static constexpr ThemeFieldLook defaultValue = ThemeFieldLook::filled;
};

template <>
struct ThemeChoiceTable<ThemeBorderStyle> {
    static constexpr std::array<ThemeChoiceCase<ThemeBorderStyle>, 2> cases{{
        {ThemeBorderStyle::solid, "solid", "Solid"},
        {ThemeBorderStyle::dashed, "dashed", "Dashed"},
    }};
    static constexpr ThemeBorderStyle defaultValue = ThemeBorderStyle::solid;
};

template <>
struct ThemeChoiceTable<ThemeShadowColor> {
    static constexpr std::array<ThemeChoiceCase<ThemeShadowColor>, 2> cases{{
        {ThemeShadowColor::black, "black", "Black"},
        {ThemeShadowColor::accent, "accent", "Accent"},
    }};
    static constexpr ThemeShadowColor defaultValue = ThemeShadowColor::black;
};

template <>
struct ThemeChoiceTable<ThemeLiving> {
    // The value none is shown as "Still" here and for wallpaper motion, while the shadow,
    // backdrop, wallpaper and avatar ring tables show it as "None".
    static constexpr std::array<ThemeChoiceCase<ThemeLiving>, 3> cases{{
        {ThemeLiving::none, "none", "Still"},
        {ThemeLiving::breathe, "breathe", "Breathing glow"},
        {ThemeLiving::hue, "hue", "Cycling hues"},
    }};
    static constexpr ThemeLiving defaultValue = ThemeLiving::none;
};

template <>
struct ThemeChoiceTable<ThemeIconWeight> {
    static constexpr std::array<ThemeChoiceCase<ThemeIconWeight>, 3> cases{{
        {ThemeIconWeight::light, "light", "Light"},
        {ThemeIconWeight::regular, "regular", "Regular"},
        {ThemeIconWeight::bold, "bold", "Bold"},
    }};
    // Heading weights also have "regular" and "bold", but there regular is not the default and
    // there is no "light".
    static constexpr ThemeIconWeight defaultValue = ThemeIconWeight::regular;
};

template <>
struct ThemeChoiceTable<ThemeBackdrop> {
    // Adding a backdrop takes three edits that belong together: the enumerator, the array size of
    // 9 and the row itself.
    static constexpr std::array<ThemeChoiceCase<ThemeBackdrop>, 9> cases{{
        {ThemeBackdrop::none, "none", "None"},
        {ThemeBackdrop::aurora, "aurora", "Aurora"},
        {ThemeBackdrop::mesh, "mesh", "Mesh"},
        {ThemeBackdrop::stars, "stars", "Stars"},
        {ThemeBackdrop::snow, "snow", "Snow"},
        {ThemeBackdrop::waves, "waves", "Waves"},
        {ThemeBackdrop::rain, "rain", "Rain"},
        {ThemeBackdrop::fireflies, "fireflies", "Fireflies"},
        {ThemeBackdrop::nebula, "nebula", "Nebula"},
    }};
    static constexpr ThemeBackdrop defaultValue = ThemeBackdrop::none;
};

template <>
struct ThemeChoiceTable<ThemeSpeed> {
    static constexpr std::array<ThemeChoiceCase<ThemeSpeed>, 3> cases{{
        {ThemeSpeed::slow, "slow", "Slow"},
        {ThemeSpeed::normal, "normal", "Normal"},
        {ThemeSpeed::fast, "fast", "Fast"},
    }};
    static constexpr ThemeSpeed defaultValue = ThemeSpeed::normal;
};

template <>
struct ThemeChoiceTable<ThemeWallpaper> {
    // Only the kind of wallpaper is chosen here; gradient shape, motion, pattern and picture fit
    // are separate enumerations with defaults of their own.
    static constexpr std::array<ThemeChoiceCase<ThemeWallpaper>, 4> cases{{
        {ThemeWallpaper::none, "none", "None"},
        {ThemeWallpaper::gradient, "gradient", "Gradient"},
        {ThemeWallpaper::pattern, "pattern", "Pattern"},
        {ThemeWallpaper::picture, "picture", "Picture"},
    }};
    static constexpr ThemeWallpaper defaultValue = ThemeWallpaper::none;
};

template <>
struct ThemeChoiceTable<ThemeGradientShape> {
    static constexpr std::array<ThemeChoiceCase<ThemeGradientShape>, 3> cases{{
        {ThemeGradientShape::linear, "linear", "Linear"},
        {ThemeGradientShape::radial, "radial", "Radial"},
        {ThemeGradientShape::conic, "conic", "Conic"},
    }};
    static constexpr ThemeGradientShape defaultValue = ThemeGradientShape::linear;
};

template <>
struct ThemeChoiceTable<ThemeWallpaperMotion> {
    // "breathe" is also a ThemeLiving value, titled "Breathing glow" there and "Breathing" here.
    static constexpr std::array<ThemeChoiceCase<ThemeWallpaperMotion>, 4> cases{{
        {ThemeWallpaperMotion::none, "none", "Still"},
        {ThemeWallpaperMotion::drift, "drift", "Drifting"},
        {ThemeWallpaperMotion::breathe, "breathe", "Breathing"},
        {ThemeWallpaperMotion::turn, "turn", "Turning"},
    }};
    static constexpr ThemeWallpaperMotion defaultValue = ThemeWallpaperMotion::none;
};

template <>
struct ThemeChoiceTable<ThemePattern> {
    static constexpr std::array<ThemeChoiceCase<ThemePattern>, 4> cases{{
        {ThemePattern::dots, "dots", "Dots"},
        {ThemePattern::grid, "grid", "Grid"},
        {ThemePattern::diagonal, "diagonal", "Diagonal lines"},
        {ThemePattern::crosses, "crosses", "Crosses"},
    }};
    static constexpr ThemePattern defaultValue = ThemePattern::dots;
};

template <>
struct ThemeChoiceTable<ThemePictureFit> {
    // With "cover" titled "Fill the window", this is another table where the title says more than
    // the raw text.
    static constexpr std::array<ThemeChoiceCase<ThemePictureFit>, 2> cases{{
        {ThemePictureFit::cover, "cover", "Fill the window"},
        {ThemePictureFit::tile, "tile", "Tile"},
    }};
    static constexpr ThemePictureFit defaultValue = ThemePictureFit::cover;
};

template <>
struct ThemeChoiceTable<ThemeMessages> {
    static constexpr std::array<ThemeChoiceCase<ThemeMessages>, 3> cases{{
        {ThemeMessages::cozy, "cozy", "Cozy"},
        {ThemeMessages::compact, "compact", "Compact"},
        {ThemeMessages::bubbles, "bubbles", "Bubbles"},
    }};
    static constexpr ThemeMessages defaultValue = ThemeMessages::cozy;
};

template <>
struct ThemeChoiceTable<ThemeAvatars> {
    static constexpr std::array<ThemeChoiceCase<ThemeAvatars>, 3> cases{{
        {ThemeAvatars::circle, "circle", "Circle"},
        {ThemeAvatars::squircle, "squircle", "Squircle"},
        {ThemeAvatars::square, "square", "Square"},
    }};
    static constexpr ThemeAvatars defaultValue = ThemeAvatars::circle;
};

template <>
struct ThemeChoiceTable<ThemeAvatarRing> {
    // Has the same accent and gradient entries as the name and title tables, but its neutral value
    // is "none" where theirs is "plain".
    static constexpr std::array<ThemeChoiceCase<ThemeAvatarRing>, 3> cases{{
        {ThemeAvatarRing::none, "none", "None"},
        {ThemeAvatarRing::accent, "accent", "Accent"},
        {ThemeAvatarRing::gradient, "gradient", "Gradient"},
    }};
    static constexpr ThemeAvatarRing defaultValue = ThemeAvatarRing::none;
};

template <>
struct ThemeChoiceTable<ThemeNames> {
    static constexpr std::array<ThemeChoiceCase<ThemeNames>, 3> cases{{
        {ThemeNames::plain, "plain", "Plain"},
        {ThemeNames::accent, "accent", "Accent"},
        {ThemeNames::gradient, "gradient", "Gradient"},
    }};
    static constexpr ThemeNames defaultValue = ThemeNames::plain;
};

template <ThemeChoice Choice>
constexpr const auto& allCases()
{
    // Returns a reference to the static table, so nothing is copied and it stays valid for the
    // whole program. The array type differs with the number of rows, which is why the return type
    // is deduced.
    return ThemeChoiceTable<Choice>::cases;
}

template <ThemeChoice Choice>
constexpr std::string_view rawValue(Choice choice)
{
    // A linear scan, which is enough for tables of at most nine rows. The returned view points at
    // a string literal, so it may be kept.
    for (const auto& each : ThemeChoiceTable<Choice>::cases) {
        if (each.value == choice) return each.raw;
    }
    // Reached when the value has no row, for example a number cast to the enumeration. The result
    // is then empty and would not read back as a choice.
    return {};
}

template <ThemeChoice Choice>
constexpr std::string_view title(Choice choice)
{
    for (const auto& each : ThemeChoiceTable<Choice>::cases) {
        if (each.value == choice) return each.title;
    }
    // A value without a row gets an empty title rather than an error, so a picker fed such a value
    // would show blank text.
    return {};
}

// The case whose raw value is exactly `raw` (case-sensitive, untrimmed), or nothing.
template <ThemeChoice Choice>
constexpr std::optional<Choice> themeChoiceFromRaw(std::string_view raw)
{
    // Choice cannot be deduced from a string, so callers name it:
    // themeChoiceFromRaw<ThemeFontChoice>("mono") matches the fourth row and gives mono, while
    // "Mono" matches none.
    for (const auto& each : ThemeChoiceTable<Choice>::cases) {
        if (each.raw == raw) return each.value;
    }
    // The default is not substituted here, so a caller can tell an unknown text from a stored
    // default and choose its own fallback, such as defaultValue.
    return std::nullopt;
}

}  // namespace tarnel
