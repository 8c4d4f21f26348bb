#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// A design of the Planwright design application that belongs with a Books quote.
struct LinkedDesign {
    // Why the design belongs with the quote.
    enum class Match { reference, estimate, customer };

    struct Room {
        Decimal width;  // inches
        Decimal depth;
        Decimal height;
        friend bool operator==(const Room&, const Room&) = default;
    };

    std::string id;
    std::string name;
    std::string customer;
    std::optional<Date> updatedAt;
    std::string url;
    std::optional<Room> room;
    std::optional<std::int64_t> itemCount;
    Match match = Match::reference;
    std::optional<std::string> booksQuoteNumber;

    friend bool operator==(const LinkedDesign&, const LinkedDesign&) = default;

    // One design of the server's answer; nothing when any rule fails. `base` is the server address
    // of the current connection: a design elsewhere is refused.
    static std::optional<LinkedDesign> read(const Json& json, std::string_view base);
    // Same scheme and host (ignoring case) and the same effective port.
    static bool sameOrigin(std::string_view url, std::string_view base);

    std::string reason() const;
    // "12′ × 10.5′ room · 3 items", the parts that are known.
    std::string summary() const;
};

std::string rawValue(LinkedDesign::Match match);
std::optional<LinkedDesign::Match> linkedDesignMatchFromRaw(std::string_view raw);

}  // namespace tarnel
