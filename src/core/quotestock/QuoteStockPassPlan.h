#pragma once

#include "core/catalog/QuoteStockCatalog.h"
#include "core/catalog/StockBasis.h"
#include "core/common/Date.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarnel {

struct QuoteDraftLine;

// What a quote stock pass knows at one moment: the quote, the newest details and the model's
// record of earlier reads.
struct QuoteStockPassState {
    const QuoteStockCatalog& catalog;
    const std::vector<QuoteDraftLine>& lines;
    const InventoryItemDetails& details;
    StockBasis basis;
    Date now;
    // When the latest failed read of an item was recorded.
    const std::map<std::string, Date>& failedAt;
    // The read number under which an item was last answered, by basis.
    const std::map<std::string, std::map<StockBasis, std::int64_t>>& readAnswered;
};

// The decisions of a pass over the quote's items that need no model: which items it reads and in
// what order, whether an item is still wanted, and what a failed read means. A routine pass reads
// only stale items, oldest first, within a small budget, and leaves recently failed items alone; a
// forced pass (the user's refresh) reads every item.
class QuoteStockPassPlan {
public:
    // Reads that may reach Zoho in one routine pass.
    static constexpr int routineBudget = 4;
    // Spacing between the reads of a pass, in seconds.
    static constexpr double pauseBeforeRead = 0.25;
    // How long, in all, a forced pass waits for items another read holds.
    static constexpr double hold = 5;

    // `asked` is the model's read counter when the pass was asked for: an item answered by a later
    // read needs no read from this pass.
    QuoteStockPassPlan(bool force, std::int64_t asked) : force_(force), asked_(asked) {}

    bool force() const { return force_; }
    std::int64_t asked() const { return asked_; }

    // The items the pass would read now, in reading order.
    std::vector<InventoryItem> candidates(const QuoteStockPassState& state) const;
    // Whether a pass with these candidates and this budget starts at all.
    bool starts(const std::vector<InventoryItem>& candidates, int budget) const;
    // Whether the item is still worth reading when its turn comes.
    bool wanted(const std::string& key, const QuoteStockPassState& state) const;
    // Whether a read numbered after `asked` answered the item for the basis.
    bool answeredSince(const std::string& key, const QuoteStockPassState& state) const;

    // How one read of the pass went wrong.
    struct ReadFailure {
        enum class Kind { cancelled, requestsPaused, requestsLimited, other };
        Kind kind = Kind::other;
        // The pass itself was cancelled, or the model's work was reset, since the read began.
        bool passEnded = false;
        // Another read went past this one while its request was in flight.
        bool turnSuperseded = false;
        // The gate withdrew the read's queued request before it was sent.
        bool withdrawn = false;
    };
    // What the pass does about it.
    struct FailureOutcome {
        enum class Then { nextEntry, finish, stop, endUntouched };
        Then then = Then::nextEntry;
        bool recordFailure = false;
        // The item goes into the refused set.
        bool refuseItem = false;
        // So does every later entry with another key that is still wanted.
        bool refuseRest = false;

        friend bool operator==(const FailureOutcome&, const FailureOutcome&) = default;
    };
    FailureOutcome afterFailure(const ReadFailure& failure) const;

private:
    bool force_;
    std::int64_t asked_;
};

}  // namespace tarnel
