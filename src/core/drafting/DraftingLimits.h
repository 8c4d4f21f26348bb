#pragma once

#include <cstddef>

// The drafting engine's fixed limits and its failure sentences.
namespace tarnel::drafting {

// The largest quantity a line change may set.
inline constexpr double maxQuantity = 999;
// The most line changes taken from one answer.
inline constexpr int maxChanges = 80;
inline constexpr const char* unreadable = "The drafted answer wasn't readable. Try again.";
// The most a turn's texts may carry together (UTF-16 code units), as a cabinet list is limited.
inline constexpr std::size_t maxTurnText = 100000;
inline constexpr const char* turnTooLong =
    "That's too much to draft from at once. Say or type at most 100,000 characters at a time.";

}  // namespace tarnel::drafting
