/*
 * Composes the wording of the customer section and the new customer form from the records passed
 * in. The functions keep no state, and those returning an optional give nothing when there is no
 * line to show.
 */
#include "core/quotecustomer/QuoteCustomerTexts.h"

#include "core/shell/DesignShortcut.h"

namespace tarnel::customertext {

std::string noCustomer()
{
    return "In Customers, select the customer for this quote and press " + designShortcutLabel("⌥↩") +
           ". Only that customer is matched in Zoho Books; the full Books customer directory is not downloaded.";
}

std::string newCustomerButton() { return "New customer · " + designShortcutLabel("⌘⇧N"); }

std::optional<std::string> companyLine(const BooksQuoteCustomer& customer)
{
    // The comparison is exact, so a company differing from the name only in case is still shown.
    if (customer.company.empty() || customer.company == customer.name) return std::nullopt;
    return customer.company;
}

std::string matchLine(const BooksQuoteCustomer& customer)
{
    // An empty ID marks a customer known by name only, not yet matched in Books.
    std::string line = customer.id.empty() ? "Imported name · choose the matching Books customer"
                                           : "Matched to this Books organization";
    if (customer.currencyCode && !customer.currencyCode->empty()) line += " · " + *customer.currencyCode;
    return line;
}

std::string closingDateLine(const std::string& date, bool walkIn)
{
    return "Closing date: " + date + " · " + (walkIn ? "today, for a walk-in" : "one week from creation");
}

std::optional<std::string> leadLine(const NewCustomerQuoteProgress& progress)
{
    if (!progress.lead) return std::nullopt;
    return "CRM lead: " + progress.lead->id;
}

std::optional<std::string> conversionLine(const NewCustomerQuoteProgress& progress)
{
    // The three IDs come from one conversion record, so they appear together or not at all.
    if (!progress.converted) return std::nullopt;
    const ConvertedCRMLead& converted = *progress.converted;
    return "Account: " + converted.accountID + " · Contact: " + converted.contactID + "\nDeal: " + converted.dealID;
}

std::optional<std::string> estimateLine(const NewCustomerQuoteProgress& progress)
{
    if (!progress.estimate) return std::nullopt;
    const CreatedEstimate& estimate = *progress.estimate;
    // Falls back to the record's ID when the estimate has no number.
    return "Books quote: " + (estimate.number.empty() ? estimate.id : estimate.number);
}

std::optional<std::string> previousPipelineNote(const NewCustomerQuoteForm& form)
{
    // Shown only while there is pipeline text without an ID; choosing a pipeline from the menu
    // removes the note.
    if (form.pipelineID || form.pipeline.empty()) return std::nullopt;
    return "Previously entered: " + form.pipeline + ". Select the matching pipeline above.";
}

std::string retryTitle(bool canRecoverBooksImport)
{
    return canRecoverBooksImport ? "Customer not in Books? Check before retrying…" : "Check Zoho, then retry…";
}

}  // namespace tarnel::customertext
