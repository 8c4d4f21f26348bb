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

TEST(LaunchMode, VersionAndHelpAnswerWhereverTheyStandTheFirstWinning)
{
    using Answer = LaunchMode::Answer;
    const std::vector<std::pair<std::vector<std::string>, Answer>> cases = {
        {{"tarnel", "--version"}, Answer::version},
        {{"tarnel", "--help"}, Answer::help},
        {{"tarnel", "--mcp", "--help"}, Answer::help},  // before the quoting server starts
        {{"tarnel", "com.brimmoral.tarnel://open?mode=items&q=B24", "--version"}, Answer::version},
        {{"tarnel", "--help", "--version"}, Answer::help},
        {{"tarnel", "--version", "--help"}, Answer::version},
        {{"--version"}, Answer::none},  // the program path itself is never the switch
        {{"tarnel", "--Version"}, Answer::none},
        {{"tarnel", "-v"}, Answer::none},
        {{"tarnel", "--version=1"}, Answer::none},
        {{"tarnel"}, Answer::none},
        {{}, Answer::none},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(LaunchMode::immediateAnswer(arguments), expected) << ::testing::PrintToString(arguments);
}

TEST(LaunchMode, TheHelpNamesEveryOption)
{
    const std::string help = LaunchMode::helpText();
    for (const char* option : {"--mcp", "--demo", "--version", "--help", "LINK"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace tarnel
