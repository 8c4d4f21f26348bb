/*
 * Gathers parts of a quote into keys without changing the quote. The state key takes the whole
 * sheet, the customer, the tax choice and the new customer's progress, while the edits key picks
 * out single sheet fields and so leaves out others, such as the number. Both carry the caller's
 * scope.
 */
#include "app/models/draft/DraftQuoteKeys.h"

#include "app/models/quote/QuoteModel.h"

namespace tarnel::draftKeys {

std::vector<DraftLineKey> linesKey(const QuoteModel& quote)
{
    std::vector<DraftLineKey> keys;
    keys.reserve(quote.lines().size());
    // Follows the quote's line order, so the same lines in another order give a different list.
    for (const QuoteDraftLine& line : quote.lines()) keys.push_back({line.id(), line.sku, line.quantity, line.rate});
    return keys;
}

DraftStateKey stateKey(const QuoteModel& quote, const std::string& scope)
{
    const QuoteDraft& draft = quote.draft();
    DraftStateKey key;
    key.scope = scope;
    key.lines = linesKey(quote);
    if (draft.customer()) key.customerID = draft.customer()->id;
    key.discount = draft.discount;
    key.shipping = draft.shippingCharge;
    // The typed text and its error are kept beside the charge, since the text can differ from the
    // charge the draft holds.
    key.shippingText = quote.shipping().text();
    key.shippingError = quote.shipping().error();
    key.taxChoice = quote.taxChoice();
    key.sheet = quote.sheet();
    if (draft.priceList) key.priceListID = draft.priceList->id;
    key.isNewCustomer = quote.isNewCustomer();
    key.form = quote.newCustomerForm();
    key.progress = quote.newCustomerProgress();
    return key;
}

DraftEditsKey editsKey(const QuoteModel& quote, const std::string& scope,
                       const std::optional<std::vector<DraftEditedLine>>& lines)
{
    const QuoteDraft& draft = quote.draft();
    const QuoteSheet& sheet = quote.sheet();
    DraftEditsKey key;
    key.scope = scope;
    // Lines passed in replace the quote's own, even when the list is empty; only nullopt reads
    // them from the quote.
    key.lines = lines ? *lines : drafting::editedLines(quote.lines());
    key.discount = draft.discount;
    key.shipping = draft.shippingCharge;
    if (draft.priceList) key.priceListID = draft.priceList->id;
    key.prospectName = sheet.prospectName;
    key.phone = sheet.phone;
    key.project = sheet.project;
    key.assemblyFeeText = sheet.assemblyFeeText;
    key.customTax = sheet.customTax;
    // Left unset for other quotes, which keeps them distinct from a new customer with a blank
    // form.
    if (quote.isNewCustomer()) {
        const NewCustomerQuoteForm& form = quote.newCustomerForm();
        key.newCustomer = std::vector<std::string>{quote.newCustomerStarted() ? "started" : "",
                                                   form.firstName,
                                                   form.lastName,
                                                   form.email,
                                                   form.phone,
                                                   form.dealName,
                                                   form.amount};
    }
    return key;
}

// The key with the changes worked into the quote's present lines; the remaining fields are read
// from the quote as it stands.
DraftEditsKey editsKey(const QuoteModel& quote, const std::string& scope, const std::vector<LineChange>& changes)
{
    return editsKey(quote, scope, drafting::editedLinesWith(drafting::editedLines(quote.lines()), changes));
}

}  // namespace tarnel::draftKeys
