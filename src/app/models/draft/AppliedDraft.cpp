/*
 * Makes undo records: capture() reads the live quote and so has to run before the first edit,
 * while copying() leaves the record it is given unchanged.
 */
#include "app/models/draft/AppliedDraft.h"

#include "app/models/quote/QuoteModel.h"
#include "app/models/draft/DraftApply.h"

namespace tarnel {

std::shared_ptr<AppliedDraft> AppliedDraft::capture(const QuoteModel& quote)
{
    auto record = std::make_shared<AppliedDraft>();
    record->sheet = quote.sheet();
    record->booksTax = DraftApply::booksTaxChoice(quote);
    record->filledInNumber = quote.filledInNumber();
    if (const auto& discount = quote.draft().discount) {
        record->discountKind = std::string(rawValue(discount->kind));
        record->discountText = discount->value.toString();
    } else {
        record->discountKind = "none";
    }
    record->shipping = DraftApply::plainCharge(quote.draft().shippingCharge);
    record->shippingText = quote.shipping().text();
    // Stays unset in the other cases, so an empty phone can be told from one that wasn't captured.
    if (quote.isNewCustomer() && !quote.newCustomerStarted()) record->newCustomerPhone = quote.newCustomerForm().phone;
    return record;
}

std::shared_ptr<AppliedDraft> AppliedDraft::copying(const AppliedDraft& record, std::vector<DraftUndoLine> lines)
{
    // The key is copied along; only the lines are replaced.
    auto copy = std::make_shared<AppliedDraft>(record);
    copy->lines = std::move(lines);
    return copy;
}

}  // namespace tarnel
