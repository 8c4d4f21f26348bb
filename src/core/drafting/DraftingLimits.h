#pragma once

// The drafting engine's fixed limits and its one failure sentence.
namespace tarnel::drafting {

// The largest quantity a line change may set.
inline constexpr double maxQuantity = 999;
// The most line changes taken from one answer.
inline constexpr int maxChanges = 80;
inline constexpr const char* unreadable = "The drafted answer wasn't readable. Try again.";

}  // namespace tarnel::drafting
