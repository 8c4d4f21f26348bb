/*
 * Tests the decisions taken from the command line and two environment values, as plain functions
 * that return an answer or a sentence and open no window. Tables pair an argument list with its
 * expected result; the first argument is the program path and is not read as an option. The
 * answers for help, version and errors go to the first option that settles the matter, while for
 * Qt's platform, display and geometry the last one given wins. Refusals and usage errors are
 * compared as whole texts, so a change of wording has to be made here too.
 */
#include "core/shell/LaunchMode.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(LaunchMode, OnlyTheExactSwitchAfterTheProgramSelectsTheQuotingServer)
{
    // The switch counts at any place after the program, but only as the exact word: another case,
    // a single dash or an added value does not select the server.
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
    // Stricter than the switch above: the list must be the program and this option and nothing
    // else, so a link on either side turns it off.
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
    // The list is read from the left, and the first option that settles the answer wins: --help
    // --version gives help, --bogus --help an unknown option. --demo needs a look at the whole
    // list, since an --mcp after it makes it valid. Options with a value must swallow the next
    // argument, or the id after -session would be taken for an unknown option. A lone - or --
    // counts as unknown, while a link has no leading dash and is passed over.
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
        // The usage gives --demo only with --mcp: alone it was taken silently, and the panel came up.
        {{"tarnel", "--demo", link}, Answer::misplacedOption},
        {{"tarnel", "--demo"}, Answer::misplacedOption},
        {{"tarnel", "--demo", "--bogus"}, Answer::misplacedOption},
        {{"tarnel", "--demo", "--mcp"}, Answer::none},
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
    // Only the first unknown option is named, so -x goes unmentioned, and the usage follows after
    // a blank line.
    EXPECT_EQ(LaunchMode::usageError(Arguments{"tarnel", "--mcp", "--demo", "--bogus", "-x"}),
              "tarnel: unknown option --bogus\n\n" + LaunchMode::helpText());
    EXPECT_EQ(LaunchMode::usageError(Arguments{"tarnel", "--demo", "--bogus"}),
              "tarnel: --demo is given only with --mcp, to serve the demo catalog to AI assistants\n\n" +
                  LaunchMode::helpText());
    // --help comes first and settles the start, so the unknown option after it is no error.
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

// The sentence follows what Qt was asked to open: a platform other than X11's by name, else the
// display, the command line's over the environment's, the last of each winning as in Qt.
TEST(LaunchMode, AStartWithoutWindowsSaysWhichWindowSystemFailed)
{
    using Arguments = std::vector<std::string>;
    const std::string none = "tarnel: Tarnel needs a desktop session to show its windows, and there is none here "
                             "(DISPLAY is not set).\n";
    const auto unreachable = [](const std::string& display) {
        return "tarnel: Tarnel couldn't open its windows on the display " + display +
               ". Start it in a running desktop session.\n";
    };
    const auto platform = [](const std::string& name) {
        return "tarnel: Tarnel couldn't open its windows: Qt's platform \"" + name +
               "\" could not be started. Tarnel runs on an X11 desktop.\n";
    };
    struct Case {
        Arguments arguments;
        const char* platformVariable;
        const char* displayVariable;
        std::string expected;
    };
    // The platform is settled first, then the display. With wayland in the environment and
    // -platform nosuch -platform xcb, the last option gives xcb, so the missing display is what
    // gets reported. Anything after a colon is dropped before the name is judged: xcb:nograb
    // counts as X11. -display reads its value from the next argument only, so -display=:5 leaves
    // the environment's :0 in force, and a trailing -display without a value is ignored.
    const std::vector<Case> cases = {
        {{"tarnel"}, nullptr, nullptr, none},
        {{"tarnel"}, "", "", none},
        {{"tarnel"}, "xcb", nullptr, none},
        {{"tarnel"}, nullptr, ":0", unreachable(":0")},
        {{"tarnel", "-display", ":999"}, nullptr, nullptr, unreachable(":999")},
        {{"tarnel", "--display", ":7", "-display", ":999"}, nullptr, ":0", unreachable(":999")},
        {{"tarnel", "-display=:5"}, nullptr, ":0", unreachable(":0")},
        {{"tarnel", "-platform", "nosuch"}, nullptr, ":0", platform("nosuch")},
        {{"tarnel", "-platform", "nosuch", "-platform", "xcb"}, "wayland", nullptr, none},
        {{"tarnel"}, "nosuch", ":0", platform("nosuch")},
        {{"tarnel", "-platform", "xcb:nograb"}, "nosuch", ":1", unreachable(":1")},
        {{"tarnel", "-display"}, nullptr, nullptr, none},
    };
    for (const Case& each : cases)
        EXPECT_EQ(LaunchMode::noWindowSystemSentence(each.arguments, each.platformVariable, each.displayVariable),
                  each.expected)
            << ::testing::PrintToString(each.arguments);
}

// The faults mended here: `-platform linuxfb` ended in an abort, and `-platform vnc` served the screen
// to every network interface with no password.
TEST(LaunchMode, OnlyTheDesktopsOwnPlatformsAreTaken)
{
    using Arguments = std::vector<std::string>;
    // The name is quoted as it was given, with its parameters or the whole list, not just the part
    // that was refused.
    const auto refused = [](const std::string& name) {
        return "tarnel: Tarnel shows its windows on the desktop's own display only, not on Qt's platform \"" + name +
               "\".\n";
    };
    struct Case {
        Arguments arguments;
        const char* platformVariable;
        std::optional<std::string> expected;
    };
    // A value may be a list split at semicolons, and every part has to be allowed:
    // wayland;xcb:nograb passes, xcb;vnc does not, nor does xcb; with its empty last part. Here
    // the form with an equals sign is read, unlike for -display, so -platform=vnc overrides an
    // allowed environment value. A trailing -platform without a value leaves the environment to
    // decide. Longer options that merely begin with the same word must not match.
    const std::vector<Case> cases = {
        {{"tarnel"}, nullptr, std::nullopt},
        {{"tarnel"}, "", std::nullopt},
        {{"tarnel", "-platform", "xcb"}, nullptr, std::nullopt},
        {{"tarnel", "--platform", "offscreen"}, nullptr, std::nullopt},
        {{"tarnel"}, "wayland;xcb:nograb", std::nullopt},
        {{"tarnel", "-platform", "wayland-egl"}, nullptr, std::nullopt},
        {{"tarnel", "-platform", "vnc"}, nullptr, refused("vnc")},
        {{"tarnel", "--platform", "linuxfb:fb=/dev/fb0"}, nullptr, refused("linuxfb:fb=/dev/fb0")},
        {{"tarnel"}, "vnc", refused("vnc")},
        {{"tarnel"}, "xcb;vnc", refused("xcb;vnc")},
        {{"tarnel"}, "xcb;", refused("xcb;")},
        {{"tarnel", "-platform", ""}, nullptr, refused("")},
        // The option wins over the environment, the last option over the others.
        {{"tarnel", "-platform", "xcb"}, "vnc", std::nullopt},
        {{"tarnel", "-platform", "xcb", "-platform", "eglfs"}, nullptr, refused("eglfs")},
        {{"tarnel", "-platform", "minimal", "--platform", "xcb"}, nullptr, std::nullopt},
        {{"tarnel", "-platform=vnc"}, "xcb", refused("vnc")},
        {{"tarnel", "-platform"}, "vnc", refused("vnc")},
        // Not the platform option, nor its value.
        {{"tarnel", "-platformtheme", "vnc"}, nullptr, std::nullopt},
        {{"tarnel", "-platformpluginpath", "/tmp"}, nullptr, std::nullopt},
        {{"tarnel", "com.brimmoral.tarnel://open?platform=vnc"}, nullptr, std::nullopt},
    };
    // The variable may be null, which must not be streamed as a C string, so the message prints a
    // word instead.
    for (const Case& each : cases)
        EXPECT_EQ(LaunchMode::platformRefusal(each.arguments, each.platformVariable), each.expected)
            << ::testing::PrintToString(each.arguments) << " " << (each.platformVariable ? each.platformVariable : "unset");
}

// The fault mended here: a first window of 99999 × 99999 grew the program to 2.5 GB as it painted.
TEST(LaunchMode, AWindowGeometryFitsWhenNoLargerThanTheDesktopWithItsCornerOnIt)
{
    using Arguments = std::vector<std::string>;
    // The text is returned as given, however large; judging it is left to windowGeometryFits.
    EXPECT_EQ(LaunchMode::windowGeometry(Arguments{"tarnel", "-qwindowgeometry", "99999x99999+0+0"}), "99999x99999+0+0");
    // Both spellings, with one dash or two, set the same value, so the later one wins whichever it
    // is.
    EXPECT_EQ(LaunchMode::windowGeometry(Arguments{"tarnel", "-geometry", "10x10", "--qwindowgeometry", "20x20"}), "20x20");
    EXPECT_EQ(LaunchMode::windowGeometry(Arguments{"tarnel", "-qwindowgeometry=20x20"}), std::nullopt);
    EXPECT_EQ(LaunchMode::windowGeometry(Arguments{"tarnel", "-qwindowgeometry"}), std::nullopt);

    // On a desktop of 1440 by 900 a size may equal the desktop but not exceed it by one pixel.
    // Offsets start at 0, so +1439+899 is the last corner that fits and +1440+0 is already
    // outside; a minus sign counts from the right or bottom edge, where 900 is too far as well. An
    // offset too long for an integer must be refused, not wrapped round or taken as unreadable,
    // since unreadable text passes.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"99999x99999+0+0", false},
        {"1441x900", false},
        {"1440x901+0+0", false},
        {"1440x900+0+0", true},
        {"=800X600", true},
        {"800x600-0-0", true},
        {"+1439+899", true},
        {"+1440+0", false},
        {"-0-900", false},
        {"100x100+99999999999999999999+0", false},
        // What Qt cannot read it ignores: nothing to refuse.
        {"huge", true},
        {"800x", true},
        {"800x600+10", true},
        {"", true},
    };
    for (const auto& [geometry, fits] : cases)
        EXPECT_EQ(LaunchMode::windowGeometryFits(geometry, 1440, 900), fits) << geometry;
    EXPECT_EQ(LaunchMode::geometryRefusal("99999x99999+0+0", 1440, 900),
              "tarnel: the window geometry 99999x99999+0+0 does not fit on the screens (1440x900).\n");
}

}  // namespace
}  // namespace tarnel
