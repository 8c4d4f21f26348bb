/*
 * Checks where the panel is placed on a screen's work area and how its frame is kept between runs.
 * A parameterised table covers placement with and without a saved frame, in both directions of the
 * y axis. The tests after it cover the edge rules for being on or filling an area, the text form
 * of a rectangle, and the trip of that text through a defaults file.
 */
#include "core/shell/PanelPlacement.h"

#include "core/storage/JsonFileDefaultsStore.h"
#include "support/TemporaryFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

struct PlacementCase {
    const char* name;
    std::optional<PanelFrame> saved;
    PanelFrame workArea;
    // Only the sign of the raise depends on this: the default y on the laptop area is 142.5 + 65
    // going up and 142.5 - 65 going down.
    bool yAxisUp;
    PanelFrame expected;
};

class PanelPlacementFrame : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PanelPlacementFrame, PlacesThePanel)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PanelPlacement::frame(c.saved, c.workArea, c.yAxisUp), c.expected);
}

const PanelFrame laptop{0, 0, 1440, 875};

// A saved frame whose centre lies on the area is only clamped: 1000 + 800 passes 1440, so x
// becomes 640, and an oversized one shrinks to the full area without a margin. One whose centre is
// elsewhere keeps its size as far as the margin allows and is centred and raised anew: height 900
// becomes 875 - 30 = 845, x is (1440 - 1400) / 2 = 20, and y is 15 - 15 = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelPlacementFrame,
    ::testing::Values(
        // Raise 65; with the y axis up 207.5 rounds away from zero to 208.
        PlacementCase{"DefaultYAxisUp", std::nullopt, laptop, true, {250, 208, 940, 590}},
        // Qt's y axis grows downwards: the raise moves the top edge up, 77.5 rounds to 78.
        PlacementCase{"DefaultYAxisDown", std::nullopt, laptop, false, {250, 78, 940, 590}},
        // The margin is taken once from each side; the raise is what is left above (15).
        PlacementCase{"SmallScreenUp", std::nullopt, {0, 0, 1000, 600}, true, {30, 30, 940, 570}},
        PlacementCase{"SmallScreenDown", std::nullopt, {0, 0, 1000, 600}, false, {30, 0, 940, 570}},
        PlacementCase{"SavedKept", PanelFrame{100, 100, 800, 500}, laptop, false, {100, 100, 800, 500}},
        PlacementCase{"SavedMovedOntoArea", PanelFrame{1000, 100, 800, 500}, laptop, false, {640, 100, 800, 500}},
        PlacementCase{"SavedGrownToMinimum", PanelFrame{100, 100, 600, 400}, laptop, false, {100, 100, 720, 460}},
        PlacementCase{"SavedOnMissingScreen", PanelFrame{3000, 100, 1400, 900}, laptop, false, {20, 0, 1400, 845}},
        PlacementCase{"SecondScreenOrigin", std::nullopt, {1440, 0, 1920, 1050}, false, {1930, 165, 940, 590}},
        PlacementCase{"SavedLargerThanArea", PanelFrame{10, 10, 2000, 1000}, laptop, false, {0, 0, 1440, 875}}),
    [](const ::testing::TestParamInfo<PlacementCase>& row) { return std::string(row.param.name); });

TEST(PanelPlacement, CentreOnAreaIsHalfOpen)
{
    EXPECT_TRUE(PanelPlacement::isOn({-100, -100, 200, 200}, laptop));   // centre (0, 0)
    EXPECT_FALSE(PanelPlacement::isOn({1340, 0, 200, 200}, laptop));     // centre x 1440
    // Each edge or size may differ by up to 2 in either direction; the next row is off by 3 in x
    // alone and fails.
    EXPECT_TRUE(PanelPlacement::fills({2, -2, 1438, 877}, laptop));
    EXPECT_FALSE(PanelPlacement::fills({3, 0, 1440, 875}, laptop));
}

TEST(PanelFrameText, WritesAndReadsTheRectangleText)
{
    EXPECT_EQ(rectText({250, 208, 940, 590}), "{{250, 208}, {940, 590}}");
    EXPECT_EQ(rectText({0.5, -1, 720.25, 460}), "{{0.5, -1}, {720.25, 460}}");
    EXPECT_EQ(frameFromRectText("{{250, 208}, {940, 590}}"), (PanelFrame{250, 208, 940, 590}));
    EXPECT_EQ(frameFromRectText(" {{ 1.5,2 },{3 , 4}} "), (PanelFrame{1.5, 2, 3, 4}));
    for (const char* bad : {"", "{{1, 2}, {3}}", "{{1, 2}, {3, 4}", "{{1, 2}, {3, 4}} x", "{{a, 2}, {3, 4}}", "{{1, 2}, {3, nan}}"})
        EXPECT_FALSE(frameFromRectText(bad)) << bad;
}

TEST(PanelPlacement, StoredFrameRoundTripsThroughTheDefaults)
{
    testing::TemporaryFolder folder;
    JsonFileDefaultsStore defaults(folder.path() / "defaults.json");
    PanelPlacement::storeFrame(defaults, PanelPlacement::frameKey, {12.5, 40, 900, 600});
    // Pins the stored form itself, since a round trip alone would still pass if writer and reader
    // changed together.
    EXPECT_EQ(defaults.value(PanelPlacement::frameKey), Json("{{12.5, 40}, {900, 600}}"));
    EXPECT_EQ(PanelPlacement::storedFrame(defaults, PanelPlacement::frameKey), (PanelFrame{12.5, 40, 900, 600}));

    // Anything but text of a rectangle with a positive size counts as no stored frame.
    for (const Json& unusable : {Json(42), Json("{{1, 2}, {0, 400}}"), Json("{{1, 2}, {400, -3}}"), Json("garbage")}) {
        defaults.setValue(PanelPlacement::frameKey, unusable);
        EXPECT_FALSE(PanelPlacement::storedFrame(defaults, PanelPlacement::frameKey)) << unusable;
    }
    // Nothing was written under this key, so a missing value reads the same as an unusable one.
    EXPECT_FALSE(PanelPlacement::storedFrame(defaults, PanelPlacement::unfilledFrameKey));
}

}  // namespace
}  // namespace tarnel
