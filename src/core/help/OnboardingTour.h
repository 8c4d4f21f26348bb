#pragma once

#include "core/help/TourStep.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tarnel {

// The first-run tour's seven cards and the rule that moves between them.
namespace OnboardingTour {

// The seven steps, in order; `openSearchKeys` names the keys that open search ("Ctrl+Shift+Space"),
// in step 2's message and as its first row.
std::vector<TourStep> steps(std::string_view openSearchKeys);

// The step `offset` away from `from`: kept at the first step going back, none past the last step
// (the tour ends) or when there are no steps.
std::optional<int> step(int from, int offset, int count);

}  // namespace OnboardingTour

}  // namespace tarnel
