/*
 * Draws backdrop frames into a recording canvas instead of onto a screen and compares the captured
 * geometry with fixed numbers. The frame helper makes a fresh canvas, lets MovingBackdrop::draw
 * fill it and returns it by value, so two frames share no recorded calls. Other tests go without
 * the canvas and check the numbers behind the motion: seeds, grain, clock and accent. Time is
 * passed in as a plain number, so nothing here reads the real clock.
 */
#include "core/theme/BackdropCanvas.h"
#include "core/theme/LivingAccent.h"
#include "core/theme/MovingBackdrop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarnel {
namespace {

// Keeps every call so a frame's geometry can be read back.
struct RecordingCanvas final : BackdropCanvas {
    struct Glow {
        Point centre;
        double radius;
        double opacity;
    };
    struct Circle {
        Point centre;
        double radius;
        Color color;
    };
    std::vector<Glow> glows;
    std::vector<Circle> circles;
    std::vector<std::vector<Point>> polygons;
    int lines = 0;

    // The colour is dropped here and in polygon, so a test can check where a glow lies but not its
    // tint. circle keeps its colour because the star test reads the alpha.
    void glow(Point centre, double radius, Color, double opacity) override
    {
        glows.push_back({centre, radius, opacity});
    }
    void circle(Point centre, double radius, Color color) override { circles.push_back({centre, radius, color}); }
    void polygon(const std::vector<Point>& points, Color) override { polygons.push_back(points); }
    void line(Point, Point, double, Color) override { ++lines; }
};

// Stays on the light palette even when frame is called with dark set, so a dark and a light frame
// differ by the flag alone.
const AppTheme::Colors& colors() { return AppTheme::standard().colorSet(ThemeScheme::light, false); }

RecordingCanvas frame(ThemeBackdrop kind, double time, double w, double h, bool dark)
{
    RecordingCanvas canvas;
    MovingBackdrop::draw(kind, time, w, h, colors(), dark, canvas);
    return canvas;
}

TEST(MovingBackdropTest, SeedTableStartsAndEndsWithTheKnownValues)
{
    const auto& seeds = MovingBackdrop::seeds();
    // The tolerance is half a unit in the sixth decimal, so the seeds must match to the digits
    // written here.
    EXPECT_NEAR(seeds[0].x, 0.175460, 5e-7);
    EXPECT_NEAR(seeds[0].y, 0.666023, 5e-7);
    EXPECT_NEAR(seeds[0].z, 0.702218, 5e-7);
    EXPECT_NEAR(seeds[1].x, 0.735990, 5e-7);
    EXPECT_NEAR(seeds[1].y, 0.216723, 5e-7);
    EXPECT_NEAR(seeds[1].z, 0.393922, 5e-7);
    EXPECT_NEAR(seeds[89].x, 0.549156, 5e-7);
    EXPECT_NEAR(seeds[89].y, 0.782726, 5e-7);
    EXPECT_NEAR(seeds[89].z, 0.986684, 5e-7);
}

TEST(MovingBackdropTest, GrainNoiseStartsWithTheKnownGreys)
{
    const auto& noise = Grain::noise();
    EXPECT_EQ(noise[0], 99);
    EXPECT_EQ(noise[1], 122);
    EXPECT_EQ(noise[2], 160);
    EXPECT_EQ(noise[3], 126);
    EXPECT_EQ(Grain::opacity(true), 0.07);
    EXPECT_EQ(Grain::opacity(false), 0.05);
}

TEST(MovingBackdropTest, StillBackdropsDrawTheirFirstFrame)
{
    EXPECT_EQ(MovingBackdrop::clock(123456.0, 1.0, true), 0);
    // Dividing by the speed alone would give 62510. The expected 10 fits dropping whole spans of
    // 100000 seconds first, which leaves 16, and 16 / 1.6 = 10.
    EXPECT_DOUBLE_EQ(MovingBackdrop::clock(100016.0, 1.6, false), 10);
    const auto aurora = frame(ThemeBackdrop::aurora, 0, 400, 200, true);
    ASSERT_EQ(aurora.glows.size(), 3u);
    EXPECT_NEAR(aurora.glows[0].centre.x, 0.2 * 400, 1e-9);
    EXPECT_NEAR(aurora.glows[0].centre.y, 0.42 * 200, 1e-9);
    // Centres scale with width and height, but the radius follows the width alone: 200 here, not
    // 100.
    EXPECT_NEAR(aurora.glows[0].radius, 0.5 * 400, 1e-9);
    EXPECT_NEAR(aurora.glows[1].centre.x / 400, 0.92948, 5e-6);
    EXPECT_NEAR(aurora.glows[1].centre.y / 200, 0.18692, 5e-6);
    EXPECT_NEAR(aurora.glows[1].radius / 400, 0.52400, 5e-6);
    EXPECT_EQ(aurora.glows[0].opacity, 0.5);
}

TEST(MovingBackdropTest, StarsTwinkleFromTheirSeeds)
{
    EXPECT_NEAR(frame(ThemeBackdrop::stars, 0, 300, 300, true).circles[0].color.alpha, 0.55, 1e-9);
    EXPECT_NEAR(frame(ThemeBackdrop::stars, 0, 300, 300, false).circles[0].color.alpha, 0.325, 1e-9);
    EXPECT_EQ(frame(ThemeBackdrop::stars, 0, 300, 300, false).circles.size(), 90u);
}

TEST(MovingBackdropTest, KindsUseTheirShareOfSeeds)
{
    EXPECT_EQ(frame(ThemeBackdrop::snow, 3, 300, 300, true).circles.size(), 80u);
    EXPECT_EQ(frame(ThemeBackdrop::fireflies, 3, 300, 300, true).circles.size(), 28u);
    EXPECT_EQ(frame(ThemeBackdrop::rain, 3, 300, 300, true).lines, 90);
    const auto none = frame(ThemeBackdrop::none, 3, 300, 300, true);
    EXPECT_TRUE(none.glows.empty() && none.circles.empty() && none.polygons.empty() && none.lines == 0);
}

TEST(MovingBackdropTest, WavePointsStopAtTheLastMultipleOfEightWithinTheEdge)
{
    const auto narrow = frame(ThemeBackdrop::waves, 0, 296, 100, false);
    ASSERT_EQ(narrow.polygons.size(), 3u);
    const auto& points = narrow.polygons[0];
    // The last point is the bottom corner that closes the shape, so the curve itself ends at
    // size() - 2. Points run to the width plus 8: 296 gives 304, while 300 gives 308, whose last
    // multiple of eight is again 304.
    EXPECT_EQ(points[points.size() - 2].x, 304);
    // Copies the polygon, because the canvas it belongs to is gone at the end of this statement; a
    // reference would dangle.
    const auto wide = frame(ThemeBackdrop::waves, 0, 300, 100, false).polygons[0];
    EXPECT_EQ(wide[wide.size() - 2].x, 304);
    EXPECT_EQ(wide.back().x, 308);
    EXPECT_EQ(wide.back().y, 100);
    // With a width of 0, a division by the width would turn the heights into NaN or infinity.
    const auto empty = frame(ThemeBackdrop::waves, 2, 0, 100, false);
    for (const auto& point : empty.polygons[0]) EXPECT_TRUE(std::isfinite(point.y));
}

TEST(MovingBackdropTest, SpeedSlowsTheClock)
{
    const double seconds = 800000000.0;
    EXPECT_DOUBLE_EQ(MovingBackdrop::clock(seconds, 1.6, false) * 1.6, MovingBackdrop::clock(seconds, 1.0, false));
}

TEST(LivingAccentTest, BreathesAndTurnsOrStandsStillUnderReduceMotion)
{
    const auto still = LivingAccent::breathe(123.4, true);
    // The still values lie midway between rest and full: (0.2 + 0.6) / 2 = 0.4 and (3 + 10) / 2 =
    // 6.5.
    EXPECT_DOUBLE_EQ(still.opacity, 0.4);
    EXPECT_DOUBLE_EQ(still.radius, 6.5);
    const auto rest = LivingAccent::breathe(0, false);
    EXPECT_DOUBLE_EQ(rest.opacity, 0.2);
    EXPECT_DOUBLE_EQ(rest.radius, 3);
    const auto full = LivingAccent::breathe(1.6, false);
    EXPECT_NEAR(full.opacity, 0.6, 1e-12);
    EXPECT_NEAR(full.radius, 10, 1e-12);
    EXPECT_NEAR(LivingAccent::hueTurn(6, false), 90, 1e-9);
    EXPECT_EQ(LivingAccent::hueTurn(6, true), 0);
}

}  // namespace
}  // namespace tarnel
