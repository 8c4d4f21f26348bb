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

}  // namespace
}  // namespace tarnel
