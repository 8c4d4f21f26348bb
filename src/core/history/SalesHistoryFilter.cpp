/*
 * Turns the user's filter into either query items for a request or a local test of single entries.
 * Both routes start from the same cleaned text and the same day bounds, which are half-open spans
 * of milliseconds in the given time zone.
 */
#include "core/history/SalesHistoryFilter.h"

#include "core/common/CalendarDays.h"
#include "core/common/Text.h"
#include "core/history/SalesHistory.h"

#include <cmath>

namespace tarnel {

// Rounding keeps a time that lands just below a whole millisecond as a double from losing one.
std::int64_t unixMilliseconds(Date date) { return std::llround(date.unixSeconds() * 1000.0); }

// Whitespace is collapsed before the cut, so repeated spaces do not use up the limit.
std::string SalesHistoryFilter::query() const
{
    return text::firstGraphemes(text::collapsedWhitespace(text), maximumText);
}

SalesHistoryFilter::Bounds SalesHistoryFilter::bounds(std::string_view timeZone) const
{
    Bounds bounds;
    if (from)
        if (const auto start = startOfCalendarDay(*from, timeZone)) bounds.from = unixMilliseconds(*start);
    // The end moves by a calendar day, not 24 hours, since a day with a clock change can be
    // shorter or longer. A day that cannot be worked out leaves its bound unset.
    if (to)
        if (const auto start = startOfCalendarDay(*to, timeZone))
            if (const auto after = addingCalendarDays(*start, 1, timeZone)) bounds.to = unixMilliseconds(*after);
    return bounds;
}

std::optional<std::string> SalesHistoryFilter::problem(std::string_view timeZone) const
{
    const Bounds days = bounds(timeZone);
    // Equality counts as reversed because the end is exclusive: from the 6th to the 5th gives
    // midnight of the 6th twice, while a single day gives two different midnights.
    if (days.from && days.to && *days.from >= *days.to) return std::string(datesReversed);
    return std::nullopt;
}

bool SalesHistoryFilter::isEmpty() const { return query().empty() && !kind && !from && !to; }

std::vector<std::pair<std::string, std::string>> SalesHistoryFilter::queryItems(std::string_view timeZone) const
{
    std::vector<std::pair<std::string, std::string>> items;
    if (std::string q = query(); !q.empty()) items.emplace_back("q", std::move(q));
    // Unknown is the decoder's fallback, so it is not sent, though matches still compares it.
    if (kind && *kind != SalesHistoryEntry::Kind::unknown) items.emplace_back("kind", std::string(rawValue(*kind)));
    const Bounds days = bounds(timeZone);
    if (days.from) items.emplace_back("from", std::to_string(*days.from));
    if (days.to) items.emplace_back("to", std::to_string(*days.to));
    return items;
}

std::string SalesHistoryFilter::foldedQuery() const { return text::folded(query()); }

bool SalesHistoryFilter::matches(const SalesHistoryEntry& entry, std::string_view timeZone) const
{
    return matches(entry, bounds(timeZone), foldedQuery());
}

bool SalesHistoryFilter::matches(const SalesHistoryEntry& entry, const Bounds& days, std::string_view folded) const
{
    if (kind && *kind != entry.kind) return false;
    // An entry with an unreadable time is dropped only when a day bound is set.
    if (days.from || days.to) {
        const auto created = SalesHistory::date(entry.createdAt);
        if (!created) return false;
        const std::int64_t at = unixMilliseconds(*created);
        if (days.from && at < *days.from) return false;
        if (days.to && at >= *days.to) return false;
    }
    if (folded.empty()) return true;
    // The folded query must lie within one field; words spread over two fields do not match.
    for (const std::string_view each : entry.searchable())
        if (text::folded(each).find(folded) != std::string::npos) return true;
    return false;
}

}  // namespace tarnel
