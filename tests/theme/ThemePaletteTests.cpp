/*
 * Fixes how a ThemePalette stores its main colours, how it works out the extra ones, and how
 * themes and enum choices compare and convert. An extra that is set wins; otherwise color() falls
 * back to a rule based on the main colours and the scheme. Equality looks at what is stored, not
 * at the colours that result. The later tests do the same for Theme records and for the tables
 * that link choices to raw values and titles.
 */
#include "core/theme/Theme.h"
#include "core/theme/ThemeColor.h"
#include "core/theme/ThemePalette.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarnel {
namespace {

using Extras = std::map<ThemeExtraColorKey, std::string>;

// Asks color() for each extra key, so the result shows the rules alone only if the palette has no
// extras set.
Extras automaticExtras(const ThemePalette& palette, ThemeScheme scheme)
{
    Extras values;
    for (const auto key : allThemeExtraColorKeys) values[key] = palette.color(key, scheme);
    return values;
}

TEST(ThemePaletteTest, DefaultPalettesFollowTheAutomaticRules)
{
    using K = ThemeExtraColorKey;
    // The last two digits of the eight-digit values are the alpha: 2e is 46 of 255, about 18%, and
    // 73 is 115, or 45%. The accentHover values fit the button colour moved 12% towards black by
    // day and towards white by night: its red, 30, becomes 26 (1a) or 57 (39).
    const Extras light{{K::hover, "#1d20210f"},      {K::selection, "#155b602e"}, {K::input, "#f0f2f3"},
                       {K::heading, "#1d2021"},      {K::link, "#155b60"},        {K::accentHover, "#1a555b"},
                       {K::accentSoft, "#155b6024"}, {K::border, "#1d202133"},    {K::highlight, "#9e4e002e"},
                       {K::highlightBar, "#9e4e00"}, {K::code, "#1d202112"},      {K::scrim, "#00000073"}};
    const Extras dark{{K::hover, "#e9ebec0f"},      {K::selection, "#78ded62e"}, {K::input, "#1e2225"},
                      {K::heading, "#e9ebec"},      {K::link, "#78ded6"},        {K::accentHover, "#397479"},
                      {K::accentSoft, "#78ded624"}, {K::border, "#e9ebec33"},    {K::highlight, "#ffb2522e"},
                      {K::highlightBar, "#ffb252"}, {K::code, "#e9ebec12"},      {K::scrim, "#00000099"}};
    EXPECT_EQ(automaticExtras(ThemePalette::defaultLight(), ThemeScheme::light), light);
    EXPECT_EQ(automaticExtras(ThemePalette::defaultDark(), ThemeScheme::dark), dark);
    // Both schemes share one button colour, so their accentHover values differ by the scheme
    // alone.
    EXPECT_EQ(ThemePalette::defaultLight().button, ThemePalette::defaultDark().button);
}

TEST(ThemePaletteTest, SetExtrasWinUntilRemovedAndAreNeverComparedWithTheRule)
{
    ThemePalette palette = ThemePalette::defaultLight();
    palette.setExtra(ThemeExtraColorKey::hover, "#12345678");
    // A set extra does not depend on the scheme, so both calls give the same text. automatic()
    // still reports the rule's value, and passing nullopt brings that value back into use.
    EXPECT_EQ(palette.color(ThemeExtraColorKey::hover, ThemeScheme::light), "#12345678");
    EXPECT_EQ(palette.color(ThemeExtraColorKey::hover, ThemeScheme::dark), "#12345678");
    EXPECT_EQ(palette.automatic(ThemeExtraColorKey::hover, ThemeScheme::light), "#1d20210f");
    palette.setExtra(ThemeExtraColorKey::hover, std::nullopt);
    EXPECT_EQ(palette.color(ThemeExtraColorKey::hover, ThemeScheme::light), "#1d20210f");

    // An extra set to its rule's value still counts as set.
    palette.setExtra(ThemeExtraColorKey::link, "#155b60");
    EXPECT_FALSE(palette == ThemePalette::defaultLight());
}

TEST(ThemePaletteTest, AutomaticExtrasFollowTheAccentButTheScrimNever)
{
    ThemePalette palette = ThemePalette::defaultLight();
    // Only the accent changes, and the derived values follow at once because they are worked out
    // on request. Selection keeps its alpha of 2e behind the new colour.
    palette.accent = "#ff0000";
    EXPECT_EQ(palette.color(ThemeExtraColorKey::selection, ThemeScheme::light), "#ff00002e");
    EXPECT_EQ(palette.color(ThemeExtraColorKey::link, ThemeScheme::light), "#ff0000");
    EXPECT_EQ(palette.color(ThemeExtraColorKey::accentSoft, ThemeScheme::light), "#ff000024");
    EXPECT_EQ(palette.color(ThemeExtraColorKey::scrim, ThemeScheme::light), "#00000073");
}

TEST(ThemePaletteTest, PaletteTextIgnoresRunsOfSpacesAndKeepsSpellings)
{
    // The constructor takes the colours in a fixed order, separated by spaces; spaces at either
    // end and doubled ones produce no empty entry.
    const ThemePalette spaced(
        " #f6f7f8 #f0f2f3  #ffffff #1d2021 #5d6467 #155b60 #1e6167 #ffffff #9e4e00 #b02014 #1a7a3a ");
    EXPECT_EQ(spaced, ThemePalette::defaultLight());
    ThemePalette upper = ThemePalette::defaultLight();
    // Colours are compared as text, so a different letter case makes palettes unequal even though
    // the colour is the same.
    upper.surface = "#FFFFFF";
    EXPECT_FALSE(upper == ThemePalette::defaultLight());
    EXPECT_EQ(ThemePalette::defaultLight()[ThemeColorKey::danger], "#b02014");
    EXPECT_EQ(ThemePalette::defaultLight().tertiaryText(), ThemeColor::mix("#5d6467", "#f6f7f8", 0.4));
}

TEST(ThemePaletteTest, KeysReadTheirRawValuesExactly)
{
    EXPECT_EQ(themeColorKeyFromRaw("secondaryText"), ThemeColorKey::secondaryText);
    // Raw names match by exact case, here and for the scheme below; a wrong capital gives no
    // value.
    EXPECT_FALSE(themeColorKeyFromRaw("SecondaryText"));
    EXPECT_EQ(themeExtraColorKeyFromRaw("highlightBar"), ThemeExtraColorKey::highlightBar);
    EXPECT_EQ(label(ThemeColorKey::danger), "Problems");
    // These percentages have to agree with the scrim's alpha, 73 for 45% and 99 for 60%.
    EXPECT_EQ(automaticDescription(ThemeExtraColorKey::scrim), "Black at 45% by day, 60% by night");
    EXPECT_EQ(themeSchemeFromRaw("dark"), ThemeScheme::dark);
    EXPECT_FALSE(themeSchemeFromRaw("Dark"));
}

TEST(ThemeRecordTest, PresetIdentityAndPalettesIgnoreTheBase)
{
    Theme theme = Theme::defaultTheme();
    EXPECT_TRUE(theme.isPreset());
    theme.id = "custom:imported";
    EXPECT_FALSE(theme.isPreset());
    // The prefix test is case-sensitive, so a capital P is enough to make this no preset.
    theme.id = "Preset:brimmoral";
    EXPECT_FALSE(theme.isPreset());
    // The base does not redirect palette(): asking for dark still gives the dark palette of a
    // theme based on light.
    theme.base = ThemeBase::light;
    EXPECT_EQ(theme.palette(ThemeScheme::dark), ThemePalette::defaultDark());

    // With ID, name and description copied over, equality proves that the constructor's defaults
    // for the remaining fields match the default theme.
    const Theme plain("custom:x", "X", "", ThemePalette::defaultLight(), ThemePalette::defaultDark());
    Theme same = plain;
    same.id = Theme::defaultTheme().id;
    same.name = Theme::defaultTheme().name;
    same.description = Theme::defaultTheme().description;
    EXPECT_EQ(same, Theme::defaultTheme());
}

TEST(ThemeRecordTest, TextsCompareAsCanonicallyEquivalentUnicode)
{
    Theme composed = Theme::defaultTheme();
    Theme decomposed = composed;
    composed.name = "Caf\u00e9";
    // Here the accent is a separate combining mark, so the bytes differ while the text is
    // canonically equivalent. A plain string comparison would call the themes unequal. Letter case
    // still counts.
    decomposed.name = "Cafe\u0301";
    EXPECT_EQ(composed, decomposed);
    decomposed.name = "CAF\u00c9";
    EXPECT_FALSE(composed == decomposed);
}

TEST(ThemeChoiceTest, RawValuesTitlesAndDefaults)
{
    // The enumerator ends in an underscore because switch is a C++ keyword; the raw value has no
    // underscore.
    EXPECT_EQ(themeChoiceFromRaw<ThemeCheckLook>("switch"), ThemeCheckLook::switch_);
    EXPECT_EQ(title(ThemeCheckLook::switch_), "Switch");
    EXPECT_FALSE(themeChoiceFromRaw<ThemeCheckLook>("Switch"));
    EXPECT_EQ(title(ThemeSelectionLook::bar), "Bar and tint");
    EXPECT_EQ(title(ThemePictureFit::cover), "Fill the window");
    // The same enumerator name, none, has different titles by type: "None" for shadow and
    // backdrop, "Still" for the two motion choices.
    EXPECT_EQ(title(ThemeShadowStrength::none), "None");
    EXPECT_EQ(title(ThemeBackdrop::none), "None");
    EXPECT_EQ(title(ThemeLiving::none), "Still");
    EXPECT_EQ(title(ThemeWallpaperMotion::none), "Still");
    EXPECT_EQ(title(ThemeFontChoice::mono), "Monospaced");
    EXPECT_EQ(title(ThemeHeadingWeight::semibold), "Semibold");
    // Case order matters as well as the count: none comes first and nebula last. A new backdrop
    // changes the count and, if appended, the last entry.
    EXPECT_EQ(allCases<ThemeBackdrop>().size(), 9u);
    EXPECT_EQ(allCases<ThemeBackdrop>().front().value, ThemeBackdrop::none);
    EXPECT_EQ(allCases<ThemeBackdrop>().back().value, ThemeBackdrop::nebula);
    // The default is stated separately in the table and is not none here.
    EXPECT_EQ(ThemeChoiceTable<ThemeShadowStrength>::defaultValue, ThemeShadowStrength::soft);
    EXPECT_EQ(rawValue(ThemeBase::system), "system");
}

}  // namespace
}  // namespace tarnel
