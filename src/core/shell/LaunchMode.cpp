/*
 * Reads the command line as plain text and returns answers and messages, leaving printing and
 * exiting to the caller. One scan, `firstAnswer`, finds the first argument that decides the start,
 * and both `immediateAnswer` and `usageError` rest on it, so they can't disagree. Separate scans
 * then pick out the platform, display and geometry meant for Qt, where the last one given wins.
 * Argument 0 is taken as the program path throughout and is not examined.
 */
#include "core/shell/LaunchMode.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace tarnel::LaunchMode {

namespace {

// Qt's own application options, which it takes off the command line itself (a desktop session
// restores a program with `-session`), with one dash or two: those followed by a value, and those
// that stand alone. A value may also follow the name after "=".
constexpr std::array<std::string_view, 15> qtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowtitle",
    "title", "qwindowicon", "icon", "session", "display", "name", "style", "stylesheet"};
// The table a name stands in decides how far the scan moves. An option with a value listed here
// would have that value checked as an argument of its own.
constexpr std::array<std::string_view, 7> qtSwitches = {"reverse", "widgetcount", "testability", "nograb",
                                                       "dograb", "sync", "qmljsdebugger"};

template <std::size_t size>
bool listed(const std::array<std::string_view, size>& names, std::string_view name)
{
    return std::ranges::find(names, name) != names.end();
}

// How many arguments a Qt option takes up (itself and its value), none when it is not one.
std::size_t qtOptionLength(std::string_view argument)
{
    // Callers pass only arguments that start with "-", so there is a character to remove. A lone
    // "-" becomes empty, matches no name and ends up as an unknown option.
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const std::size_t equals = argument.find('=');
    // With the value attached, the option takes up one argument even if its name is in the first
    // table: `-platform=xcb` counts 1, `-platform xcb` counts 2.
    if (equals != std::string_view::npos) {
        const std::string_view name = argument.substr(0, equals);
        return listed(qtOptionsWithValue, name) || listed(qtSwitches, name) ? 1 : 0;
    }
    if (listed(qtOptionsWithValue, argument)) return 2;
    return listed(qtSwitches, argument) ? 1 : 0;
}

// The version and help switches are not listed, as `firstAnswer` returns on them before it asks
// this.
bool isOwnOption(std::string_view argument)
{
    return argument == quotingServerFlag || argument == demoFlag || argument == openGLRendererFlag;
}

// The answer and the argument that gave it.
std::pair<Answer, std::size_t> firstAnswer(std::span<const std::string> arguments)
{
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (argument == versionFlag) return {Answer::version, index};
        if (argument == helpFlag || argument == shortHelpFlag) return {Answer::help, index};
        // This looks at the whole command line, not just what came before, so `--demo --mcp` is as
        // good as `--mcp --demo`.
        if (argument == demoFlag && !selectsQuotingServer(arguments)) return {Answer::misplacedOption, index};
        if (!argument.starts_with('-') || isOwnOption(argument)) continue;
        const std::size_t length = qtOptionLength(argument);
        if (length == 0) return {Answer::unknownOption, index};
        // Steps over the option's value, which is therefore not read as a switch: in `-title
        // --help`, `--help` is the title. An option that lacks its value at the end of the line
        // moves the index past the end, and the loop stops.
        index += length - 1;
    }
    // The index means nothing with this answer; callers must look at the answer first.
    return {Answer::none, 0};
}

}  // namespace

bool selectsQuotingServer(std::span<const std::string> arguments)
{
    // `subspan(1)` needs at least one element, so an empty command line has to leave here.
    if (arguments.empty()) return false;
    return std::ranges::any_of(arguments.subspan(1),
                               [](const std::string& argument) { return argument == quotingServerFlag; });
}

bool asksOpenGLRenderer(std::span<const std::string> arguments)
{
    // The count must match exactly: with any further argument this is an ordinary start, and
    // `firstAnswer` passes over the switch as a known one.
    return arguments.size() == 2 && arguments[1] == openGLRendererFlag;
}

Answer immediateAnswer(std::span<const std::string> arguments)
{
    return firstAnswer(arguments).first;
}

std::string usageError(std::span<const std::string> arguments)
{
    const auto [answer, index] = firstAnswer(arguments);
    if (answer == Answer::misplacedOption) {
        return "tarnel: " + arguments[index] + " is given only with " + std::string(quotingServerFlag) +
               ", to serve the demo catalog to AI assistants\n\n" + helpText();
    }
    // Also empty when the version or help switch comes before an unknown option, since the scan
    // ended there.
    if (answer != Answer::unknownOption) return {};
    return "tarnel: unknown option " + arguments[index] + "\n\n" + helpText();
}

std::string helpText()
{
    return "Usage: tarnel [LINK]\n"
           "       tarnel --mcp [--demo]\n"
           "\n"
           "Brimmoral Tarnel, the sales floor's search panel, quotes and checkout. Started without\n"
           "options it runs in the desktop session; started again, it brings up the panel of the one\n"
           "that runs and hands it the link given.\n"
           "\n"
           "  LINK       a link of Tarnel's scheme: com.brimmoral.tarnel://open?mode=items&q=B24\n"
           "  --mcp      run the quoting server for AI assistants on standard input and output\n"
           "  --demo     with --mcp: serve the demo catalog\n"
           "  --version  print Tarnel's version and end\n"
           "  -h, --help print this help and end\n"
           "\n"
           "See tarnel(1) for the links' modes and the files Tarnel keeps.\n";
}

namespace {

// The value Qt takes for the option of one of `names`: the argument after the last "-name" or
// "--name"; none without one. (Qt reads no "-name=value".)
std::optional<std::string> qtOptionValue(std::span<const std::string> arguments,
                                         std::initializer_list<std::string_view> names)
{
    std::optional<std::string> value;
    // The bound leaves out the last argument, which has nothing after it to be its value.
    for (std::size_t index = 1; index + 1 < arguments.size(); ++index) {
        std::string_view argument = arguments[index];
        if (!argument.starts_with('-')) continue;
        argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
        // Moving the index along keeps the value from being read as a name. The loop goes on, so a
        // later option replaces an earlier one, whichever of `names` it uses.
        if (std::ranges::find(names, argument) != names.end()) value = arguments[++index];
    }
    return value;
}

}  // namespace

namespace {

// Qt's plugins that show the windows on the desktop's own display, and the offscreen one.
constexpr std::array<std::string_view, 4> desktopPlatforms = {"xcb", "wayland", "wayland-egl", "offscreen"};

// Whether every entry of a platform list ("wayland;xcb:nograb") is a desktop's own.
bool desktopPlatform(std::string_view platform)
{
    if (platform.empty()) return false;
    while (true) {
        const std::size_t semicolon = platform.find(';');
        const std::string_view entry = platform.substr(0, semicolon);
        // Only the part before ":" is compared. "wayland;xcb:nograb" is checked as "wayland", then
        // "xcb". One foreign entry fails the whole list, and so does an empty one, as after the
        // ";" in "xcb;".
        if (!listed(desktopPlatforms, entry.substr(0, entry.find(':')))) return false;
        if (semicolon == std::string_view::npos) return true;
        platform.remove_prefix(semicolon + 1);
    }
}

}  // namespace

std::optional<std::string> platformRefusal(std::span<const std::string> arguments, const char* platformVariable)
{
    std::optional<std::string> platform;
    // The variable is read first so that any option found below replaces it. Set but empty, it
    // counts as unset.
    if (platformVariable != nullptr && *platformVariable != '\0') platform = platformVariable;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        std::string_view argument = arguments[index];
        if (!argument.starts_with('-')) continue;
        argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
        if (argument == "platform" && index + 1 < arguments.size()) platform = arguments[++index];
        else if (argument.starts_with("platform=")) platform = std::string(argument.substr(std::string_view("platform=").size()));
    }
    if (!platform || desktopPlatform(*platform)) return std::nullopt;
    return "tarnel: Tarnel shows its windows on the desktop's own display only, not on Qt's platform \"" + *platform +
           "\".\n";
}

std::string noWindowSystemSentence(std::span<const std::string> arguments, const char* platformVariable,
                                   const char* displayVariable)
{
    std::optional<std::string> platform = qtOptionValue(arguments, {"platform"});
    if (!platform && platformVariable != nullptr && *platformVariable != '\0') platform = platformVariable;
    // Only a platform named and not starting with "xcb" is blamed here. With xcb, or none named,
    // the cause is sought in the display instead.
    if (platform && !platform->starts_with("xcb"))
        return "tarnel: Tarnel couldn't open its windows: Qt's platform \"" + *platform +
               "\" could not be started. Tarnel runs on an X11 desktop.\n";
    std::optional<std::string> display = qtOptionValue(arguments, {"display"});
    if (!display && displayVariable != nullptr && *displayVariable != '\0') display = displayVariable;
    if (!display)
        return "tarnel: Tarnel needs a desktop session to show its windows, and there is none here (DISPLAY is not "
               "set).\n";
    return "tarnel: Tarnel couldn't open its windows on the display " + *display +
           ". Start it in a running desktop session.\n";
}

std::optional<std::string> windowGeometry(std::span<const std::string> arguments)
{
    return qtOptionValue(arguments, {"qwindowgeometry", "geometry"});
}

namespace {

// The digits at the front of `text`, taken off it; none when there are none or too many to matter.
std::optional<long> takeNumber(std::string_view& text)
{
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0) return std::nullopt;
    long value = 0;
    // A longer run of digits is not refused but held at 2^40. That is above any `int` limit it is
    // compared with, and ten times as much still fits a 64-bit `long`, so the next step can't
    // overflow.
    for (std::size_t index = 0; index < digits; ++index)
        value = std::min(value * 10 + (text[index] - '0'), 1L << 40);
    text.remove_prefix(digits);
    return value;
}

// In a geometry that was read, width and height are both set or both empty, and so are x and y.
struct Geometry {
    std::optional<long> width, height, x, y;
};

// Read as Qt reads it; none where Qt would ignore it.
std::optional<Geometry> readGeometry(std::string_view text)
{
    // "800x600+10-20" gives width 800, height 600, x 10 and y 20. "+10-20" gives the offsets
    // alone.
    Geometry geometry;
    if (text.starts_with('=')) text.remove_prefix(1);
    if (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        geometry.width = takeNumber(text);
        if (text.empty() || (text.front() != 'x' && text.front() != 'X')) return std::nullopt;
        text.remove_prefix(1);
        geometry.height = takeNumber(text);
        if (!geometry.height) return std::nullopt;
    }
    if (!text.empty()) {
        // Once anything follows the size, both offsets are required: "800x600+10" runs out of text
        // at y and is not read.
        for (std::optional<long>* offset : {&geometry.x, &geometry.y}) {
            if (text.empty() || (text.front() != '+' && text.front() != '-')) return std::nullopt;
            // The sign is dropped, so x and y hold distances from whichever edge was meant and are
            // never negative.
            text.remove_prefix(1);
            *offset = takeNumber(text);
            if (!*offset) return std::nullopt;
        }
    }
    // Text left over after y makes the whole geometry unreadable, not just its end.
    if (!text.empty()) return std::nullopt;
    return geometry;
}

}  // namespace

bool windowGeometryFits(std::string_view geometry, int width, int height)
{
    const std::optional<Geometry> read = readGeometry(geometry);
    if (!read) return true;
    // A corner counted from the far edge ("-0-0") lies on the desktop as one from the near edge does.
    const auto within = [](const std::optional<long>& value, int limit, bool size) {
        // A part not given fits. A size may equal the limit but a corner must stay below it: on a
        // desktop 1920 wide, width 1920 fits, x 1919 fits and x 1920 does not. Each value is
        // checked alone, so size and offset are not added up.
        return !value || (size ? *value <= limit : *value < limit);
    };
    return within(read->width, width, true) && within(read->height, height, true) && within(read->x, width, false) &&
           within(read->y, height, false);
}

std::string geometryRefusal(std::string_view geometry, int width, int height)
{
    return "tarnel: the window geometry " + std::string(geometry) + " does not fit on the screens (" +
           std::to_string(width) + "x" + std::to_string(height) + ").\n";
}

}  // namespace tarnel::LaunchMode
