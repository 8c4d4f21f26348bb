#pragma once

#include <array>
#include <string_view>

namespace tarnel::streetsuffixes {

// One street suffix name or variant and its Postal Service standard abbreviation, lower case.
struct SuffixRow {
    std::string_view key;
    std::string_view standard;
};

// The street suffix abbreviations of USPS Publication 28, Appendix C1, sorted by key; generated
// by streetsuffixes/generate.py.
extern const std::array<SuffixRow, 549> suffixRows;

}  // namespace tarnel::streetsuffixes
