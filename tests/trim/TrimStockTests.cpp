#include "core/trim/TrimStock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarnel {
namespace {

using Boards = std::vector<std::vector<double>>;

TEST(TrimStock, PlansBoardsFirstFitWithTheWasteAllowance)
{
    struct Case {
        const char* name;
        std::vector<double> runs;
        double waste;
        Boards boards;
        double installed;
        std::int64_t quantity;
        double remaining;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"long run split", {200}, 10, {{96}, {96}, {8}}, 200, 3, 88},
        {"kerf between pieces", {50, 40, 30}, 10, {{50, 40}, {30}}, 120, 2, 72},
        {"two halves need two boards", {48, 48}, 10, {{48}, {48}}, 96, 2, 96},
        {"one board plus allowance", {96}, 10, {{96}}, 96, 2, 96},
        {"no allowance when negative", {96}, -10, {{96}}, 96, 1, 0},
        {"a hair over stays one cut", {96.0005}, nan, {{96.0005}}, 96.001, 2, 95.999},
        {"unusable runs dropped", {-5, 0, nan, 30}, 10, {{30}}, 30, 1, 66},
        {"nothing", {}, 10, {}, 0, 0, 0},
    };
    for (const auto& testCase : cases) {
        const auto plan = TrimStock::plan(testCase.runs, 96, testCase.waste);
        EXPECT_EQ(plan.boards, testCase.boards) << testCase.name;
        EXPECT_DOUBLE_EQ(plan.installedLength, testCase.installed) << testCase.name;
        EXPECT_EQ(plan.quantity, testCase.quantity) << testCase.name;
        EXPECT_DOUBLE_EQ(plan.remainingLength, testCase.remaining) << testCase.name;
    }
    EXPECT_EQ(TrimStock::plan({96.5}).cuts, (std::vector<double>{96, 0.5}));
    for (const double stock : {0.0, -5.0, std::numeric_limits<double>::infinity()}) {
        const auto plan = TrimStock::plan({30}, stock);
        EXPECT_EQ(plan.quantity, 0);
        EXPECT_TRUE(plan.cuts.empty());
    }
}

TEST(TrimStock, WritesFeetAndInches)
{
    EXPECT_EQ(TrimStock::feet(100), "8′ 4″");
    EXPECT_EQ(TrimStock::feet(96), "8′ 0″");
    EXPECT_EQ(TrimStock::feet(6.5), "0′ 6.5″");
    EXPECT_EQ(TrimStock::feet(126.125), "10′ 6.125″");
}

}  // namespace
}  // namespace tarnel
