#include "core/shell/LaunchMode.h"

#include <vector>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(LaunchMode, OnlyTheExactSwitchAfterTheProgramSelectsTheQuotingServer)
{
    const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
        {{"tarnel", "--mcp"}, true},
        {{"tarnel", "--demo", "--mcp"}, true},
        {{"tarnel"}, false},
        {{"--mcp"}, false},  // the program path itself is never the switch
        {{"tarnel", "--mcp=1"}, false},
        {{"tarnel", "--MCP"}, false},
        {{"tarnel", "-mcp"}, false},
        {{}, false},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(LaunchMode::selectsQuotingServer(arguments), expected) << ::testing::PrintToString(arguments);
}

TEST(LaunchMode, OnlyTheSwitchAloneAsksForOpenGLsRenderer)
{
    const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
        {{"tarnel", "--opengl-renderer"}, true},
        {{"tarnel", "--opengl-renderer", "tarnel://search?q=x"}, false},  // a real start's arguments
        {{"tarnel", "tarnel://search?q=x", "--opengl-renderer"}, false},
        {{"--opengl-renderer"}, false},
        {{"tarnel"}, false},
        {{}, false},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(LaunchMode::asksOpenGLRenderer(arguments), expected) << ::testing::PrintToString(arguments);
}

}  // namespace
}  // namespace tarnel
