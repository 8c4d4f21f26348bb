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

}  // namespace tarnel::LaunchMode
