/*
 * Checks how quote lines of SKU and count become an estimate of trim for each role.
 * TrimEstimator::estimate returns a map with all roles in it, and a test picks a role to look at
 * its front length, pieces or the sentence that explains its basis.
 */
#include "core/trim/TrimEstimator.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Lines = std::vector<std::pair<std::string, Decimal>>;

TEST(TrimEstimator, RolesOfSKUs)
{
    EXPECT_EQ(trimRoleOf("TK8_WS"), TrimRole::toeKick);
    EXPECT_EQ(trimRoleOf("LRM8_WS"), TrimRole::lightRail);
    EXPECT_EQ(trimRoleOf("TLR8_WS"), TrimRole::lightRail);
    EXPECT_EQ(trimRoleOf("SM8_WS"), TrimRole::scribe);
    EXPECT_EQ(trimRoleOf("B24_WS"), std::nullopt);
}

TEST(TrimEstimator, NoLinesGiveEveryRoleEmpty)
{
    // Roles without any demand are still in the map, so callers can use at() and show the reason
    // for the empty estimate.
    const auto roles = TrimEstimator::estimate({});
    ASSERT_EQ(roles.size(), 7U);
    EXPECT_EQ(roles.at(TrimRole::toeKick).basis(), "No cabinets on the quote take it.");
    EXPECT_EQ(roles.at(TrimRole::corner).basis(),
              "Only at open ends. Add an end panel or skin to count one, or enter a length.");
    EXPECT_EQ(roles.at(TrimRole::scribe).basis(),
              "Not estimated: it follows the walls. Enter a length, or get the design's counts.");
    EXPECT_TRUE(roles.at(TrimRole::crown).lengths().empty());
}

TEST(TrimEstimator, CabinetFrontsAndOpenEnds)
{
    auto roles = TrimEstimator::estimate({{"B24_WS", 2}});
    EXPECT_DOUBLE_EQ(roles.at(TrimRole::toeKick).front, 48);
    EXPECT_EQ(roles.at(TrimRole::shoe).cabinets, 2);
    EXPECT_EQ(roles.at(TrimRole::toeKick).basis(), "Fronts of 2 cabinets");

    // Both cabinets are 30 wide and give 60 of crown, but only one of them counts for light rail.
    roles = TrimEstimator::estimate({{"W3030_WS", 1}, {"W3015_WS", 1}});
    EXPECT_DOUBLE_EQ(roles.at(TrimRole::crown).front, 60);
    EXPECT_DOUBLE_EQ(roles.at(TrimRole::lightRail).front, 30);

    roles = TrimEstimator::estimate({{"BEP_WS", 2}});
    EXPECT_EQ(roles.at(TrimRole::shoe).basis(), "2 open ends");
    // The list holds a front length of 1 and then 24 for each of the two open ends.
    EXPECT_EQ(roles.at(TrimRole::shoe).lengths(), (std::vector<double>{1, 24, 24}));
    EXPECT_EQ(roles.at(TrimRole::corner).pieces, (std::vector<double>{30.5, 30.5}));

    roles = TrimEstimator::estimate({{"LS36_WS", 1}});
    // The same cabinet can give different fronts by role: 30.188 for toe kick, 30 for shoe.
    EXPECT_DOUBLE_EQ(roles.at(TrimRole::toeKick).front, 30.188);
    EXPECT_DOUBLE_EQ(roles.at(TrimRole::shoe).front, 30);
}

TEST(TrimEstimator, WholeCountsOnly)
{
    // Counts are cut down, not rounded: 2.9 cabinets count as 2, so 2 * 24 is 48, and 0.5 counts
    // as none. A count of 100000 is ignored altogether instead of giving a huge length.
    EXPECT_DOUBLE_EQ(TrimEstimator::estimate({{"B24_WS", *Decimal::parse("2.9")}}).at(TrimRole::toeKick).front, 48);
    EXPECT_DOUBLE_EQ(TrimEstimator::estimate({{"B24_WS", *Decimal::parse("0.5")}}).at(TrimRole::toeKick).front, 0);
    EXPECT_DOUBLE_EQ(TrimEstimator::estimate({{"B24_WS", 100000}}).at(TrimRole::toeKick).front, 0);
}

}  // namespace
}  // namespace tarnel
