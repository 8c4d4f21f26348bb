#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace tarnel {

// The limits and steps by which a wallpaper picture is read and shrunk to fit a theme.
namespace ThemePictureSizes {

inline constexpr std::int64_t maxFileSize = 40 * 1048576;
inline constexpr int firstSide = 1600;
inline constexpr std::array<int, 8> smallerSides{1280, 1024, 800, 640, 480, 360, 256, 160};
inline constexpr std::array<double, 5> jpegQualities{0.82, 0.7, 0.58, 0.46, 0.35};

// The longer sides to try, largest first; empty for a picture without pixels.
std::vector<int> sides(int width, int height);
// The picture's size scaled so its longer side is at most `side`, each side at least 1 pixel.
std::pair<int, int> scaled(int width, int height, int side);

}  // namespace ThemePictureSizes

}  // namespace tarnel
