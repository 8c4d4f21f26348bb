#include "core/shell/LaunchMode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarnel::LaunchMode {

namespace {

// Qt's own application options, which it takes off the command line itself (a desktop session
// restores a program with `-session`), with one dash or two: those followed by a value, and those
// that stand alone. A value may also follow the name after "=".
constexpr std::array<std::string_view, 15> qtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowtitle",
    "title", "qwindowicon", "icon", "session", "display", "name", "style", "stylesheet"};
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
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const std::size_t equals = argument.find('=');
    if (equals != std::string_view::npos) {
        const std::string_view name = argument.substr(0, equals);
        return listed(qtOptionsWithValue, name) || listed(qtSwitches, name) ? 1 : 0;
    }
    if (listed(qtOptionsWithValue, argument)) return 2;
    return listed(qtSwitches, argument) ? 1 : 0;
}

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
        if (!argument.starts_with('-') || isOwnOption(argument)) continue;
        const std::size_t length = qtOptionLength(argument);
        if (length == 0) return {Answer::unknownOption, index};
        index += length - 1;
    }
    return {Answer::none, 0};
}

}  // namespace

bool selectsQuotingServer(std::span<const std::string> arguments)
{
    if (arguments.empty()) return false;
    return std::ranges::any_of(arguments.subspan(1),
                               [](const std::string& argument) { return argument == quotingServerFlag; });
}

bool asksOpenGLRenderer(std::span<const std::string> arguments)
{
    return arguments.size() == 2 && arguments[1] == openGLRendererFlag;
}

Answer immediateAnswer(std::span<const std::string> arguments)
{
    return firstAnswer(arguments).first;
}

std::string usageError(std::span<const std::string> arguments)
{
    const auto [answer, index] = firstAnswer(arguments);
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

}  // namespace tarnel::LaunchMode
