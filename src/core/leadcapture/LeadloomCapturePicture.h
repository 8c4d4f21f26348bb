#pragma once

#include "core/leadcapture/LeadloomPictureType.h"

#include <optional>
#include <string>
#include <utility>

namespace tarnel {

// One picture of a capture: its bytes and the format told from them.
struct LeadloomCapturePicture {
    std::string data;
    LeadloomPictureType type;

    // Nothing when the bytes are none of the three formats.
    static std::optional<LeadloomCapturePicture> make(std::string data)
    {
        const auto type = sniff(data);
        if (!type) return std::nullopt;
        return LeadloomCapturePicture{std::move(data), *type};
    }

    bool operator==(const LeadloomCapturePicture&) const = default;
};

}  // namespace tarnel
