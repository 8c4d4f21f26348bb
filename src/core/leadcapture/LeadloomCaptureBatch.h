#pragma once

#include "core/leadcapture/LeadloomCapturePicture.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The pictures and the note of one capture, as the user put them together.
struct LeadloomCaptureBatch {
    std::vector<LeadloomCapturePicture> pictures;
    std::string note;

    // The note trimmed of white space and line breaks; nothing when that leaves nothing.
    std::optional<std::string> noteText() const;
    bool isEmpty() const { return pictures.empty() && !noteText(); }
    // Pictures that may still be added.
    std::size_t room() const;

    // Throws the first problem as a LeadloomCaptureError of kind batch: too many pictures, a picture
    // too large, nothing at all, a note too long. Counts bytes and scalars, decodes nothing.
    void validate() const;
};

}  // namespace tarnel
