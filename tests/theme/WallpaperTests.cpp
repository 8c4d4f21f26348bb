/*
 * Checks the numbers behind animated wallpapers, patterns and resized pictures without drawing
 * anything. wallpaperTheme() turns the default theme into a gradient one, and Wallpaper::gradient
 * then combines its shape, motion and angle with a time and an area. Patterns and picture sizes
 * are tested from plain widths and heights.
 */
#include "core/theme/ThemePictureSizes.h"
#include "core/theme/Wallpaper.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

Theme wallpaperTheme(ThemeGradientShape shape, ThemeWallpaperMotion motion, double angle = 180)
{
    Theme theme = Theme::defaultTheme();
    theme.wallpaper = ThemeWallpaper::gradient;
    theme.wallpaperGradient = shape;
    theme.wallpaperMotion = motion;
    theme.gradientAngle = angle;
    return theme;
}

TEST(WallpaperTest, MotionsFollowTheirPeriods)
{
    EXPECT_NEAR(Wallpaper::motion(ThemeWallpaperMotion::drift, 9).sway, 1, 1e-12);
    // Breathing peaks at 12 and is back at scale 1 by 24. Turning reaches 180 degrees at 45, and
    // at 90 it reads 0 again, not 360.
    EXPECT_NEAR(Wallpaper::motion(ThemeWallpaperMotion::breathe, 12).scale, 1.15, 1e-12);
    EXPECT_NEAR(Wallpaper::motion(ThemeWallpaperMotion::breathe, 24).scale, 1, 1e-12);
    EXPECT_NEAR(Wallpaper::motion(ThemeWallpaperMotion::turn, 45).turn, 180, 1e-9);
    EXPECT_NEAR(Wallpaper::motion(ThemeWallpaperMotion::turn, 90).turn, 0, 1e-9);
}

TEST(WallpaperTest, DriftMovesEveryGradientShape)
{
    // Time 9 is where the drift's sway is 1, so the positions below show its full offset.
    const auto linear =
        Wallpaper::gradient(wallpaperTheme(ThemeGradientShape::linear, ThemeWallpaperMotion::drift), 9, 800, 500);
    EXPECT_NEAR(linear.start.x, 0.8, 1e-9);
    EXPECT_NEAR(linear.start.y, 0.3, 1e-9);
    const auto radial =
        Wallpaper::gradient(wallpaperTheme(ThemeGradientShape::radial, ThemeWallpaperMotion::drift), 9, 800, 500);
    EXPECT_NEAR(radial.centre.x, 0.7, 1e-9);
    EXPECT_NEAR(radial.centre.y, 0.35, 1e-9);
    // The centre is a fraction of the area, but the radius is in the area's own units.
    EXPECT_EQ(radial.radius, 600);
    const auto conic =
        Wallpaper::gradient(wallpaperTheme(ThemeGradientShape::conic, ThemeWallpaperMotion::drift), 9, 800, 500);
    EXPECT_NEAR(conic.centre.x, 0.7, 1e-9);
    // Drift moves a conic centre sideways only.
    EXPECT_EQ(conic.centre.y, 0.5);
    EXPECT_EQ(
        Wallpaper::gradient(wallpaperTheme(ThemeGradientShape::conic, ThemeWallpaperMotion::none), 9, 10, 10).angle,
        90);
}

TEST(WallpaperTest, PatternsStopInsideTheArea)
{
    const auto dots = Wallpaper::pattern(ThemePattern::dots, 40, 20);
    // Dots start at 9 and repeat after 18. The next column would be at 45 and the next row at 27,
    // both outside 40 by 20.
    EXPECT_EQ(dots.dots, (std::vector<AppTheme::Point>{{9, 9}, {27, 9}}));
    const auto grid = Wallpaper::pattern(ThemePattern::grid, 48, 48);
    // Two lines fit each way; one at 48 would lie on the far edge. The same rule leaves an area 9
    // wide without dots.
    ASSERT_EQ(grid.segments.size(), 4u);
    EXPECT_EQ(grid.segments[1].first.x, 24);
    EXPECT_EQ(grid.segments[3].first.y, 24);
    EXPECT_TRUE(Wallpaper::pattern(ThemePattern::dots, 9, 40).dots.empty());
    EXPECT_TRUE(Wallpaper::pattern(ThemePattern::crosses, 12, 40).segments.empty());
}

TEST(WallpaperTest, PictureSidesShrinkFromAtMost1600)
{
    EXPECT_EQ(ThemePictureSizes::sides(3000, 2000), (std::vector<int>{1600, 1280, 1024, 800, 640, 480, 360, 256, 160}));
    // The longer side becomes 1600 and the other follows the ratio: 1600 * 2000 / 3000 is 1066.67,
    // rounded to 1067.
    EXPECT_EQ(ThemePictureSizes::scaled(3000, 2000, 1600), (std::pair{1600, 1067}));
    EXPECT_EQ(ThemePictureSizes::scaled(3000, 2000, 1280), (std::pair{1280, 853}));
    EXPECT_EQ(ThemePictureSizes::scaled(3000, 2000, 160), (std::pair{160, 107}));
    // A picture below the cap keeps its own side first, followed by the standard sides smaller
    // than it; 1280 below is therefore not listed twice.
    EXPECT_EQ(ThemePictureSizes::sides(900, 900), (std::vector<int>{900, 800, 640, 480, 360, 256, 160}));
    EXPECT_EQ(ThemePictureSizes::sides(100, 50), (std::vector<int>{100}));
    EXPECT_EQ(ThemePictureSizes::sides(1280, 20), (std::vector<int>{1280, 1024, 800, 640, 480, 360, 256, 160}));
    // The short side would come to 0.08, so it is held at one pixel.
    EXPECT_EQ(ThemePictureSizes::scaled(2000, 1, 160), (std::pair{160, 1}));
    EXPECT_TRUE(ThemePictureSizes::sides(0, 0).empty());
}

}  // namespace
}  // namespace tarnel
