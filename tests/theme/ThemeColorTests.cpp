/*
 * Pins the colour arithmetic of ThemeColor with hand-checkable values: parsing, mixing, contrast,
 * gradients and the main colour of a picture. Colours travel as hex strings and are turned into
 * channels or OKLCH for the calculation, so many expectations depend on how the result is rounded
 * back. Unreadable input has a fixed answer for each function, and those answers differ, so they
 * are tested one by one.
 */
#include "core/theme/ThemeColor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// A list because pushContrast takes several backgrounds at once.
const std::vector<std::string> onWhite{"#ffffff"};

TEST(ThemeColorTest, ParsesShortAndLongFormsAndRefusesEverythingElse)
{
    EXPECT_EQ(ThemeColor::normalize("  #ABC \n"), "#aabbcc");
    EXPECT_EQ(ThemeColor::normalize("#1E6167"), "#1e6167");
    EXPECT_EQ(ThemeColor::normalize("\u00a0#1E6167\u2028"), "#1e6167");
    EXPECT_EQ(ThemeColor::normalizeAlpha("\u3000#1E616780 "), "#1e616780");
    // Four and eight digits are refused here because they carry alpha; parseAlpha takes the
    // eight-digit form but not the four-digit one.
    for (const char* bad : {"#12345", "123456", "#12345g", "#", "", "red", "#fff8", "#ffffff80"}) {
        EXPECT_FALSE(ThemeColor::parse(bad)) << bad;
    }
    const auto translucent = ThemeColor::parseAlpha("#ffffff80");
    ASSERT_TRUE(translucent);
    EXPECT_EQ(translucent->color, (ThemeRGB{255, 255, 255}));
    EXPECT_DOUBLE_EQ(translucent->alpha, 128.0 / 255.0);
}

TEST(ThemeColorTest, NormalizesAlphaAndDropsAnOpaqueOne)
{
    EXPECT_EQ(ThemeColor::normalizeAlpha("#FFFFFFFF"), "#ffffff");
    EXPECT_EQ(ThemeColor::normalizeAlpha("#ffffff80"), "#ffffff80");
    EXPECT_FALSE(ThemeColor::normalizeAlpha("#fff8"));
    EXPECT_FALSE(ThemeColor::parseAlpha("#fff8"));
}

TEST(ThemeColorTest, WithAlphaClampsAndCountsUnreadableAsBlack)
{
    EXPECT_EQ(ThemeColor::withAlpha("nonsense", 0.5), "#00000080");
    // An alpha of ff is written out here, whereas normalizeAlpha drops it.
    EXPECT_EQ(ThemeColor::withAlpha("#fff", 2), "#ffffffff");
    EXPECT_EQ(ThemeColor::withAlpha("#fff", -1), "#ffffff00");
}

TEST(ThemeColorTest, HexClampsAndRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(ThemeColor::hex(ThemeRGB{300, -5, 127.5}), "#ff0080");
}

TEST(ThemeColorTest, MixesPerChannelOrInOklchTheShortWayRound)
{
    EXPECT_EQ(ThemeColor::mixRGB("#000000", "#ffffff", 0.5), "#808080");
    // Half the OKLCH lightness is a darker grey than half the channel value: 0x63 is 99, against
    // 128 above.
    EXPECT_EQ(ThemeColor::mix("#000000", "#ffffff", 0.5), "#636363");
    // Red has a hue near 29° and blue near 264°. The short way runs back through 0 and meets at a
    // purple near 327°; the long way would pass through green.
    EXPECT_EQ(ThemeColor::mix("#ff0000", "#0000ff", 0.5), "#b200b8");
}

TEST(ThemeColorTest, OklchRoundTripsSRGBColours)
{
    for (const char* color : {"#155b60", "#ff0000", "#ffffff", "#000000", "#7755f8", "#c7cf00"}) {
        const OKLCH lch = ThemeColor::oklchOf(color);
        EXPECT_EQ(ThemeColor::hex(lch.l, lch.c, lch.h), color);
    }
    const OKLCH white = ThemeColor::oklchOf("#ffffff");
    EXPECT_NEAR(white.l, 1.0, 1e-6);
    // White has no real hue, and rounding leftovers in its chroma would give a random angle, so
    // exactly 0 is expected.
    EXPECT_EQ(white.h, 0);
    // Out of gamut: the chroma gives way, lightness and hue stay.
    EXPECT_EQ(ThemeColor::hex(0.5, 2.0, 0).size(), 7u);
    // Unreadable text counts as mid grey here, not as black as in withAlpha.
    EXPECT_EQ(ThemeColor::oklchOf("not a colour"), ThemeColor::oklch(ThemeRGB{128, 128, 128}));
}

TEST(ThemeColorTest, ReadableTextPrefersWhiteOnceItReachesTheMinimum)
{
    EXPECT_EQ(ThemeColor::readable("#777777"), "#000000");
    // White reaches about 4.54 on this grey and black about 4.62, so white wins by preference and
    // not by the higher ratio.
    EXPECT_EQ(ThemeColor::readable("#767676"), "#ffffff");
    EXPECT_NEAR(ThemeColor::contrast("#ffffff", "#777777"), 4.48, 0.005);
}

TEST(ThemeColorTest, ContrastComposesTranslucentForegroundsWithoutRounding)
{
    const double composed = ThemeColor::contrast("#00000080", "#ffffff");
    // Alpha 0x80 is 128/255, so the black lies over white as the grey 255 × 127/255 = 127, unrounded.
    const double grey = 255 * (1 - 128.0 / 255);
    const double expected = (1.0 + 0.05) / (ThemeColor::luminance(ThemeRGB{grey, grey, grey}) + 0.05);
    EXPECT_DOUBLE_EQ(composed, expected);
    EXPECT_NEAR(composed, 4.0, 0.05);
    EXPECT_EQ(ThemeColor::contrast("bad", "#ffffff"), 1);
    // With no background to compare, the answer is the highest possible ratio, so an empty list
    // never fails a minimum.
    EXPECT_EQ(ThemeColor::worstContrast("#000000", {}), 21);
    EXPECT_DOUBLE_EQ(ThemeColor::contrast("#000000", "#ffffff"), 21);
}

TEST(ThemeColorTest, PushContrastStepsLightnessUntilTheMinimum)
{
    // The first step that reaches 4.5 is taken, not the closest colour: #767676 would already
    // pass.
    EXPECT_EQ(ThemeColor::pushContrast("#777777", onWhite, 4.5, true), "#717171");
    // No colour can reach 30, so the steps end at black.
    EXPECT_EQ(ThemeColor::pushContrast("#777777", onWhite, 30, true), "#000000");
    EXPECT_EQ(ThemeColor::pushContrast("#111111", onWhite, 4.5, true), "#111111");
    // A colour that already passes comes back as it was typed, capitals included.
    EXPECT_EQ(ThemeColor::pushContrast("#ABCDEF", std::vector<std::string>{"#000000"}, 4.5, false), "#ABCDEF");
}

TEST(ThemeColorTest, GradientHasOneStopPerStepWithoutRepeatedJoints)
{
    const auto two = ThemeColor::oklchGradient({{"#ff0000", 1}, {"#0000ff", 0}});
    // Twelve steps make 13 stops. With three colours the middle one is shared, so 2 × 12 + 1 = 25.
    ASSERT_EQ(two.size(), 13u);
    for (std::size_t i = 0; i < two.size(); ++i) EXPECT_DOUBLE_EQ(two[i].location, static_cast<double>(i) / 12);
    EXPECT_EQ(two.front().color, "#ff0000");
    EXPECT_EQ(two.back().color, "#0000ff");
    EXPECT_DOUBLE_EQ(two[6].opacity, 0.5);
    EXPECT_EQ(ThemeColor::oklchGradient({{"#ff0000", 1}, {"#00ff00", 1}, {"#0000ff", 1}}).size(), 25u);
    // Zero steps behave like one, which leaves just the two ends.
    EXPECT_EQ(ThemeColor::oklchGradient({{"#ff0000", 1}, {"#0000ff", 1}}, 0).size(), 2u);
    EXPECT_EQ(ThemeColor::oklchGradient({{"#ff0000", 1}, {"#0000ff", 1}}, 1).size(), 2u);
    const auto one = ThemeColor::oklchGradient({{"#FFF", 0.5}});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.front(), (ThemeColor::GradientStop{"#FFF", 0.5, 0}));
    EXPECT_TRUE(ThemeColor::oklchGradient({}).empty());
}

TEST(ThemeColorTest, DominantColourIsTheLargestBucketOfColouredPixels)
{
    const std::vector<std::uint8_t> red{255, 0, 0, 255};
    const std::vector<std::uint8_t> blue{0, 0, 255, 255};
    // Joins pixels of any length, so a test can also end on an incomplete one.
    const auto pixels = [](std::initializer_list<std::vector<std::uint8_t>> list) {
        std::vector<std::uint8_t> bytes;
        for (const auto& pixel : list) bytes.insert(bytes.end(), pixel.begin(), pixel.end());
        return bytes;
    };
    EXPECT_EQ(ThemeColor::dominant(pixels({red, red, blue})), "#ff0000");
    // One pixel each is a tie, and here it goes to blue although red comes first.
    EXPECT_EQ(ThemeColor::dominant(pixels({red, blue})), "#0000ff");
    // With only greys the plain average is used: (10 + 20) / 2 = 15 and (10 + 21) / 2 = 15.5,
    // rounded to 16. Alpha 200 doesn't weaken the second pixel.
    EXPECT_EQ(ThemeColor::dominant(pixels({{10, 10, 10, 255}, {20, 20, 21, 200}})), "#0f0f10");
    // Alpha 0 and 127 are both too transparent to count, so no pixel is left.
    EXPECT_FALSE(ThemeColor::dominant(pixels({{255, 0, 0, 0}, {0, 255, 0, 127}})));
    EXPECT_FALSE(ThemeColor::dominant(std::vector<std::uint8_t>{255, 0, 0}));
    // A trailing partial pixel is ignored.
    EXPECT_EQ(ThemeColor::dominant(pixels({red, {0, 0, 255}})), "#ff0000");
}

TEST(ThemeColorTest, ComponentsFallBackToBlack)
{
    const auto c = ThemeColor::components("#ff8000");
    EXPECT_DOUBLE_EQ(c.red, 1);
    EXPECT_DOUBLE_EQ(c.green, 128.0 / 255);
    EXPECT_DOUBLE_EQ(ThemeColor::components("bad").red, 0);
    const auto a = ThemeColor::componentsWithAlpha("#ffffff80");
    EXPECT_DOUBLE_EQ(a.alpha, 128.0 / 255);
    EXPECT_DOUBLE_EQ(ThemeColor::componentsWithAlpha("bad").alpha, 1);
}

}  // namespace
}  // namespace tarnel
