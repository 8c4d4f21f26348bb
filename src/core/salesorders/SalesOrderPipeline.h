#pragma once

#include "core/salesorders/SalesOrderEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct SalesOrderView;

// Every paid quote of one organization on its way to a sales order, in the server's order.
struct SalesOrderPipeline {
    // One summary tile of the pipeline sheet.
    struct Tile {
        enum class Tone { info, error, warning, pass };

        std::string label;
        int count = 0;
        Tone tone = Tone::info;

        friend bool operator==(const Tile&, const Tile&) = default;
    };

    std::string organizationID;
    std::vector<SalesOrderEntry> entries;
    bool canOverride = false;

    friend bool operator==(const SalesOrderPipeline&, const SalesOrderPipeline&) = default;

    // "Paid, to check", "Blocked", "Ready to submit", "Submitted"; quotes of unknown state count in none.
    std::vector<Tile> tiles() const;
    // The pipeline with the quote's entry rewritten from a newer view and moved to the top, changed
    // `now`, keeping when the quote was paid.
    static SalesOrderPipeline with(const SalesOrderView& view, SalesOrderPipeline pipeline, Date now);
};

std::string_view rawValue(SalesOrderPipeline::Tile::Tone tone);
std::optional<SalesOrderPipeline::Tile::Tone> toneFromRaw(std::string_view raw);

}  // namespace tarnel
