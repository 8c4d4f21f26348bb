#include "core/shell/LaunchMode.h"

#include <algorithm>

namespace tarnel::LaunchMode {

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
    if (arguments.empty()) return Answer::none;
    for (const std::string& argument : arguments.subspan(1)) {
        if (argument == versionFlag) return Answer::version;
        if (argument == helpFlag) return Answer::help;
    }
    return Answer::none;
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
           "  --help     print this help and end\n"
           "\n"
           "See tarnel(1) for the links' modes and the files Tarnel keeps.\n";
}

}  // namespace tarnel::LaunchMode
