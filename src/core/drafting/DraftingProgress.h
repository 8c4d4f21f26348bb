#pragma once

#include "core/common/Date.h"
#include "core/drafting/DraftLineReader.h"

#include <string>
#include <vector>

namespace tarnel {

// A drafting turn while it runs: who drafts, whether it refines a pending draft, and the lines
// read so far from the streamed answer of the latest attempt.
struct DraftingProgress {
    Date started;
    std::string by;
    bool refining = false;
    std::vector<StreamedDraftLine> lines;
    int attempt = 1;

    friend bool operator==(const DraftingProgress&, const DraftingProgress&) = default;
};

}  // namespace tarnel
