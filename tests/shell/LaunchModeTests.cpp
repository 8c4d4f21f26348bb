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

TEST(LaunchMode, VersionHelpAndAnUnknownOptionAnswerWhereverTheyStandTheFirstWinning)
{
    using Answer = LaunchMode::Answer;
    const std::string link = "com.brimmoral.tarnel://open?mode=items&q=B24";
    const std::vector<std::pair<std::vector<std::string>, Answer>> cases = {
        {{"tarnel", "--version"}, Answer::version},
        {{"tarnel", "--help"}, Answer::help},
        {{"tarnel", "-h"}, Answer::help},
        {{"tarnel", "--mcp", "--help"}, Answer::help},  // before the quoting server starts
        {{"tarnel", link, "--version"}, Answer::version},
        {{"tarnel", "--help", "--version"}, Answer::help},
        {{"tarnel", "--version", "--help"}, Answer::version},
        {{"--version"}, Answer::none},  // the program path itself is never the switch
        {{"tarnel", "--Version"}, Answer::unknownOption},
        {{"tarnel", "-v"}, Answer::unknownOption},
        {{"tarnel", "--version=1"}, Answer::unknownOption},
        {{"tarnel", "--bogus"}, Answer::unknownOption},
        {{"tarnel", "--bogus", "--help"}, Answer::unknownOption},
        {{"tarnel", link, "-"}, Answer::unknownOption},
        {{"tarnel", "--mcp", "--demo", "--bogus"}, Answer::unknownOption},
        {{"tarnel", "-session=x", "--"}, Answer::unknownOption},
        // Tarnel's own options, the switch of the start that names the renderer, and Qt's
        // application options with their values (a session restores a program with -session).
        {{"tarnel", "--mcp", "--demo"}, Answer::none},
        {{"tarnel", "--demo", link}, Answer::none},
        {{"tarnel", "--opengl-renderer"}, Answer::none},
        {{"tarnel", "-session", "--bogus-looking-id", link}, Answer::none},
        {{"tarnel", "--platform", "offscreen", "-reverse", "-style=fusion", "-qmljsdebugger=port:1"}, Answer::none},
        {{"tarnel", "-platform"}, Answer::none},
        {{"tarnel", link}, Answer::none},
        {{"tarnel"}, Answer::none},
        {{}, Answer::none},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(LaunchMode::immediateAnswer(arguments), expected) << ::testing::PrintToString(arguments);
}

TEST(LaunchMode, AnUnknownOptionIsNamedBeforeTheUsage)
{
    using Arguments = std::vector<std::string>;
    EXPECT_EQ(LaunchMode::usageError(Arguments{"tarnel", "--demo", "--bogus", "-x"}),
              "tarnel: unknown option --bogus\n\n" + LaunchMode::helpText());
    EXPECT_EQ(LaunchMode::usageError(Arguments{"tarnel", "--help", "--bogus"}), "");
    EXPECT_EQ(LaunchMode::usageError(Arguments{"tarnel"}), "");
}

TEST(LaunchMode, TheHelpNamesEveryOption)
{
    const std::string help = LaunchMode::helpText();
    for (const char* option : {"--mcp", "--demo", "--version", "-h, --help", "LINK"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace tarnel
