#pragma once

#include "core/common/Decimal.h"
#include "core/quote/QuoteDiscount.h"
#include "core/storage/NewCustomerQuoteSnapshot.h"
#include "core/storage/QuotePictureRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One quote line as a state key holds it.
struct DraftLineKey {
    std::string id;
    std::string sku;
    Decimal quantity;
    std::optional<Decimal> rate;

    friend bool operator==(const DraftLineKey&, const DraftLineKey&) = default;
};

// The whole state of a quote at one moment: any difference means the quote changed, so a draft
// made from it is stale and an applied draft can no longer be undone. Decimals compare by value.
struct DraftStateKey {
    std::string scope;
    std::vector<DraftLineKey> lines;
    std::optional<std::string> customerID;
    std::optional<QuoteDiscount> discount;
    Decimal shipping;
    std::string shippingText;
    std::optional<std::string> shippingError;
    std::string taxChoice;
    QuoteSheet sheet;
    std::optional<std::string> priceListID;
    bool isNewCustomer = false;
    NewCustomerQuoteForm form;
    NewCustomerQuoteProgress progress;

    friend bool operator==(const DraftStateKey&, const DraftStateKey&) = default;
};

// Two absent keys count as the same quote; one absent and one present as different.
inline bool sameDraftState(const std::optional<DraftStateKey>& a, const std::optional<DraftStateKey>& b)
{
    return a == b;
}

}  // namespace tarnel
