/*
 * Draws two keys in a row and checks that both have the lower-case version 4 UUID shape and that
 * they differ, so a constant key fails too.
 */
#include "core/checkout/SquareOperations.h"

#include <gtest/gtest.h>

#include <regex>

namespace tarnel {
namespace {

TEST(SquareOperations, NewKeyIsALowerCaseVersionFourUuidEachTimeAnew)
{
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const std::string first = SquareOperations::newKey();
    const std::string second = SquareOperations::newKey();
    EXPECT_EQ(first.size(), 36U);
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_TRUE(std::regex_match(second, form)) << second;
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace tarnel
