/*
 * Tests the arithmetic on lengths in inches. plan() cuts runs into pieces, packs them on boards
 * and works out how many to buy, inches() and feet() write a length for display, and length()
 * reads what a person typed. The cases are tables, each row being one input with its expected
 * result.
 */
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
    // Quantity can exceed the boards packed: 96 plus 10 percent is 105.6, so two are bought though
    // one is cut. What remains is quantity times 96 less the installed length, as in 3 * 96 - 200
    // = 88. Two pieces of 48 need separate boards because the kerf between them takes some of the
    // 96.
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
    // Half an inch over is a real second piece, unlike the 0.0005 above. The stock length defaults
    // to 96.
    EXPECT_EQ(TrimStock::plan({96.5}).cuts, (std::vector<double>{96, 0.5}));
    // A stock length that is not positive and finite gives an empty plan.
    for (const double stock : {0.0, -5.0, std::numeric_limits<double>::infinity()}) {
        const auto plan = TrimStock::plan({30}, stock);
        EXPECT_EQ(plan.quantity, 0);
        EXPECT_TRUE(plan.cuts.empty());
    }
}

TEST(TrimStock, WritesFeetAndInches)
{
    EXPECT_EQ(TrimStock::inches(96), "96″");
    EXPECT_EQ(TrimStock::inches(62.5), "62.5″");
    EXPECT_EQ(TrimStock::inches(0.125), "0.125″");
    // Lengths keep up to three decimals and drop trailing zeros.
    EXPECT_EQ(TrimStock::inches(10.0004), "10″");
    EXPECT_EQ(TrimStock::inches(0), "0″");
    EXPECT_EQ(TrimStock::feet(100), "8′ 4″");
    EXPECT_EQ(TrimStock::feet(96), "8′ 0″");
    EXPECT_EQ(TrimStock::feet(6.5), "0′ 6.5″");
    // 126.125 is 10 * 12 plus 6.125.
    EXPECT_EQ(TrimStock::feet(126.125), "10′ 6.125″");
}

TEST(TrimStock, ReadsTypedLengths)
{
    // A number without a unit means inches, and after feet the inch unit may be left out. Results
    // are rounded to three decimals, so 1/3 becomes 0.333.
    const std::pair<const char*, double> accepted[] = {
        {"120", 120},           {"10'", 120},           {"10′ 6″", 126},       {"10' 6\"", 126},
        {"10 ft 6 1/2 in", 126.5}, {"10ft6in", 126},    {"10 FT 6", 126},      {"1 foot 2 inches", 14},
        {"6 1/2", 6.5},         {"5½", 5.5},            {"3/4", 0.75},         {"1/3", 0.333},
        {"0.5 ft", 6},          {"1 1/2 ft 3 in", 21},  {"9999", 9999},        {"5.", 5},
        {".5", 0.5},            {"\t12\t", 12},        {"10’ 6”", 126},       {"2 feet", 24},
    };
    for (const auto& [typed, inches] : accepted) EXPECT_EQ(TrimStock::length(typed), inches) << typed;
    // Two plain numbers such as "10 6" are refused because no unit tells them apart. Feet must
    // come before inches, a total of zero is no length, and a line break is refused although tabs
    // are accepted.
    const char* refused[] = {"",   " ",      "ft",    "0",       "0 ft 0 in", "10000", "6 in 10 ft", "10 ft 2 ft",
                             "10 6", "1/0",  "1/2/3", "1.5 1/2", "1/2 1/4",   "6 1/2 3", "-5",       "1,000",
                             "5 yd", "10\n", ".",    "1.2.3",   "/2",        "in 5"};
    for (const char* typed : refused) EXPECT_EQ(TrimStock::length(typed), std::nullopt) << typed;
}

}  // namespace
}  // namespace tarnel
