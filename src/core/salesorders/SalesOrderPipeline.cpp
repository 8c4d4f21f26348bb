/*
 * Counts a pipeline's entries by state into four summary tiles and folds a newer view of one quote
 * back into the list. The tiles are computed from the entries on each call, so they follow a
 * change made by with() without any update step. The tone conversions share one spelling, since
 * toneFromRaw() searches with rawValue().
 */
#include "core/salesorders/SalesOrderPipeline.h"

#include "core/salesorders/SalesOrderView.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace tarnel {

namespace {

int countIn(const std::vector<SalesOrderEntry>& entries, std::initializer_list<SalesOrderState> states)
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [states](const SalesOrderEntry& entry) {
        return std::find(states.begin(), states.end(), entry.state) != states.end();
    }));
}

}  // namespace

std::vector<SalesOrderPipeline::Tile> SalesOrderPipeline::tiles() const
{
    using State = SalesOrderState;
    // Each state is named in at most one tile, so no entry counts twice. Quotes being checked,
    // being submitted or uncertain stay under "Ready to submit": one ready and two uncertain
    // entries give 3.
    return {
        {"Paid, to check", countIn(entries, {State::unchecked}), Tile::Tone::info},
        {"Blocked", countIn(entries, {State::blocked}), Tile::Tone::error},
        {"Ready to submit", countIn(entries, {State::ready, State::checking, State::submitting, State::uncertain}),
         Tile::Tone::warning},
        {"Submitted", countIn(entries, {State::submitted}), Tile::Tone::pass},
    };
}

// The pipeline is taken by value, so a caller that passes a copy keeps its own list unchanged.
SalesOrderPipeline SalesOrderPipeline::with(const SalesOrderView& view, SalesOrderPipeline pipeline, Date now)
{
    auto& entries = pipeline.entries;
    const auto same = [&view](const SalesOrderEntry& entry) { return entry.estimateID == view.estimateID; };
    const auto first = std::find_if(entries.begin(), entries.end(), same);
    // The paid date has to be copied out before the erase below, which invalidates `first`. A
    // quote that was not listed yet gets none.
    const std::optional<Date> paidAt = first == entries.end() ? std::nullopt : first->paidAt;
    // Removes every entry of the quote, so duplicates also end as the single one inserted next.
    entries.erase(std::remove_if(entries.begin(), entries.end(), same), entries.end());
    // The values are matched to the entry's fields by position. The two counts share a type, as do
    // the two dates, so a swap would still compile.
    entries.insert(entries.begin(), SalesOrderEntry{view.estimateID, view.estimateNumber, view.customerName, view.state,
                                                    view.errors, view.warnings, view.salesOrderNumber, now, paidAt});
    return pipeline;
}

std::string_view rawValue(SalesOrderPipeline::Tile::Tone tone)
{
    using Tone = SalesOrderPipeline::Tile::Tone;
    switch (tone) {
    case Tone::info:
        return "info";
    case Tone::error:
        return "error";
    case Tone::warning:
        return "warning";
    case Tone::pass:
        break;
    }
    return "pass";
}

std::optional<SalesOrderPipeline::Tile::Tone> toneFromRaw(std::string_view raw)
{
    using Tone = SalesOrderPipeline::Tile::Tone;
    // A new tone has to be added to this array as well, or its raw text would not be read back.
    for (const Tone tone : std::array{Tone::info, Tone::error, Tone::warning, Tone::pass})
        if (rawValue(tone) == raw) return tone;
    return std::nullopt;
}

}  // namespace tarnel
