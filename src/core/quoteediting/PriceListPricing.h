#pragma once

#include "core/quote/PriceListRateLine.h"
#include "core/quote/QuoteDraft.h"

#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel {

class ZohoClient;

// Reading a Books price list's rates onto a copy of the quote: the lines named that are Books
// items, from the Planwright server in one call when it can price them all, else from Zoho Books
// one line at a time. A line the list has no rate for keeps its rate and is named afterwards.
class PriceListPricing {
public:
    // The lines to price: in the draft's order, named in `lineIDs` and linked to a Books item.
    PriceListPricing(QuoteDraft draft, const std::set<std::string>& lineIDs);

    const QuoteDraft& draft() const { return draft_; }
    bool needsRates() const { return draft_.priceList.has_value() && !lines_.empty(); }
    // The request of the Planwright route, or nothing when a quantity keeps the lines from it.
    std::optional<std::vector<PriceListRateLine>> planwrightLines() const;
    // Puts the Planwright answer on the lines by position; throws TarnelError when the answer has
    // another number of rates than lines.
    void applyPlanwrightRates(const std::vector<std::optional<Decimal>>& rates);
    // Reads each line's rate from Zoho Books, one request at a time, and puts them on the lines.
    void applyBooksRates(ZohoClient& client, const std::string& organizationID, std::stop_token stop);

    // The lines that got a rate, and the labels and IDs of those that did not.
    const std::set<std::string>& pricedLineIDs() const { return priced_; }
    const std::vector<std::string>& unpricedLabels() const { return unpricedLabels_; }

    // " <list> has no rate for A, B, C and 2 more, so they keep their rates."; empty without labels.
    static std::string unpricedNote(const std::vector<std::string>& labels, const std::string& listName);

    static constexpr std::string_view unreadablePlanwrightAnswer =
        "The Planwright returned price-list rates Tarnel could not read.";

private:
    void apply(const std::vector<std::optional<Decimal>>& rates);

    QuoteDraft draft_;
    std::vector<QuoteDraftLine> lines_;
    std::set<std::string> priced_;
    std::vector<std::string> unpricedLabels_;
};

// Reads a typed discount: empty reads as 0; plain decimal text only; never below 0, and a
// percentage never above 100. Nothing when refused.
std::optional<Decimal> readDiscountText(const std::string& typed, bool percentage);

}  // namespace tarnel
