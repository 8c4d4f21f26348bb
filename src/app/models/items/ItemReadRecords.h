#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Clock.h"
#include "core/common/Date.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace tarnel {

// What the live reads of catalog items found, item by item: the number each read started under,
// the read that last answered each stock basis and when, when a failed read may go again on its
// own, and the quote lines whose stock could not be read. Read numbers only grow, so an answer of an
// older read than the one last taken for its item is refused.
class ItemReadRecords {
public:
    // An item answered less than this ago is not read again on its own.
    static constexpr double recentSeconds = 30;
    // An item whose read failed is not read again on its own for this long.
    static constexpr double retrySeconds = 300;

    explicit ItemReadRecords(Clock& clock) : clock_(&clock) {}

    // A read number after every earlier one.
    std::int64_t nextRead() { return ++reads_; }
    std::int64_t reads() const { return reads_; }

    // Takes the answer of read `startedAt` for `id` unless a later read's answer was taken. A
    // complete answer counts as answering `answering` and ends an older quote-stock failure.
    bool accept(const std::string& id, std::int64_t startedAt, bool complete, const std::set<StockBasis>& answering);
    // Whether `basis` of `key` was answered by a read after read `number`.
    bool answeredSince(const std::string& key, std::int64_t number, StockBasis basis) const;
    // When `bases` of `key` were answered, for kits, whose own fetch time says nothing of their parts.
    void noteAnsweredAt(const std::string& key, const std::set<StockBasis>& bases, Date readAt);
    // Whether `detail`, the item's stored detail, was read in `basis` less than `recentSeconds` ago.
    bool recent(const InventoryItem& detail, StockBasis basis) const;

    // A failed read of `key` holds its routine reads off for `retrySeconds`; a complete one ends that.
    void readFailed(const std::string& key);
    void readAnswered(const std::string& key) { retryAt_.erase(key); }
    bool retryDue(const std::string& key) const;

    // Read `startedAt` could not give `key`'s stock for the quote (none when a later read was taken).
    void quoteReadFailed(const std::string& key, std::int64_t startedAt);
    // A read of `key` that another went past ended, and nothing answered it after read `since`.
    void quoteReadMissed(const std::string& key, std::int64_t since);
    // An incomplete answer still answered `bases` of `key`: later reads of the quote need not ask again.
    void noteAnswered(const std::string& key, const std::set<StockBasis>& bases);
    // A quote read of `key` could not run (held too long, or Zoho refused); a complete answer ends that.
    void refuseQuoteRead(const std::string& key) { quoteStockRefused_.insert(key); }
    void clearQuoteRefusals() { quoteStockRefused_.clear(); }

    // A change made here supersedes every read of `id` started before it.
    void supersede(const std::string& id) { started_[id] = nextRead(); }

    // Forgets every item's records; read numbers go on growing.
    void forget();

    // The earliest fetch time of the item's stock in `basis` and of its components.
    static Date itemsReadAt(const InventoryItem& item, StockBasis basis);

    const std::map<std::string, std::int64_t>& started() const { return started_; }
    const std::map<std::string, Date>& retryAt() const { return retryAt_; }
    const std::map<std::string, std::map<StockBasis, Date>>& answeredAt() const { return answeredAt_; }
    const std::map<std::string, std::map<StockBasis, std::int64_t>>& answeredBy() const { return answeredBy_; }
    const std::map<std::string, Date>& quoteStockFailedAt() const { return quoteStockFailedAt_; }
    const std::map<std::string, std::int64_t>& quoteStockFailedRead() const { return quoteStockFailedRead_; }
    const std::set<std::string>& quoteStockRefused() const { return quoteStockRefused_; }

private:
    Clock* clock_;
    std::int64_t reads_ = 0;
    std::map<std::string, std::int64_t> started_;
    std::map<std::string, std::map<StockBasis, std::int64_t>> answeredBy_;
    std::map<std::string, std::map<StockBasis, Date>> answeredAt_;
    std::map<std::string, Date> retryAt_;
    std::map<std::string, Date> quoteStockFailedAt_;
    std::map<std::string, std::int64_t> quoteStockFailedRead_;
    std::set<std::string> quoteStockRefused_;
};

}  // namespace tarnel
