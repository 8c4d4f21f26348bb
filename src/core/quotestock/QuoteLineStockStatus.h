#pragma once

#include "core/catalog/StockBasis.h"
#include "core/common/Date.h"
#include "core/quote/QuoteLineStock.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct QuoteDraftLine;

// What the composer shows of one quote line's stock: a figure with the time it was read, or why
// there is none. Pure: every time comes in as `now`, and the day of a read time is decided in the
// given IANA time zone (empty: the computer's own).
class QuoteLineStockStatus {
public:
    enum class Case { figure, none, loading, notLoaded, unknown };

    // A figure read longer ago than this is shown as possibly changed.
    static constexpr double staleAfter = 900;
    // While the quote is open, a figure read longer ago than this is read again.
    static constexpr double refreshAfter = 300;
    // How long a failed read holds its item back.
    static constexpr double retryAfter = 300;

    // `mayHaveItem` and `loading` only count while the catalog is not loaded.
    QuoteLineStockStatus(const QuoteLineStock& stock, std::optional<Date> asOf, bool mayHaveItem, bool catalogLoaded,
                         bool loading, Date now, double staleLimit = staleAfter);

    static QuoteLineStockStatus figure(const QuoteLineStock& stock, Date asOf, bool stale);
    static QuoteLineStockStatus none() { return QuoteLineStockStatus(Case::none); }
    static QuoteLineStockStatus loading() { return QuoteLineStockStatus(Case::loading); }
    static QuoteLineStockStatus notLoaded() { return QuoteLineStockStatus(Case::notLoaded); }
    static QuoteLineStockStatus unknown() { return QuoteLineStockStatus(Case::unknown); }

    // Whether the line can stand for a catalog item at all: not an imported line, and a line
    // loaded from Books only with a Books item and a SKU.
    static bool mayHaveItem(const QuoteDraftLine& line);

    Case statusCase() const { return case_; }
    // The figure's stock and read time; nothing for every other case.
    std::optional<QuoteLineStock> stock() const { return stock_; }
    std::optional<Date> asOf() const { return asOf_; }
    bool isStale() const { return stale_; }
    bool needsAttention() const { return stock_ && stock_->needsAttention(); }

    // "Only 3 ea available", "Loading stock…"; nothing for `none`.
    std::optional<std::string> label(std::string_view unit) const;
    // "as of 9:41 AM" for a stale figure; nothing otherwise.
    std::optional<std::string> staleNote(Date now, std::string_view timeZone = {}) const;
    // The badge's longer explanation.
    std::string help(StockBasis basis, Date now, std::string_view timeZone = {}) const;

    // A read time: "9:41 AM" on the day of `now`, "Mar 3, 11:58 PM" on any other day; AM and PM
    // whatever the user's locale.
    static std::string time(Date date, Date now, std::string_view timeZone = {});
    // The oldest read time among the figures that are out of stock or short.
    static std::optional<Date> shortageAsOf(const std::vector<QuoteLineStockStatus>& statuses);
    // The identifiers, in order, that may be read now: never failed, or failed more than
    // `retryAfter` seconds ago.
    static std::vector<std::string> awaitingRetry(const std::vector<std::string>& ids,
                                                  const std::map<std::string, Date>& failedAt, Date now);

    friend bool operator==(const QuoteLineStockStatus&, const QuoteLineStockStatus&) = default;

private:
    explicit QuoteLineStockStatus(Case statusCase) : case_(statusCase) {}

    Case case_ = Case::none;
    std::optional<QuoteLineStock> stock_;
    std::optional<Date> asOf_;
    bool stale_ = false;
};

}  // namespace tarnel
