#pragma once

#include "core/leadcapture/LeadloomCapturePicture.h"

#include <QImage>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Turns what is added to a capture batch (file bytes, dropped or pasted picture data, a screen
// grab) into a PNG, JPEG or WebP picture of at most `budget` bytes, or refuses it. No state; runs
// on the caller's thread.
namespace tarnel::LeadloomPictureFitter {

inline constexpr std::size_t budget = 3'800'000;
// The ladder's first fixed edge: a picture too large to decode whole is decoded at it, where its
// decoder can give that.
inline constexpr int largestEdge = 4096;

// The long edges a picture is tried at: its own, then 4096, 3072, 2048 and 1600, none above its own.
std::vector<int> ladder(int longEdge);

// Bytes already an accepted picture within the budget come back untouched once their pixels are
// seen to decode; anything else is decoded and fitted as an image, at `largestEdge` when it is too
// large to decode whole. Headers are read first, within the bounds of `PictureDecoder`. Nothing for
// bytes that are no picture or too large to decode.
std::optional<LeadloomCapturePicture> fit(std::string data);
// `orientation` is an Exif orientation (1 to 8), or none for an upright picture such as a grab. A
// PNG is tried only for an upright picture; then JPEG at shrinking sizes, the orientation carried
// as metadata and the pixels never turned.
std::optional<LeadloomCapturePicture> fit(const QImage& image, std::optional<int> orientation);

}  // namespace tarnel::LeadloomPictureFitter
