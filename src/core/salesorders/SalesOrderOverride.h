#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// Who overrode a failing check, why and when.
struct SalesOrderOverride {
    static constexpr std::size_t minimumReason = 3;
    static constexpr std::size_t maximumReason = 500;

    std::string by;
    std::string reason;
    std::optional<Date> at;

    friend bool operator==(const SalesOrderOverride&, const SalesOrderOverride&) = default;

    // Nothing unless the value is an object; otherwise never fails.
    static std::optional<SalesOrderOverride> read(const Json* value);
    // Runs of white space and line breaks become one space; none at either end.
    static std::string normalized(std::string_view reason);
    // At least 3 characters and at most 500 UTF-16 units, once normalized.
    static bool isValidReason(std::string_view reason);
    // What the reason field keeps of a typed or pasted text: its first 500 characters as seen.
    static std::string kept(std::string_view typed);
};

}  // namespace tarnel
