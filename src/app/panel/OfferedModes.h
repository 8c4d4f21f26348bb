#pragma once

#include "core/documents/SearchMode.h"

#include <algorithm>
#include <array>

namespace tarnel {

// The search modes whose models exist, in the modes' order. A link, key, tab or menu entry naming
// another is refused until its model lands, so the panel never shows an empty mode.
inline constexpr std::array offeredSearchModes = allSearchModes;

inline bool offersSearchMode(SearchMode mode)
{
    return std::find(offeredSearchModes.begin(), offeredSearchModes.end(), mode) != offeredSearchModes.end();
}

// The mode at a place of `allSearchModes` (0 items … 9 sales returns), as the mode keys number them.
inline SearchMode modeAt(int place)
{
    return allSearchModes[static_cast<std::size_t>(std::clamp(place, 0, static_cast<int>(allSearchModes.size()) - 1))];
}

// The offered mode `step` places after `mode` (before it when negative), wrapping around.
inline SearchMode offeredModeAfter(SearchMode mode, int step)
{
    const auto count = static_cast<int>(offeredSearchModes.size());
    const auto found = std::find(offeredSearchModes.begin(), offeredSearchModes.end(), mode);
    const int place = found == offeredSearchModes.end() ? 0 : static_cast<int>(found - offeredSearchModes.begin());
    return offeredSearchModes[static_cast<std::size_t>(((place + step) % count + count) % count)];
}

}  // namespace tarnel
