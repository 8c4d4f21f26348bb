#pragma once

#include "core/catalog/QuoteStockCatalog.h"
#include "core/catalog/StockBasis.h"
#include "core/common/Date.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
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
    // read needs no read from this pass. `heldUntil` is the hold deadline carried over by a restart.
    QuoteStockPassPlan(bool force, std::int64_t asked, int budget = routineBudget,
                       std::optional<Date> heldUntil = std::nullopt)
        : force_(force), asked_(asked), budget_(budget), heldUntil_(heldUntil)
    {
    }

    bool force() const { return force_; }
    std::int64_t asked() const { return asked_; }
    int budget() const { return budget_; }
    std::optional<Date> heldUntil() const { return heldUntil_; }

    // The items the pass would read now, in reading order.
    std::vector<InventoryItem> candidates(const QuoteStockPassState& state) const;
    // Whether a pass with these candidates starts at all.
    bool starts(const std::vector<InventoryItem>& candidates) const;
    // Whether the item is still worth reading when its turn comes.
    bool wanted(const std::string& key, const QuoteStockPassState& state) const;
    // Whether a read numbered after `asked` answered the item for the basis.
    bool answeredSince(const std::string& key, const QuoteStockPassState& state) const;

    // A routine pass finishes once its budget is spent.
    bool budgetSpent() const { return !force_ && budget_ < 1; }
    // An entry ended; only a request that reached Zoho costs budget.
    void entryEnded(bool requestSent);
    // How long the entry may wait for its turn: no limit until a held item comes round again, then
    // what is left of one hold for all of them (none: no limit).
    std::optional<double> turnWithin(bool comingRoundAgain, Date now);
    // The pass that replaces this one: forced when either is, with what is left of the budget, and
    // the hold deadline unless the restart is forced.
    QuoteStockPassPlan restarted(bool force, bool requestSent) const;

    // Whether the header reports a failed refresh: an item the quote still depends on failed its
    // last read or was refused. Failures of items no longer on the quote do not count.
    static bool refreshFailed(const QuoteStockCatalog& catalog, const std::vector<QuoteDraftLine>& lines,
                              const InventoryItemDetails& details, const std::map<std::string, Date>& failedAt,
                              const std::set<std::string>& refused);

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
    int budget_;
    std::optional<Date> heldUntil_;
};

}  // namespace tarnel
