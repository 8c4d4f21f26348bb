/*
 * Checks the logic behind the theme editor without opening a window. The rules turn typed, picked
 * or dragged input into stored values, and stored values into labels, with an empty optional
 * standing for "no edit" or "nothing to show". The field tables then tie pickers, switches and
 * sliders to a Theme through read and write functions. Contrast tests search for a colour with a
 * wanted ratio instead of naming one, so the palette helpers come first.
 */
#include "core/theme/ThemeEditorFields.h"
#include "core/theme/ThemeEditorRules.h"

#include "core/theme/ThemeColor.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace tarnel {
namespace {

using namespace ThemeEditorRules;

// A colour whose contrast on white lies in [low, high), found by walking grey-blue tones.
std::string colorOnWhite(double low, double high)
{
    // Red and green share one level while blue varies alone. Greys by themselves are too coarse:
    // #777777 has about 4.48 on white and #767676 about 4.54, so no grey lies in [4.49, 4.5).
    for (int level = 255; level >= 0; --level) {
        for (int blue = 0; blue < 256; ++blue) {
            const std::string color = ThemeColor::hex(ThemeRGB{double(level), double(level), double(blue)});
            const double ratio = ThemeColor::contrast(color, "#ffffff");
            if (ratio >= low && ratio < high) return color;
        }
    }
    // Empty when no tone falls into the range; a caller with a narrow range should check for it.
    return {};
}

ThemePalette whiteGrounds()
{
    ThemePalette palette = ThemePalette::defaultLight();
    // With three equal grounds, a label for "whichever reads worst" has the same ratio as the
    // colour on white.
    palette.background = palette.list = palette.surface = "#ffffff";
    return palette;
}

TEST(ThemeEditorRules, TypedColorsAreFoldedOrRefused)
{
    struct Case {
        const char* typed;
        std::optional<std::string> stored;
    };
    for (const Case& each : {Case{"#ABC", "#aabbcc"}, Case{" #A1B2C3 ", "#a1b2c3"}, Case{"a1b2c3", std::nullopt},
                             Case{"#abcd", std::nullopt}, Case{"#a1b2c3ff", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(committedColor(each.typed, "#000000"), each.stored) << each.typed;
    // The stored value typed again in capitals makes no edit.
    EXPECT_EQ(committedColor("#A1B2C3", "#a1b2c3"), std::nullopt);

    EXPECT_EQ(committedExtra("#a1b2c380", std::nullopt), "#a1b2c380");
    EXPECT_EQ(committedExtra("#A1B2C3FF", std::nullopt), "#a1b2c3");
    // The opaque FF is dropped first, and what is left equals the stored colour.
    EXPECT_EQ(committedExtra("#A1B2C3FF", std::string("#a1b2c3")), std::nullopt);
    EXPECT_EQ(committedExtra("", std::nullopt), std::nullopt);
    // While unset, a value equal to the automatic one still sets the colour.
    EXPECT_EQ(committedExtra("#123456", std::nullopt), "#123456");
}

TEST(ThemeEditorRules, PickedColorsCarryOpacityOnlyBelowFull)
{
    EXPECT_EQ(pickedColor(1, 0.5, 0), "#ff8000");
    EXPECT_EQ(pickedWithAlpha(ThemeRGB{255, 0, 0}, 1.0), "#ff0000");
    // 254.4 rounds to 254, or fe, so the alpha is still written. Only an alpha of full strength is
    // left out.
    EXPECT_EQ(pickedWithAlpha(ThemeRGB{255, 0, 0}, 254.4 / 255), "#ff0000fe");
    // 0.02 × 255 = 5.1, which rounds to 5 and is padded to two digits.
    EXPECT_EQ(pickedWithAlpha(ThemeRGB{255, 0, 0}, 0.02), "#ff000005");
    EXPECT_EQ(pickedWithAlpha(ThemeRGB{255, 0, 0}, 0), "#ff000000");
}

TEST(ThemeEditorRules, SlidersLandOnTheirStepsWithThreeDecimals)
{
    EXPECT_DOUBLE_EQ(snapped(0.8499999, 0.05), 0.85);
    EXPECT_DOUBLE_EQ(snapped(344, 15), 345);
    // -52.5 / 15 = -3.5, and halves round away from zero: -4 × 15 = -60.
    EXPECT_DOUBLE_EQ(snapped(-52.5, 15), -60);
    EXPECT_DOUBLE_EQ(snapped(0.051, 0.05), 0.05);
    // 0.13 is 0.12 away from 0.25 but 0.13 away from 0, so it just misses the square corner.
    EXPECT_DOUBLE_EQ(snappedCorners(0.13), 0.25);
    EXPECT_DOUBLE_EQ(snappedCorners(1.6), 1.5);

    EXPECT_EQ(angleText(345), "345°");
    // Angles are cut, not rounded.
    EXPECT_EQ(angleText(89.9), "89°");
    EXPECT_EQ(shiftText(0), "None");
    EXPECT_EQ(shiftText(30), "+30°");
    // Negative shifts use the real minus sign U+2212, not a hyphen. The escape ends after four
    // digits, so the 45 behind it is plain text.
    EXPECT_EQ(shiftText(-45), "\u221245°");
    EXPECT_EQ(shiftText(-15), "\u221215°");
    EXPECT_EQ(percentText(0.85, " solid"), "85% solid");
    EXPECT_EQ(percentText(0.05, ""), "5%");
    EXPECT_EQ(percentText(0.4, ""), "40%");
    for (const auto& [value, text] : {std::pair{0.0, "Square"}, {0.25, "Crisp"}, {1.0, "Standard"}, {1.5, "Soft"},
                                      {2.0, "Round"}})
        EXPECT_EQ(cornersText(value), text);
}

TEST(ThemeEditorRules, TintIsShownRoundedAndSpokenCut)
{
    EXPECT_EQ(tintShown(0.29), "29%");
    // 0.29 × 100 is slightly below 29 in floating point, so cutting gives 28 while rounding gives
    // 29. The two texts differ on purpose, and sharing one helper would break one of them.
    EXPECT_EQ(tintSpoken(0.29), "28 percent");
    EXPECT_EQ(tintShown(0.005), "1%");
    EXPECT_EQ(tintSpoken(0.005), "0 percent");
    EXPECT_EQ(tintShown(0), "0%");
    EXPECT_EQ(tintShown(1), "100%");
    EXPECT_EQ(tintSpoken(1), "100 percent");
}

TEST(ThemeEditorRules, NamesAreCutByWhatTheUserSees)
{
    EXPECT_EQ(cutName(std::string(45, 'a')), std::string(40, 'a'));
    EXPECT_EQ(cutDescription(std::string(200, 'b')), std::string(120, 'b'));
    // Thirty-nine letters, a family emoji of seven scalars and one more letter: the emoji counts once.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    // The emoji joined by U+200D is the fortieth visible character, so it stays whole and both z
    // fall away.
    EXPECT_EQ(cutName(std::string(39, 'a') + family + "zz"), std::string(39, 'a') + family);
    // The accent U+0301 belongs to the e before it; a cut by scalars would drop the accent.
    EXPECT_EQ(cutName(std::string(39, 'a') + "e\u0301x"), std::string(39, 'a') + "e\u0301");
    EXPECT_EQ(cutName(""), "");
}

TEST(ThemeEditorRules, ContrastLabelsCutTheRatioAndCompareWithTheMinimum)
{
    ThemePalette palette = whiteGrounds();
    // A ratio just under the minimum shows why the label is cut: rounded, it would read 4.5:1 and
    // still be marked as failing.
    palette.text = colorOnWhite(4.49, 4.5);
    ASSERT_FALSE(palette.text.empty());
    const ContrastLabel background = contrastLabel(ThemeColorKey::background, palette);
    EXPECT_EQ(background.text, "4.4:1");
    EXPECT_FALSE(background.passes);
    EXPECT_EQ(background.tooltip, "Text on window");
    EXPECT_EQ(contrastLabel(ThemeColorKey::list, palette).tooltip, "Text on lists");
    EXPECT_EQ(contrastLabel(ThemeColorKey::buttonText, palette).tooltip, "Text on buttons");
    EXPECT_EQ(contrastLabel(ThemeColorKey::warning, palette).tooltip,
              "Warnings on the window, lists, and panes, whichever reads worst");

    palette.text = colorOnWhite(4.5, 4.6);
    EXPECT_TRUE(contrastLabel(ThemeColorKey::surface, palette).passes);

    // One colour serves both extras, because 6.9 fails the 7.0 asked of headings and passes the
    // lower minimum for links.
    const std::string color69 = colorOnWhite(6.9, 7.0);
    palette.setExtra(ThemeExtraColorKey::heading, color69);
    palette.setExtra(ThemeExtraColorKey::link, color69);
    const auto heading = contrastLabel(ThemeExtraColorKey::heading, palette, ThemeScheme::light);
    const auto link = contrastLabel(ThemeExtraColorKey::link, palette, ThemeScheme::light);
    ASSERT_TRUE(heading && link);
    EXPECT_EQ(heading->text, "6.9:1");
    EXPECT_FALSE(heading->passes);
    EXPECT_EQ(heading->tooltip,
              "Headings and names on the window, lists, and panes, whichever reads worst; aim for 7.0:1");
    EXPECT_TRUE(link->passes);
    // Not each extra colour has a contrast label; hover gives an empty optional.
    EXPECT_FALSE(contrastLabel(ThemeExtraColorKey::hover, palette, ThemeScheme::light));

    EXPECT_EQ(issueLine(PaletteIssue{"text", "Text", 3.24, 4.5}), "Text: 3.2:1, aim for 4.5:1");
}

TEST(ThemeEditorRules, CustomCSSCountsScalarsInTheLocaleAndNotesWhatWasTakenOut)
{
    EXPECT_EQ(cssCount(std::string(1024, 'a'), "en_US"), "1,024 of 16,384 characters");
    EXPECT_EQ(cssCount("", "en_US"), "0 of 16,384 characters");
    // The é is written as one scalar, so with the emoji the count is 2, although they take six
    // bytes. The German locale groups thousands with a dot.
    EXPECT_EQ(cssCount("é\U0001F600", "de_DE"), "2 of 16.384 characters");

    const AppliedCSS clean = applyCSS(".card { color: red; }");
    EXPECT_EQ(clean.css, ".card { color: red; }");
    EXPECT_FALSE(clean.note);
    const AppliedCSS loading = applyCSS("@import url(https://example.com/a.css);\n.card { color: red; }");
    EXPECT_EQ(loading.note, "Some of it was taken out: custom CSS can't load anything.");
    EXPECT_EQ(loading.css.find("@import"), std::string::npos);
}

TEST(ThemeEditorFields, EveryPickerWritesEachOfItsCasesAndRefusesOthers)
{
    const auto& table = ThemeEditorFields::choices();
    ASSERT_EQ(table.size(), 28U);
    std::set<std::string_view> fields;
    // One theme is reused for the whole table, so each value is read back right after it is
    // written.
    Theme theme = Theme::defaultTheme();
    for (const auto& each : table) {
        fields.insert(each.field);
        ASSERT_FALSE(each.options.empty()) << each.field;
        for (const auto& option : each.options) {
            EXPECT_TRUE(each.write(theme, option.value));
            EXPECT_EQ(each.read(theme), option.value) << each.field;
        }
        EXPECT_FALSE(each.write(theme, "nonsense"));
        // A refused value must leave the field alone, so it still holds the last option written by
        // the loop above.
        EXPECT_EQ(each.read(theme), each.options.back().value);
    }
    // The set would be smaller than the table if two pickers had the same field name.
    EXPECT_EQ(fields.size(), 28U);
    EXPECT_EQ(ThemeEditorFields::choice("base")->options[1].title, "Always light");
    EXPECT_EQ(ThemeEditorFields::choice("pattern")->options[2].title, "Diagonal lines");
    EXPECT_EQ(ThemeEditorFields::choice("wallpaper"), nullptr);  // the wallpaper has its own dropdown
    EXPECT_EQ(ThemeEditorFields::switches().size(), 10U);
    // The slider carries its own step and text function and must agree with snapped and
    // cornersText.
    EXPECT_DOUBLE_EQ(ThemeEditorFields::slider("panelOpacity")->snap(0.8499999), 0.85);
    EXPECT_EQ(ThemeEditorFields::slider("roundness")->text(0.25), "Crisp");
}

}  // namespace
}  // namespace tarnel
