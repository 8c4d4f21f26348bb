/*
 * Checks the list of built-in themes as data. The tests read it through Theme::presets() and look
 * at identity and lookup, contrast, descriptions against bases, and the colours that themes share;
 * the last one pins chosen fields of three themes fetched by id. Nothing here changes a theme, so
 * the tests can run in any order.
 */
#include "core/theme/Theme.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarnel {
namespace {

TEST(ThemePresetsTest, FiftyFourDistinctBuiltInThemesStartingWithTheDefault)
{
    const auto& presets = Theme::presets();
    // An assertion rather than an expectation, because front(), back() and index 21 below need a
    // list that is long enough.
    ASSERT_EQ(presets.size(), 54u);
    EXPECT_EQ(presets.front(), Theme::defaultTheme());
    EXPECT_EQ(presets[21].id, "preset:arctic");
    EXPECT_EQ(presets.back().id, "preset:sunrise");
    std::set<std::string> ids;
    for (const auto& theme : presets) {
        EXPECT_TRUE(Theme::validID(theme.id)) << theme.id;
        EXPECT_TRUE(theme.isPreset()) << theme.id;
        ids.insert(theme.id);
        // Compares addresses, so preset() must return a pointer into the very list that presets()
        // refers to, not to an equal copy.
        EXPECT_EQ(Theme::preset(theme.id), &theme);
    }
    // A repeated id would collapse in the set and leave fewer than 54.
    EXPECT_EQ(ids.size(), 54u);
    EXPECT_FALSE(Theme::preset("preset:nothing"));
}

TEST(ThemePresetsTest, EveryBuiltInPaletteMeetsTheContrastRules)
{
    for (const auto& theme : Theme::presets()) {
        for (const auto scheme : allThemeSchemes) {
            const auto issues = Theme::issues(theme.palette(scheme));
            // GoogleTest evaluates the streamed message only on failure, so front() is not reached
            // for a palette without issues.
            EXPECT_TRUE(issues.empty()) << theme.id << " " << rawValue(scheme) << ": " << issues.front().key << " "
                                        << issues.front().ratio;
            EXPECT_TRUE(theme.palette(scheme).extras.empty()) << theme.id;
        }
    }
}

TEST(ThemePresetsTest, BasesMatchTheirDescriptions)
{
    int dark = 0;
    int light = 0;
    for (const auto& theme : Theme::presets()) {
        const bool saysDark = theme.description.ends_with("always dark.");
        const bool saysLight = theme.description.ends_with("always light.");
        // Equality checks both directions: a dark base needs the closing words, and the closing
        // words need a dark base. The totals of 24 and 9 leave 21 of the 54 themes fixed to
        // neither.
        EXPECT_EQ(saysDark, theme.base == ThemeBase::dark) << theme.id;
        EXPECT_EQ(saysLight, theme.base == ThemeBase::light) << theme.id;
        dark += theme.base == ThemeBase::dark;
        light += theme.base == ThemeBase::light;
    }
    EXPECT_EQ(dark, 24);
    EXPECT_EQ(light, 9);
}

TEST(ThemePresetsTest, OnlyTwoThemesHaveDifferentButtonsAndStatusColoursFollowTheRule)
{
    std::set<std::string> differing;
    for (const auto& theme : Theme::presets()) {
        if (theme.light.button != theme.dark.button || theme.light.buttonText != theme.dark.buttonText) {
            differing.insert(theme.id);
        }
        // Comes after the button comparison on purpose: high-contrast and monochrome must still
        // reach the differing set, and only the shared status colours and the empty picture and
        // CSS are not asked of these three.
        if (theme.id == "preset:brimmoral" || theme.id == "preset:high-contrast" || theme.id == "preset:monochrome")
            continue;
        // Joining the three colours lets one comparison cover them, in the order warning, danger,
        // success.
        EXPECT_EQ(theme.light.warning + theme.light.danger + theme.light.success, "#965800#af2c22#0a7e3a") << theme.id;
        EXPECT_EQ(theme.dark.warning + theme.dark.danger + theme.dark.success, "#feb263#ff7f6f#75d78d") << theme.id;
        EXPECT_TRUE(theme.picture.empty());
        EXPECT_TRUE(theme.customCSS.empty());
    }
    EXPECT_EQ(differing, (std::set<std::string>{"preset:high-contrast", "preset:monochrome"}));
}

TEST(ThemePresetsTest, FullRowsAndTableValuesAreKept)
{
    const Theme& sunset = *Theme::preset("preset:sunset");
    EXPECT_EQ(sunset.font, ThemeFontChoice::rounded);
    EXPECT_EQ(sunset.roundness, 1.5);
    EXPECT_EQ(sunset.gradientAngle, 90);
    EXPECT_EQ(sunset.gradientShift, 45);
    EXPECT_EQ(sunset.panelOpacity, 0.85);
    EXPECT_EQ(sunset.wallpaperGradient, ThemeGradientShape::radial);
    EXPECT_EQ(sunset.wallpaperMotion, ThemeWallpaperMotion::drift);
    EXPECT_EQ(sunset.wallpaperStrength, 0.45);
    EXPECT_EQ(sunset.light.accent, "#b32606");

    const Theme& thunderstorm = *Theme::preset("preset:thunderstorm");
    EXPECT_EQ(thunderstorm.backdrop, ThemeBackdrop::snow);
    EXPECT_EQ(thunderstorm.backdropSpeed, ThemeSpeed::fast);
    EXPECT_EQ(thunderstorm.light.accent, "#4d4ad3");
    EXPECT_EQ(thunderstorm.dark.accent, "#a5b1ff");
    EXPECT_EQ(thunderstorm.light.button, "#5e60ea");

    const Theme& cyberpunk = *Theme::preset("preset:cyberpunk");
    EXPECT_EQ(cyberpunk.checks, ThemeCheckLook::box);
    EXPECT_EQ(cyberpunk.living, ThemeLiving::hue);
    EXPECT_EQ(cyberpunk.roundness, 0);
    EXPECT_EQ(cyberpunk.dark.buttonText, "#000000");
}

}  // namespace
}  // namespace tarnel
