/*
 * Covers the rules that derive and judge palettes: generating one from an accent, raising
 * contrast, listing unreadable colours and finding gradient ends. Known inputs are compared with
 * exact colours, while wider sweeps check minimum contrast through ThemeColor. Text has to reach 7
 * on the worst of the palette's grounds, and secondary text, accents and button labels 4.5. The
 * tests share no state; those that alter a palette or theme work on a copy of the default.
 */
#include "core/theme/Theme.h"
#include "core/theme/ThemeColor.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnel {
namespace {

// Joins the main colours in the order of allThemeColorKeys, so one string comparison covers the
// palette and a failure shows it whole. Reordering that list changes the expected text.
std::string paletteText(const ThemePalette& palette)
{
    std::string text;
    for (const auto key : allThemeColorKeys) text += (text.empty() ? "" : " ") + palette[key];
    return text;
}

TEST(PaletteGenerationTest, GeneratesTheWorkedLightPaletteFromTheDefaultAccent)
{
    // In order: background, list, surface, text, secondary text, accent, button, button text,
    // warning, danger and success. This accent is already readable, so it is used unchanged for
    // both accent and button. An accent that cannot be read gives the same palette as the default
    // accent.
    const std::string expected =
        "#ecfafb #e4f5f6 #f9ffff #192122 #616b6c #155b60 #155b60 #ffffff #965800 #af2c22 #0a7e3a";
    EXPECT_EQ(paletteText(Theme::paletteFromAccent("#155b60", ThemeScheme::light)), expected);
    EXPECT_EQ(paletteText(Theme::paletteFromAccent("not a colour", ThemeScheme::light)), expected);
    EXPECT_TRUE(Theme::paletteFromAccent("#155b60", ThemeScheme::light).extras.empty());
}

TEST(PaletteGenerationTest, TintZeroGivesNeutralGroundsWhateverTheAccent)
{
    for (const char* accent : {"#155b60", "#ff0000", "#7755f8"}) {
        const ThemePalette light = Theme::paletteFromAccent(accent, ThemeScheme::light, 0);
        EXPECT_EQ(light.background, "#f7f7f7");
        EXPECT_EQ(light.list, "#f1f1f1");
        EXPECT_EQ(light.surface, "#fdfdfd");
        EXPECT_EQ(light.text, "#1f1f1f");
        EXPECT_EQ(light.secondaryText, "#696969");
        // The tint of -3 lies below the useful range and still has to give pure greys, as zero
        // does.
        const ThemePalette dark = Theme::paletteFromAccent(accent, ThemeScheme::dark, -3);
        EXPECT_EQ(dark.background, "#262626");
        EXPECT_EQ(dark.list, "#202020");
        EXPECT_EQ(dark.surface, "#2e2e2e");
        EXPECT_EQ(dark.text, "#ebebeb");
        EXPECT_EQ(dark.secondaryText, "#b1b1b1");
    }
}

TEST(PaletteGenerationTest, StatusColoursAndContrastHoldForAnyAccentAndTint)
{
    // The accents include black, white, mid grey and strong hues, where keeping the accent as
    // given would often be unreadable. Status colours must not move with accent or tint, so one
    // joined string per scheme is enough.
    for (const char* accent : {"#155b60", "#ffff00", "#000000", "#ffffff", "#ff00ff", "#0000ff", "#808080"}) {
        for (const double tint : {0.0, 0.5, 1.0}) {
            const ThemePalette light = Theme::paletteFromAccent(accent, ThemeScheme::light, tint);
            const ThemePalette dark = Theme::paletteFromAccent(accent, ThemeScheme::dark, tint);
            EXPECT_EQ(light.warning + light.danger + light.success, "#965800#af2c22#0a7e3a") << accent;
            EXPECT_EQ(dark.warning + dark.danger + dark.success, "#feb263#ff7f6f#75d78d") << accent;
            for (const auto& palette : {light, dark}) {
                const auto grounds = palette.grounds();
                // Measuring against the worst ground means text stays readable wherever it is
                // placed. Button text is measured only against the button, the one colour it lies
                // on.
                EXPECT_GE(ThemeColor::worstContrast(palette.text, grounds), 7) << accent << tint;
                EXPECT_GE(ThemeColor::worstContrast(palette.secondaryText, grounds), 4.5) << accent << tint;
                EXPECT_GE(ThemeColor::worstContrast(palette.accent, grounds), 4.5) << accent << tint;
                EXPECT_GE(ThemeColor::contrast(palette.buttonText, palette.button), 4.5) << accent << tint;
            }
        }
    }
}

TEST(PaletteGenerationTest, AVeryLightAccentGetsBlackButtonTextAndADarkenedAccent)
{
    const ThemePalette light = Theme::paletteFromAccent("#ffff00", ThemeScheme::light);
    // White on yellow has almost no contrast, so the label turns black. As a foreground, yellow is
    // darkened to #686800, which keeps red and green equal.
    EXPECT_EQ(light.buttonText, "#000000");
    EXPECT_EQ(light.accent, "#686800");
}

TEST(IncreasedContrastTest, LightensTheWindowAndDarkensTheText)
{
    // The background moves closer to white and the text closer to black, while the list keeps its
    // default #f0f2f3. In the dark scheme the list must get darker instead, which is checked
    // through its lightness.
    const ThemePalette light = Theme::increasedContrast(ThemePalette::defaultLight(), ThemeScheme::light);
    EXPECT_EQ(light.background, "#fbfcfd");
    EXPECT_EQ(light.list, "#f0f2f3");
    EXPECT_EQ(light.surface, "#ffffff");
    EXPECT_EQ(light.text, "#040607");
    EXPECT_EQ(light.buttonText, "#ffffff");
    EXPECT_GE(ThemeColor::contrast(light.buttonText, light.button), 7);
    const ThemePalette dark = Theme::increasedContrast(ThemePalette::defaultDark(), ThemeScheme::dark);
    EXPECT_NE(dark.list, ThemePalette::defaultDark().list);
    EXPECT_LT(ThemeColor::oklchOf(dark.list).l, ThemeColor::oklchOf(ThemePalette::defaultDark().list).l);
    EXPECT_GE(ThemeColor::worstContrast(dark.text, dark.grounds()), 7);
    // palette() with the flag set has to give the same result as calling increasedContrast()
    // directly; without it the stored palette comes back.
    EXPECT_EQ(Theme::defaultTheme().palette(ThemeScheme::light, true), light);
    EXPECT_EQ(Theme::defaultTheme().palette(ThemeScheme::light, false), ThemePalette::defaultLight());
}

TEST(PaletteIssuesTest, ListsFailingColoursWorstFirst)
{
    EXPECT_TRUE(Theme::issues(ThemePalette::defaultLight()).empty());
    ThemePalette palette = ThemePalette::defaultLight();
    palette.secondaryText = "#aaaaaa";
    palette.warning = "#ffcc00";
    // Secondary text is listed before warning in the palette, yet warning comes first here because
    // its ratio, about 1.3, is lower than 2.0. The size is asserted before the entries are
    // indexed.
    const auto issues = Theme::issues(palette);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].key, "warning");
    EXPECT_EQ(issues[0].label, "Warnings");
    EXPECT_EQ(issues[1].key, "secondaryText");
    EXPECT_EQ(issues[1].minimum, 4.5);
    EXPECT_EQ(Theme::formatRatio(issues[0].ratio), "1.3:1");
    EXPECT_EQ(Theme::formatRatio(issues[1].ratio), "2.0:1");
}

TEST(PaletteIssuesTest, HeadingCountsOnlyWhenThePaletteSetsIt)
{
    ThemePalette palette = ThemePalette::defaultLight();
    // An unset heading takes its colour from the text, so it fails here too, but must not be
    // reported a second time under its own key.
    palette.text = "#aaaaaa";
    palette.secondaryText = "#5d6467";
    for (const auto& issue : Theme::issues(palette)) EXPECT_NE(issue.key, "heading");
    palette = ThemePalette::defaultLight();
    palette.setExtra(ThemeExtraColorKey::heading, "#6b6b6b");  // about 5 on the grounds
    const auto issues = Theme::issues(palette);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].key, "heading");
    EXPECT_EQ(issues[0].label, "Headings and names");
    EXPECT_EQ(issues[0].minimum, 7);
    EXPECT_GT(issues[0].ratio, 4.5);
    // A heading that is set has one colour for both schemes, so asking for dark gives the ratio
    // already found. Hover has no contrast to measure and gives no result.
    const auto heading = Theme::contrast(ThemeExtraColorKey::heading, palette, ThemeScheme::dark);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->ratio, issues[0].ratio);
    EXPECT_FALSE(Theme::contrast(ThemeExtraColorKey::hover, palette, ThemeScheme::light));
}

TEST(PaletteIssuesTest, MainColourContrastMeasuresAgainstTheRightColours)
{
    const ThemePalette& p = ThemePalette::defaultLight();
    // A ground such as list is judged by the text placed on it, and a button by its label. Only a
    // foreground colour such as accent is compared with the grounds.
    EXPECT_EQ(Theme::contrast(ThemeColorKey::list, p).ratio, ThemeColor::contrast(p.text, p.list));
    EXPECT_EQ(Theme::contrast(ThemeColorKey::button, p).ratio, ThemeColor::contrast(p.buttonText, p.button));
    EXPECT_EQ(Theme::contrast(ThemeColorKey::accent, p).ratio, ThemeColor::worstContrast(p.accent, p.grounds()));
}

TEST(PaletteRulesTest, RatiosAreCutNotRounded)
{
    EXPECT_EQ(Theme::formatRatio(21), "21.0:1");
    EXPECT_EQ(Theme::formatRatio(1), "1.0:1");
    // Rounding would show 7.0 for a colour that misses the minimum of 7, so digits after the first
    // decimal are dropped.
    EXPECT_EQ(Theme::formatRatio(6.999), "6.9:1");
    EXPECT_EQ(Theme::formatRatio(4.49), "4.4:1");
}

TEST(PaletteRulesTest, GradientEndsWrapTheShiftAndStayReadable)
{
    const ThemePalette& p = ThemePalette::defaultLight();
    // The two shifts are a full turn of 360 degrees apart and must give equal ends.
    EXPECT_EQ(Theme::gradientEnds(p, -45, ThemeScheme::light), Theme::gradientEnds(p, 315, ThemeScheme::light));
    // The first end lies behind the button text and the second is used as an accent, so each has
    // its own contrast check.
    const auto [button, accent] = Theme::gradientEnds(p, 90, ThemeScheme::light);
    EXPECT_GE(ThemeColor::contrast(p.buttonText, button), 4.5);
    EXPECT_GE(ThemeColor::worstContrast(accent, p.grounds()), 4.5);
}

TEST(PaletteRulesTest, WallpaperCountsAnyWallpaperOrBackdrop)
{
    Theme theme = Theme::defaultTheme();
    EXPECT_FALSE(theme.hasWallpaper());
    // One field is enough: the picture choice counts here without the test assigning a picture,
    // and a backdrop counts with the wallpaper at none.
    theme.wallpaper = ThemeWallpaper::picture;
    EXPECT_TRUE(theme.hasWallpaper());
    theme.wallpaper = ThemeWallpaper::none;
    theme.backdrop = ThemeBackdrop::stars;
    EXPECT_TRUE(theme.hasWallpaper());
}

}  // namespace
}  // namespace tarnel
