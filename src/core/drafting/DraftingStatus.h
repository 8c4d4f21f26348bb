#pragma once

#include "core/common/Date.h"
#include "core/drafting/DraftingProgress.h"

#include <string>

namespace tarnel::drafting {

// What the drafting row says at `now`: who drafts and the step the draft is likely at, then "…"
// and, from three seconds on, the seconds since it started.
std::string draftingStatus(const DraftingProgress& progress, Date now);

}  // namespace tarnel::drafting
