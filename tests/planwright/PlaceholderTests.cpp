#include <gtest/gtest.h>

TEST(PlanwrightPlaceholder, Builds) { SUCCEED(); }
