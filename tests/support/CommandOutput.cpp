#include "support/CommandOutput.h"

#include <cstdio>

namespace tarnel::testing {

std::string commandOutput(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");  // NOLINT(cert-env33-c): the test's own tools on its own files
    if (pipe == nullptr) return output;
    char buffer[512];
    for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
    ::pclose(pipe);
    return output;
}

}  // namespace tarnel::testing
