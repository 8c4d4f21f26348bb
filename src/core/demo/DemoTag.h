#pragma once

#include <string>
#include <string_view>

namespace tarnel {

// The tail of a demo document number made for a record: its id without dashes, cut to four
// characters and upper-cased.
std::string demoTag(std::string_view id);

}  // namespace tarnel
