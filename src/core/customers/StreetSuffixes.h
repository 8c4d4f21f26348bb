#pragma once

#include <string_view>
#include <unordered_map>

namespace tarnel {

// The folding tables of the street key, built once on first use; keys are lower-case ASCII letters.
namespace StreetSuffixes {

using Table = std::unordered_map<std::string_view, std::string_view>;

// Every USPS street suffix name and common variant to its standard abbreviation; every standard
// abbreviation also maps to itself (549 entries, 202 standard forms).
const Table& suffixes();
// The eight compass directions and their abbreviations to the abbreviation (16 entries).
const Table& directions();

}  // namespace StreetSuffixes

}  // namespace tarnel
