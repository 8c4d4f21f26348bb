#pragma once

#include "core/common/Date.h"
#include "core/history/SalesHistoryEntry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

// The filter of the sales history: free text, a kind and a span of whole days. Days are counted in
// a time zone named by its IANA id (empty: the computer's own), the user's calendar.
struct SalesHistoryFilter {
    static constexpr std::size_t maximumText = 100;

    std::string text;
    std::optional<SalesHistoryEntry::Kind> kind;
    std::optional<Date> from;
    std::optional<Date> to;

    friend bool operator==(const SalesHistoryFilter&, const SalesHistoryFilter&) = default;

    // Milliseconds since 1970: the start of the `from` day and of the day after `to` (exclusive).
    struct Bounds {
        std::optional<std::int64_t> from;
        std::optional<std::int64_t> to;
    };

    // The text's words joined by single spaces, cut to `maximumText` characters.
    std::string query() const;
    Bounds bounds(std::string_view timeZone) const;
    // "The end date is before the start date." when the days are the wrong way round.
    std::optional<std::string> problem(std::string_view timeZone) const;
    bool isEmpty() const;
    std::vector<std::pair<std::string, std::string>> queryItems(std::string_view timeZone) const;
    // The local matching of the demo history.
    bool matches(const SalesHistoryEntry& entry, std::string_view timeZone) const;
    // The same with the bounds and the folded query worked out once, for a whole list.
    bool matches(const SalesHistoryEntry& entry, const Bounds& days, std::string_view foldedQuery) const;
    std::string foldedQuery() const;

    static constexpr std::string_view datesReversed = "The end date is before the start date.";
};

// Milliseconds since 1970, rounded halves away from zero.
std::int64_t unixMilliseconds(Date date);

}  // namespace tarnel
