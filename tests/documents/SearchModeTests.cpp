/*
 * Pins down how search modes convert to and from raw names, positions and key codes. The order of
 * the mode list ties these together: it gives the shortcut numbers, the wrapping steps and the
 * digit keys, so reordering it changes all three.
 */
#include "core/documents/SearchMode.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(SearchMode, RawValuesAreExact)
{
    for (const SearchMode mode : allSearchModes) EXPECT_EQ(searchModeFromRaw(rawValue(mode)), mode);
    EXPECT_EQ(searchModeFromRaw("salesOrders"), SearchMode::salesOrders);
    for (const char* raw : {"Items", "salesorders", ""}) EXPECT_EQ(searchModeFromRaw(raw), std::nullopt) << raw;
}

TEST(SearchMode, PlacesAndStepsWrapAroundBothEnds)
{
    EXPECT_EQ(shortcutNumber(SearchMode::items), 1);
    EXPECT_EQ(shortcutNumber(SearchMode::paymentsReceived), 9);
    EXPECT_EQ(shortcutNumber(SearchMode::salesReturns), 10);
    struct Step {
        SearchMode from;
        int step;
        SearchMode to;
    };
    // Positions wrap modulo ten. From items at index 0, a step of 11 lands on index 1, customers.
    // A step of -21 gives a remainder of -1 in C++, which has to be brought up to 9, sales
    // returns.
    for (const Step& step :
         {Step{SearchMode::items, -1, SearchMode::salesReturns}, Step{SearchMode::salesReturns, 1, SearchMode::items},
          Step{SearchMode::items, 11, SearchMode::customers}, Step{SearchMode::items, -21, SearchMode::salesReturns},
          Step{SearchMode::invoices, 0, SearchMode::invoices}}) {
        EXPECT_EQ(offset(step.from, step.step), step.to) << rawValue(step.from) << " " << step.step;
    }
}

TEST(SearchMode, DigitKeysChooseTheFirstNineAndAltZeroTheTenth)
{
    // Digit 1 maps to index 0. With the flag set, these nine digits choose nothing, and zero
    // behaves the opposite way.
    for (int digit = 1; digit <= 9; ++digit) {
        EXPECT_EQ(searchModeFromKeyCode(keyCode0 + digit, false), allSearchModes[static_cast<std::size_t>(digit - 1)]);
        EXPECT_EQ(searchModeFromKeyCode(keyCode0 + digit, true), std::nullopt) << digit;
    }
    EXPECT_EQ(searchModeFromKeyCode(keyCode0 + 5, false), SearchMode::salesOrders);
    EXPECT_EQ(searchModeFromKeyCode(keyCode0 + 6, false), SearchMode::invoices);
    EXPECT_EQ(searchModeFromKeyCode(keyCode0 + 9, false), SearchMode::paymentsReceived);
    EXPECT_EQ(searchModeFromKeyCode(keyCode0, false), std::nullopt);
    EXPECT_EQ(searchModeFromKeyCode(keyCode0, true), SearchMode::salesReturns);
    // Includes the codes just outside the digit range on both sides.
    for (const int other : {0, 65, keyCode9 + 1, keyCode0 - 1}) {
        EXPECT_EQ(searchModeFromKeyCode(other, false), std::nullopt);
        EXPECT_EQ(searchModeFromKeyCode(other, true), std::nullopt);
    }
}

}  // namespace
}  // namespace tarnel
