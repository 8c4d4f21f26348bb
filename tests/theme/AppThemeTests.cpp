/*
 * Checks how AppTheme turns a theme and the user's appearance settings into sizes, weights,
 * strokes, motion and colours. Most tests build one through resolved(), changing only the fields
 * they are about, and compare its answers with worked figures. The colour tests look at the sets
 * held for each scheme and contrast, and one of them measures the built-in themes for legibility.
 */
#include "core/storage/AppearanceChoice.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnel {
namespace {

// Starts from the default theme and default settings and applies the changes before AppTheme is
// constructed. That order matters for colours, since the sets keep the palettes given at
// construction. An empty function leaves its side at the defaults.
AppTheme resolved(const std::function<void(Theme&)>& change = {},
                  const std::function<void(AppearanceSettings&)>& settingsChange = {})
{
    Theme theme = Theme::defaultTheme();
    if (change) change(theme);
    AppearanceSettings settings;
    if (settingsChange) settingsChange(settings);
    return AppTheme(theme, settings);
}

// Compares each channel with a tolerance that absorbs floating-point error only: one step of an
// 8-bit channel is about 0.0039, so colours a single step apart still differ.
bool sameColor(const AppTheme::Color& a, const AppTheme::Color& b)
{
    return std::abs(a.red - b.red) < 1e-9 && std::abs(a.green - b.green) < 1e-9 && std::abs(a.blue - b.blue) < 1e-9 &&
           std::abs(a.alpha - b.alpha) < 1e-9;
}

TEST(AppThemeTest, AppearanceChoiceReadsOnlyItsOwnRawValues)
{
    // A near miss gives no choice at all, rather than the closest one or a default.
    EXPECT_EQ(appearanceChoiceFromRaw("schedule"), std::nullopt);
    EXPECT_EQ(appearanceChoiceFromRaw("scheduled"), AppearanceChoice::scheduled);
    EXPECT_EQ(title(AppearanceChoice::scheduled), "On a schedule");
    EXPECT_EQ(allAppearanceChoices.front(), AppearanceChoice::system);
}

TEST(AppThemeTest, SpacingFollowsDensityAndRoundsHalvesAwayFromZero)
{
    struct Case {
        ThemeDensity density;
        double in;
        double out;
    };
    // The figures fit factors of 0.6 for compact and 1.4 for spacious. 7.5 then gives 4.5 and
    // 10.5, which become 5 and 11, where rounding halves to even would give 4 and 10. Regular
    // density returns 7.5 as it is, without rounding.
    const Case cases[] = {{ThemeDensity::regular, 7.5, 7.5}, {ThemeDensity::compact, 7.5, 5},
                          {ThemeDensity::spacious, 7.5, 11}, {ThemeDensity::compact, 10, 6},
                          {ThemeDensity::spacious, 10, 14},  {ThemeDensity::compact, 7, 4},
                          {ThemeDensity::spacious, 7, 10}};
    for (const Case& c : cases) {
        const AppTheme theme = resolved([&](Theme& t) { t.density = c.density; });
        EXPECT_DOUBLE_EQ(theme.spacing(c.in), c.out) << c.in;
    }
}

TEST(AppThemeTest, StrokeFollowsBorderStrengthAndContrast)
{
    struct Case {
        ThemeBorderStrength strength;
        double in;
        double out;
    };
    // Subtle multiplies by 0.55 and strong by 2.4, so 0.12 becomes 0.066 or 0.288. The last case
    // shows the ceiling: 0.3 times 2.4 would be 0.72, but 0.6 comes back.
    const Case cases[] = {{ThemeBorderStrength::subtle, 0.12, 0.066},
                          {ThemeBorderStrength::regular, 0.12, 0.12},
                          {ThemeBorderStrength::strong, 0.12, 0.288},
                          {ThemeBorderStrength::strong, 0.3, 0.6}};
    for (const Case& c : cases) {
        const AppTheme theme = resolved([&](Theme& t) { t.borders = c.strength; });
        EXPECT_NEAR(theme.stroke(c.in, false), c.out, 1e-12);
        // Increased contrast replaces the opacity with a fixed 0.45 whatever the strength, even
        // for the strong 0.3 that would otherwise give 0.6.
        EXPECT_DOUBLE_EQ(theme.stroke(c.in, true), 0.45);
    }
    // The user's setting has the same effect as the argument, so passing false does not switch it
    // off.
    EXPECT_DOUBLE_EQ(resolved({}, [](AppearanceSettings& s) { s.increaseContrast = true; }).stroke(0.1, false), 0.45);
    EXPECT_TRUE(resolved().strokeStyle().dash.empty());
    const auto dashed = resolved([](Theme& t) { t.borderStyle = ThemeBorderStyle::dashed; }).strokeStyle();
    EXPECT_EQ(dashed.width, 1);
    EXPECT_EQ(dashed.dash, (std::vector<double>{4, 3}));
}

// Angles turn clockwise from straight up in a unit square whose y grows downward, so 180 runs from
// top to bottom and 90 from left to right. The ends lie on a circle of radius 0.5, not in the
// corners: at 45 degrees each coordinate is 0.5 plus or minus 0.353553.
TEST(AppThemeTest, GradientPointsRunAlongTheAngle)
{
    using P = AppTheme::Point;
    EXPECT_EQ(AppTheme::gradientPoints(180), (std::pair{P{0.5, 0}, P{0.5, 1}}));
    EXPECT_EQ(AppTheme::gradientPoints(90), (std::pair{P{0, 0.5}, P{1, 0.5}}));
    EXPECT_EQ(AppTheme::gradientPoints(45), (std::pair{P{0.146447, 0.853553}, P{0.853553, 0.146447}}));
}

TEST(AppThemeTest, FontScalesByTextSizeToTheHalfPointAndBolderTextRaisesTheWeight)
{
    struct Case {
        double textSize;
        double points;
    };
    // Each size is 13 times the text size, taken to the nearest half point: 14.95 gives 15, 11.05
    // gives 11 and 14.3 gives 14.5. 16.25 lies midway between two half points and goes up to 16.5.
    for (const Case& c : {Case{1.0, 13}, Case{1.15, 15}, Case{0.85, 11}, Case{1.1, 14.5}, Case{1.25, 16.5}}) {
        const AppTheme theme = resolved({}, [&](AppearanceSettings& s) { s.textSize = c.textSize; });
        EXPECT_EQ(theme.font(13), (AppTheme::Font{c.points, FontWeight::regular, FontDesign::standard})) << c.textSize;
    }
    const AppTheme bold = resolved({}, [](AppearanceSettings& s) { s.boldText = true; });
    // Bolder text raises regular, semibold and heavy by one weight each, but thin goes straight to
    // regular, so that a light face gains enough to be seen.
    EXPECT_EQ(bold.font(13).weight, FontWeight::medium);
    EXPECT_EQ(bold.font(13, FontWeight::semibold).weight, FontWeight::bold);
    EXPECT_EQ(bold.font(13, FontWeight::heavy).weight, FontWeight::black);
    EXPECT_EQ(bold.font(13, FontWeight::thin).weight, FontWeight::regular);
    EXPECT_EQ(resolved([](Theme& t) { t.font = ThemeFontChoice::serif; }).font(13).design, FontDesign::serif);
}

TEST(AppThemeTest, HeadingWeightStepsAndClamps)
{
    struct Case {
        ThemeHeadingWeight look;
        FontWeight in;
        FontWeight out;
    };
    // The theme's look shifts the weight asked for: none for semibold, two down for regular, one
    // up for bold and two up for heavy. So bold under the regular look becomes medium. The last
    // two cases would step past the ends of the scale and stop at ultraLight and black.
    const Case cases[] = {
        {ThemeHeadingWeight::semibold, FontWeight::semibold, FontWeight::semibold},
        {ThemeHeadingWeight::regular, FontWeight::semibold, FontWeight::regular},
        {ThemeHeadingWeight::bold, FontWeight::semibold, FontWeight::bold},
        {ThemeHeadingWeight::heavy, FontWeight::semibold, FontWeight::heavy},
        {ThemeHeadingWeight::regular, FontWeight::bold, FontWeight::medium},
        {ThemeHeadingWeight::heavy, FontWeight::bold, FontWeight::black},
        {ThemeHeadingWeight::regular, FontWeight::thin, FontWeight::ultraLight},
        {ThemeHeadingWeight::heavy, FontWeight::heavy, FontWeight::black},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolved([&](Theme& t) { t.headingWeight = c.look; }).headingWeight(c.in), c.out);
}

TEST(AppThemeTest, TrackingAndLineSpacingScaleWithTextSize)
{
    // Tracking is a share of the font size: minus 1% of 13 is -0.13 for tight, and 3% is 0.39 for
    // wide.
    EXPECT_NEAR(resolved([](Theme& t) { t.tracking = ThemeTracking::tight; }).tracking(13), -0.13, 1e-12);
    EXPECT_NEAR(resolved([](Theme& t) { t.tracking = ThemeTracking::wide; }).tracking(13), 0.39, 1e-12);
    const auto spacing = [](ThemeLineSpacing look, double size) {
        return resolved([&](Theme& t) { t.lineSpacing = look; }, [&](AppearanceSettings& s) { s.textSize = size; })
            .lineSpacing();
    };
    // Line spacing is a number of points multiplied by the text size, -1 for compact and 3 for
    // relaxed. At 1.2 these become -1.2 and 3.6, so the negative value grows in size as well.
    EXPECT_DOUBLE_EQ(spacing(ThemeLineSpacing::compact, 1.0), -1.0);
    EXPECT_DOUBLE_EQ(spacing(ThemeLineSpacing::relaxed, 1.2), 3.6);
    EXPECT_DOUBLE_EQ(spacing(ThemeLineSpacing::compact, 1.2), -1.2);
}

TEST(AppThemeTest, ReduceMotionRemovesAnimationsAndLifts)
{
    // The theme asks for lifts here, so the false below comes from the user's setting, which wins
    // over the theme. The same theme without that setting does lift.
    const AppTheme still =
        resolved([](Theme& t) { t.lift = true; }, [](AppearanceSettings& s) { s.reduceMotion = true; });
    EXPECT_EQ(still.motion(0.15), 0);
    EXPECT_FALSE(still.lifts());
    EXPECT_TRUE(resolved([](Theme& t) { t.lift = true; }).lifts());
    // This one is static and sees no settings, so reduced motion cannot shorten it. Callers get
    // the full duration.
    EXPECT_DOUBLE_EQ(AppTheme::duration(ThemeSpeed::slow), 1.6);
}

TEST(AppThemeTest, PaneOpacityAndGlassNeedAWallpaper)
{
    // Both themes ask for the same translucency and glass, and only the second has a backdrop.
    // Without one the pane is fully opaque and the glass is off, whatever the theme's fields say.
    const AppTheme plain = resolved([](Theme& t) {
        t.panelOpacity = 0.6;
        t.glass = true;
    });
    EXPECT_EQ(plain.paneOpacity(), 1);
    EXPECT_FALSE(plain.glass());
    const AppTheme papered = resolved([](Theme& t) {
        t.panelOpacity = 0.6;
        t.glass = true;
        t.backdrop = ThemeBackdrop::aurora;
    });
    EXPECT_EQ(papered.paneOpacity(), 0.6);
    EXPECT_TRUE(papered.glass());
}

// With no gradient shift, the button and accent end on their own colours and the wallpaper blend
// fades into the background. The next test shows the shifted case, where that blend ends on the
// accent's end colour instead.
TEST(AppThemeTest, AnUnshiftedThemeEndsItsGradientsOnItsOwnColours)
{
    const AppTheme theme = resolved();
    const AppTheme::Colors& c = theme.colorSet(ThemeScheme::light, false);
    EXPECT_FALSE(c.shifted);
    EXPECT_TRUE(sameColor(c.buttonEnd, c.button));
    EXPECT_TRUE(sameColor(c.accentEnd, c.accent));
    EXPECT_DOUBLE_EQ(c.headerWash.back().color.alpha, 0.03);
    EXPECT_EQ(c.buttonBlend.size(), 13u);
    EXPECT_EQ(c.wallpaperLoop.size(), 25u);
    EXPECT_TRUE(sameColor(c.wallpaperBlend.back().color, c.background));
    const auto name = resolved([](Theme& t) { t.names = ThemeNames::gradient; }).nameStyle(c);
    // The style is optional, so the test stops here if it is absent rather than read stops that do
    // not exist.
    ASSERT_TRUE(name);
    EXPECT_TRUE(sameColor(name->stops.back().color, c.accent));
}

TEST(AppThemeTest, AShiftedThemeTakesItsEndsFromTheGradientRule)
{
    const AppTheme theme = resolved([](Theme& t) { t.gradientShift = 15; });
    const AppTheme::Colors& c = theme.colorSet(ThemeScheme::dark, false);
    // The expected ends come from the gradient rule itself, given the same palette, shift and
    // scheme. This checks that the set passes them on unchanged, not which colours the rule picks.
    const auto [button, accent] = Theme::gradientEnds(theme.theme.dark, 15, ThemeScheme::dark);
    EXPECT_TRUE(c.shifted);
    EXPECT_TRUE(sameColor(c.buttonEnd, ThemeColor::components(button)));
    EXPECT_TRUE(sameColor(c.accentEnd, ThemeColor::components(accent)));
    EXPECT_DOUBLE_EQ(c.headerWash.back().color.alpha, 0.12);
    EXPECT_TRUE(sameColor(c.wallpaperBlend.back().color, c.accentEnd));
}

TEST(AppThemeTest, ElevatedIsTheSurfaceInLightAndMixedTowardTextInDark)
{
    const AppTheme theme = resolved();
    EXPECT_TRUE(sameColor(theme.colorSet(ThemeScheme::light, false).elevated, theme.colorSet(ThemeScheme::light, false).surface));
    const auto& p = theme.theme.dark;
    // In dark the raised surface is the surface with 8% of the text colour mixed in. In light the
    // two are the same colour.
    EXPECT_TRUE(sameColor(theme.colorSet(ThemeScheme::dark, false).elevated, ThemeColor::components(ThemeColor::mix(p.surface, p.text, 0.08))));
}

// Placeholders and the quietest captions must still be read: 4.5:1 on every ground, raised surface
// and field fill of every built-in theme, light and dark, standard and increased contrast.
TEST(AppThemeTest, FaintTextReadsOnEveryGroundAndFieldFill)
{
    // The colour helpers take hex text with channels up to 255, while the sets hold fractions of
    // 1. Alpha is left out, so the colours are measured as opaque.
    const auto hexOf = [](const AppTheme::Color& color) {
        return ThemeColor::hex(ThemeRGB{color.red * 255, color.green * 255, color.blue * 255});
    };
    int measured = 0;
    for (const Theme& theme : Theme::presets()) {
        const AppTheme app(theme, AppearanceSettings());
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            for (const bool increased : {false, true}) {
                const AppTheme::Colors& colors = app.colors(scheme, increased);
                const std::string faint = hexOf(colors.faintText);
                for (const AppTheme::Color& ground :
                     {colors.background, colors.list, colors.surface, colors.elevated}) {
                    // A fill is imitated by mixing that share of the text colour into the ground:
                    // 0 is the bare ground, and 0.13 is the strongest tint measured.
                    for (const double fill : {0.0, 0.05, 0.13}) {
                        const std::string under = ThemeColor::mixRGB(hexOf(ground), hexOf(colors.text), fill);
                        EXPECT_GE(ThemeColor::contrast(faint, under), 4.5)
                            << theme.id << (scheme == ThemeScheme::dark ? " dark" : " light")
                            << (increased ? " increased" : "") << ": " << faint << " on " << under;
                        ++measured;
                    }
                }
            }
        }
    }
    // One theme gives 2 schemes times 2 contrasts times 4 grounds times 3 fills, which is 48
    // measurements. Needing more proves that at least two themes were visited, and an empty preset
    // list cannot pass.
    EXPECT_GT(measured, 48);
}

TEST(AppThemeTest, ColourSetsFollowSchemeAndContrast)
{
    const AppTheme theme = resolved({}, [](AppearanceSettings& s) { s.increaseContrast = true; });
    // Addresses are compared, not colours, to show which stored set is returned. Either the user's
    // setting or the argument is enough to select the increased one.
    EXPECT_EQ(&theme.colors(ThemeScheme::light, false), &theme.colorSet(ThemeScheme::light, true));
    const AppTheme standard = resolved();
    EXPECT_EQ(&standard.colors(ThemeScheme::dark, true), &standard.colorSet(ThemeScheme::dark, true));
    EXPECT_EQ(&standard.colors(ThemeScheme::dark, false), &standard.colorSet(ThemeScheme::dark, false));
    // A copy shares the sets, which keep the palettes given at the start.
    AppTheme copy = standard;
    // The edit changes the copy's theme but not its colours, because no set is rebuilt. A new
    // accent therefore needs a new AppTheme.
    copy.theme.dark.accent = "#ff0000";
    EXPECT_EQ(&copy.colorSet(ThemeScheme::dark, true), &standard.colorSet(ThemeScheme::dark, true));
    EXPECT_EQ(copy.colorSet(ThemeScheme::dark, false), AppTheme::Colors(standard.theme.dark, 0, ThemeScheme::dark));
    EXPECT_EQ(standard.colorSet(ThemeScheme::light, true),
              AppTheme::Colors(standard.theme.palette(ThemeScheme::light, true), 0, ThemeScheme::light));
}

TEST(AppThemeTest, ColoursThatExistOnlyWhenChosen)
{
    const AppTheme plain = resolved();
    EXPECT_TRUE(plain.colorSet(ThemeScheme::light, false).chosen.empty());
    // The extra colours are all filled in even when the theme chose none, so only the chosen set
    // tells a picked colour from a derived one.
    EXPECT_EQ(plain.colorSet(ThemeScheme::light, false).extra.size(), 12u);
    EXPECT_FALSE(plain.headingColor(ThemeScheme::light, false));
    EXPECT_FALSE(plain.dividerColor(ThemeScheme::light, false));
    EXPECT_DOUBLE_EQ(plain.accentTint(ThemeScheme::light, false).alpha, 0.14);
    EXPECT_TRUE(plain.drawsNativeField(ThemeScheme::light, false));

    // The last two hex digits are alpha: 80 is 128, hence 128/255. The border is set on the light
    // palette alone, so light stops using the native field while dark keeps it.
    const AppTheme bordered = resolved([](Theme& t) { t.light.setExtra(ThemeExtraColorKey::border, "#11223380"); });
    const auto divider = bordered.dividerColor(ThemeScheme::light, false);
    ASSERT_TRUE(divider);
    EXPECT_NEAR(divider->alpha, 128.0 / 255, 1e-9);
    EXPECT_FALSE(bordered.drawsNativeField(ThemeScheme::light, false));
    EXPECT_TRUE(bordered.drawsNativeField(ThemeScheme::dark, false));
}

TEST(AppThemeTest, ButtonHelpersUseOnlyChosenColours)
{
    const AppTheme plain = resolved();
    EXPECT_TRUE(sameColor(AppTheme::outlineButtonColor(plain.colorSet(ThemeScheme::light, false), true), plain.colorSet(ThemeScheme::light, false).accent));
    // With both flags the fill is 0.14, with only the last it is 0.09, and with neither it is
    // 0.05.
    EXPECT_DOUBLE_EQ(AppTheme::secondaryButtonFill(plain.colorSet(ThemeScheme::light, false), ThemeScheme::light, true, true).alpha, 0.14);
    EXPECT_DOUBLE_EQ(AppTheme::secondaryButtonFill(plain.colorSet(ThemeScheme::light, false), ThemeScheme::light, false, true).alpha, 0.09);
    EXPECT_DOUBLE_EQ(AppTheme::secondaryButtonFill(plain.colorSet(ThemeScheme::light, false), ThemeScheme::light, false, false).alpha, 0.05);
    // A chosen hover colour shows only when the flag is true. With false the outline keeps the
    // plain accent.
    const AppTheme chosen = resolved([](Theme& t) { t.light.setExtra(ThemeExtraColorKey::accentHover, "#ff0000"); });
    EXPECT_TRUE(sameColor(AppTheme::outlineButtonColor(chosen.colorSet(ThemeScheme::light, false), true), AppTheme::Color{1, 0, 0, 1}));
    EXPECT_TRUE(sameColor(AppTheme::outlineButtonColor(chosen.colorSet(ThemeScheme::light, false), false), chosen.colorSet(ThemeScheme::light, false).accent));
}

TEST(AppThemeTest, StandardIsTheDefaultThemeWithDefaultSettings)
{
    // Checks the shared instance field by field, so a changed default in either the theme or the
    // settings shows up here.
    const AppTheme& standard = AppTheme::standard();
    EXPECT_EQ(standard.theme.id, Theme::defaultID);
    EXPECT_EQ(standard.textSize, 1.0);
    EXPECT_FALSE(standard.boldText || standard.increaseContrast || standard.reduceMotion || standard.underlineLinks);
}

}  // namespace
}  // namespace tarnel
