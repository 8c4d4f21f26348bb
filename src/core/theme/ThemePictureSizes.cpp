/*
 * Works out the sizes at which a picture is tried, without enlarging it.
 */
#include "core/theme/ThemePictureSizes.h"

#include <algorithm>
#include <cmath>

namespace tarnel {

std::vector<int> ThemePictureSizes::sides(int width, int height)
{
    const int longer = std::max(width, height);
    if (longer <= 0) return {};
    const int first = std::min(longer, firstSide);
    std::vector<int> result{first};
    for (const int side : smallerSides) {
        // The strict test avoids a duplicate: 800 gives 800, 640 and so on.
        if (side < first) result.push_back(side);
    }
    return result;
}

std::pair<int, int> ThemePictureSizes::scaled(int width, int height, int side)
{
    const double f = std::min(double(side) / std::max(width, height), 1.0);
    // A height of 1 in 4000 by 1 at side 1000 rounds to 0 and is raised to 1.
    const auto along = [f](int length) { return std::max(1, static_cast<int>(std::round(length * f))); };
    return {along(width), along(height)};
}

}  // namespace tarnel
