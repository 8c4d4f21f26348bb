#pragma once

#include <string>

namespace tarnel {

// A new random (version 4) UUID in its standard upper-case text form, 36 characters.
std::string randomUUIDText();

}  // namespace tarnel
