#pragma once

#include <string>

namespace tarnel::testing {

// What a shell command line writes to its standard output; empty when it cannot be started.
std::string commandOutput(const std::string& command);

}  // namespace tarnel::testing
