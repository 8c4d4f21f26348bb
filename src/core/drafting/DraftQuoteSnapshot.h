#pragma once

#include "core/quote/QuoteDraft.h"
#include "core/storage/QuotePictureRecords.h"

#include <functional>
#include <string>
#include <utility>

namespace tarnel {

// The quote as the drafting engine sees it: values taken at one moment, and the test of whether
// the chosen price list prices a line, answered for that same moment.
struct DraftQuoteSnapshot {
    using PricesFromList = std::function<bool(const std::string& sku, const std::string& lineID)>;

    QuoteDraft draft;
    QuoteSheet sheet;
    std::string currencyCode;
    bool isNewCustomer = false;
    std::string taxChoice;
    PricesFromList pricesFromListTest;

    const std::vector<QuoteDraftLine>& lines() const { return draft.lines; }
    bool pricesFromList(const std::string& sku, const std::string& lineID) const
    {
        return pricesFromListTest && pricesFromListTest(sku, lineID);
    }
};

}  // namespace tarnel
