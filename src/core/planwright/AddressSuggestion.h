#pragma once

#include "core/common/Json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// One place the Planwright suggests for a partly typed address.
struct AddressSuggestion {
    static constexpr std::size_t minInput = 3;
    static constexpr std::size_t maxInput = 200;
    static constexpr std::size_t limit = 5;

    std::string placeID;
    std::string main;
    std::string secondary;

    friend bool operator==(const AddressSuggestion&, const AddressSuggestion&) = default;

    static std::optional<AddressSuggestion> read(const Json& json);
    // 10 to 400 bytes of A-Z, a-z, 0-9, "_" and "-".
    static bool isPlaceID(std::string_view text);
    // 8 to 36 bytes of the same characters.
    static bool isSession(std::string_view text);
    // A new random UUID, upper-case with hyphens: one per run of typing and choosing.
    static std::string newSession();
    // The typed text with single blanks; nothing unless 3 to 200 UTF-16 units without control characters.
    static std::optional<std::string> input(std::string_view typed);
};

}  // namespace tarnel
