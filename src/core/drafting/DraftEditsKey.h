#pragma once

#include "core/common/Decimal.h"
#include "core/drafting/Proposal.h"
#include "core/quote/QuoteDiscount.h"
#include "core/quote/QuoteDraftLine.h"
#include "core/storage/QuotePictureRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One quote line as the staff's edits shape it: which line, how many.
struct DraftEditedLine {
    std::string id;
    Decimal quantity;

    friend bool operator==(const DraftEditedLine&, const DraftEditedLine&) = default;
};

// The shape of a quote that only the staff's edits and a draft's line changes decide. What Zoho
// fills in by itself (Books rates, the Books customer, the tax choice, the shipping text, the
// new-customer progress) and the sheet's quote number are left out, so Books finishing its work
// does not count as a change.
struct DraftEditsKey {
    std::string scope;
    std::vector<DraftEditedLine> lines;
    std::optional<QuoteDiscount> discount;
    Decimal shipping;
    std::optional<std::string> priceListID;
    std::string prospectName;
    std::string phone;
    std::string project;
    std::string assemblyFeeText;
    std::optional<QuoteSheet::PictureTax> customTax;
    // "started" or "", then the form's first and last name, email, phone, deal name and amount;
    // none unless the quote is for a new customer.
    std::optional<std::vector<std::string>> newCustomer;

    friend bool operator==(const DraftEditsKey&, const DraftEditsKey&) = default;
};

namespace drafting {

// The quote's lines as edited lines.
std::vector<DraftEditedLine> editedLines(const std::vector<QuoteDraftLine>& lines);

// The edited lines once `changes` are in place, in their order: a change works on its line id,
// else its item's id (skipped without both); quantity 0 removes the first line with that id,
// another quantity sets it, or adds it at the end when no line has it.
std::vector<DraftEditedLine> editedLinesWith(std::vector<DraftEditedLine> lines,
                                             const std::vector<LineChange>& changes);

}  // namespace drafting
}  // namespace tarnel
