#pragma once

#include "core/common/Decimal.h"
#include "core/pictures/QuotePicture.h"
#include "core/planwright/ShippingEstimate.h"
#include "core/quote/CreatedEstimate.h"
#include "core/quote/QuoteDraft.h"
#include "core/storage/NewCustomerQuoteSnapshot.h"
#include "core/storage/QuotePictureRecords.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {

// Everything an undo of the quote puts back. What was done in Zoho, the Books reference lists
// and the busy flags are not here: undo never takes them back.
struct QuoteUndoState {
    QuoteDraft draft;
    std::set<std::string> preservedRateLineIDs;
    std::string discountText;
    std::optional<std::string> discountError;
    std::string shippingText;
    std::optional<std::string> shippingError;
    std::string shippingDestination;
    std::optional<ShippingEstimate> shippingEstimate;
    std::optional<Decimal> estimatedShipping;
    std::string sourceCustomerAddress;
    QuoteSheet sheet;
    std::optional<std::string> automaticNumber;
    std::optional<QuotePicture> automaticContent;  // what the quote printed when that number was filled in
    std::vector<std::string> designNotes;
    bool usesDefaultTax = true;
    std::optional<std::string> pendingCustomerTaxDefaultsForID;
    bool invalidatedTaxSelection = false;
    std::optional<std::string> importedCurrencyCode;
    bool preservesImportedChoices = false;
    std::optional<std::string> sourceCustomerID;
    std::string sourceCustomerPhone;
    bool isNewCustomer = false;  // only while the new-customer workflow has not started
    NewCustomerQuoteForm newCustomerForm;
    std::optional<CreatedEstimate> createdEstimate;  // only while it matches the current revision

    friend bool operator==(const QuoteUndoState&, const QuoteUndoState&) = default;
};

// The title of a step no operation named: the quote's own change first, then the texts and the
// new-customer details around it.
std::string describeQuoteEdit(const QuoteUndoState& before, const QuoteUndoState& after);

// Which settled edits fold into the step before: the same title on the same lines (or the same
// fields of the new-customer form). A pure reordering gets a key of its own, so it never merges.
std::string quoteEditMergeKey(const std::string& title, const QuoteUndoState& before, const QuoteUndoState& after);

}  // namespace tarnel
