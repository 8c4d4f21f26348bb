#pragma once

#include "core/quotestock/QuoteStockStatusMap.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnel {

// The statuses of a quote's lines kept from one draw to the next. After an edit that left every
// line finding its item as before (a quantity, a rate, a text), only the lines that draw on the
// stock of a line whose quantity changed are worked out again, with their items looked up anew:
// a quantity typed on a long quote costs what its item's lines cost, not the whole quote. Whoever
// keeps it tells it when the catalog or the lines' items may have moved, by asking for `all`.
class QuoteStockStatusKeeper {
public:
    // Every line's status, worked out anew.
    const std::vector<QuoteLineStockStatus>& all(const QuoteStockStatusInputs& inputs);
    // The same after an edit that left the lines in their places, each finding its item as before
    // and the catalog as it was: worked out anew only where a figure could differ, else as `all`.
    const std::vector<QuoteLineStockStatus>& update(const QuoteStockStatusInputs& inputs);

    const std::vector<QuoteLineStockStatus>& statuses() const& { return statuses_; }
    std::vector<QuoteLineStockStatus> statuses() && { return std::move(statuses_); }

private:
    // What the statuses hold beside the lines, the catalog and the time.
    struct Settings {
        StockBasis basis = StockBasis::physical;
        std::string locationID;
        bool catalogLoaded = false;
        bool loading = false;
        double staleLimit = 0;

        friend bool operator==(const Settings&, const Settings&) = default;
    };
    static Settings settingsOf(const QuoteStockStatusInputs& inputs);
    void noteTimes(Date now);

    Settings settings_;
    std::vector<QuoteLineStockStatus> statuses_;
    // Per line: its quantity, its item's and its item's counterpart's identifiers (empty for
    // none), and the read time of its figure.
    std::vector<Decimal> quantities_;
    std::vector<std::string> itemIDs_;
    std::vector<std::string> counterpartIDs_;
    std::vector<std::optional<Date>> readTimes_;
    // When the oldest fresh figure turns stale, and whether a figure without a read time was
    // timed at the draw's moment: past the one, or at another moment with the other, all is new.
    std::optional<Date> turnsStale_;
    bool timedByDraw_ = false;
    std::optional<Date> drawnAt_;
};

}  // namespace tarnel
