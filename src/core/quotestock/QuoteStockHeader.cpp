/*
 * Turns the statuses and the load flags into a single header by falling through a fixed order of
 * tests: nothing to show, catalog missing, work in progress, then the figures' age. The first
 * match returns, so moving a test changes which message wins. refreshHelp later reads the title
 * that make chose.
 */
#include "core/quotestock/QuoteStockHeader.h"

#include "core/quotestock/QuoteLineStockStatus.h"

#include <algorithm>

namespace tarnel {

std::optional<QuoteStockHeader> QuoteStockHeader::make(const std::vector<QuoteLineStockStatus>& statuses,
                                                       bool catalogLoaded, bool syncing, bool refreshing, bool failed,
                                                       Date now, std::string_view timeZone)
{
    using Case = QuoteLineStockStatus::Case;
    const bool allNone = std::ranges::all_of(
        statuses, [](const QuoteLineStockStatus& status) { return status.statusCase() == Case::none; });
    if (allNone) return std::nullopt;
    if (!catalogLoaded) {
        if (syncing) return QuoteStockHeader{"Syncing stock…", Tone::busy, std::nullopt};
        return QuoteStockHeader{"Stock not loaded", Tone::missing, "Sync"};
    }
    if (syncing) return QuoteStockHeader{"Syncing stock…", Tone::busy, std::nullopt};
    if (refreshing) return QuoteStockHeader{"Refreshing stock…", Tone::busy, std::nullopt};

    std::optional<Date> oldest;
    bool anyStale = false;
    for (const QuoteLineStockStatus& status : statuses) {
        if (status.statusCase() != Case::figure) continue;
        // The oldest time speaks for the whole quote: of figures read at 9:00 and 9:40, the header
        // names 9:00.
        if (!oldest || *status.asOf() < *oldest) oldest = status.asOf();
        anyStale = anyStale || status.isStale();
    }
    if (!oldest) {
        if (failed) return QuoteStockHeader{"Couldn't refresh stock", Tone::stale, "Refresh"};
        return QuoteStockHeader{"Stock unknown", Tone::missing, "Refresh"};
    }
    const std::string asOf = QuoteLineStockStatus::time(*oldest, now, timeZone);
    // Failure is tested before staleness, so a failed refresh is named even when some figures are
    // stale as well.
    if (failed) return QuoteStockHeader{"Couldn't refresh stock · as of " + asOf, Tone::stale, "Refresh"};
    if (anyStale) return QuoteStockHeader{"Stock as of " + asOf + " · may have changed", Tone::stale, "Refresh"};
    return QuoteStockHeader{"Stock as of " + asOf, Tone::current, "Refresh"};
}

std::optional<std::string> QuoteStockHeader::refreshHelp() const
{
    if (!refreshTitle) return std::nullopt;
    // Matches the title text set in make, so the two must change together.
    if (*refreshTitle == "Sync") return "Sync the catalog";
    return "Read every line's stock from Zoho again";
}

}  // namespace tarnel
