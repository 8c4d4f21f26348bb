#pragma once

#include "core/drafting/DraftLinesApplied.h"
#include "core/drafting/DraftStateKey.h"
#include "core/storage/QuotePictureRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class QuoteModel;

// The undo record of a draft applied to the quote: the quote's details as they were before, and
// one undo line for each line change, in the order the changes were made. Held by shared pointer:
// the session knows its record by identity.
class AppliedDraft {
public:
    // The quote before a draft is applied; no lines yet.
    static std::shared_ptr<AppliedDraft> capture(const QuoteModel& quote);
    // Every field of `record` but its lines, which are `lines`.
    static std::shared_ptr<AppliedDraft> copying(const AppliedDraft& record, std::vector<DraftUndoLine> lines);

    // The quote's state as the applied draft left it: the undo is offered while the quote is so.
    // None until the session publishes the record.
    std::optional<DraftStateKey> key;
    std::vector<DraftUndoLine> lines;
    QuoteSheet sheet;
    std::string booksTax;  // "none", "tax:" + id or "exempt:" + id
    std::optional<std::string> filledInNumber;
    std::string discountKind;  // "none", "amount" or "percentage"
    std::string discountText;  // plain decimal text; empty without a discount
    std::string shipping;      // plain decimal text; empty for a zero charge
    std::string shippingText;
    std::optional<std::string> newCustomerPhone;  // only for a new customer whose workflow had not started
};

}  // namespace tarnel
