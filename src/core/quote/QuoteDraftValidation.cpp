/*
 * Finds what keeps a quote from being created and words each problem for the user. One pass
 * collects the problems without stopping at the first; the message and the throwing check both run
 * that pass and use its first entry, so the order of the checks decides what the user sees first.
 * Each error carries its case, a label such as an item or tax name, and the finished sentence.
 */
#include "core/quote/QuoteDraft.h"

#include "core/common/Text.h"
#include "core/quote/QuoteJSON.h"

namespace tarnel {

namespace {

using Problem = QuoteDraftValidationError::Case;

// Problems of the quote as a whole have fixed sentences and ignore `label`; the others put it into
// the text.
std::string validationSentence(Problem problem, const std::string& label)
{
    switch (problem) {
    case Problem::invalidSourceItemID:
        return label + " no longer has a valid source item ID. Remove it and add it again.";
    case Problem::invalidBooksItemID: return label + " has an invalid Zoho Books item mapping.";
    case Problem::itemNameRequired: return "The item named " + label + " needs a name.";
    case Problem::invalidQuantity: return label + " needs a quantity greater than zero.";
    case Problem::rateRequired: return label + " has no selling rate. Enter a rate before creating the quote.";
    case Problem::invalidRate: return label + " needs a rate of zero or greater.";
    case Problem::invalidTaxID: return label + " has an invalid Zoho Books tax ID.";
    case Problem::invalidTaxExemptionID: return label + " has an invalid Zoho Books tax exemption ID.";
    case Problem::invalidTaxPercentage:
        return label + " has no valid percentage, so the quote total cannot be estimated.";
    case Problem::invalidLocationID: return label + " has an invalid Zoho Books location ID.";
    case Problem::customerRequired: return "Choose a Zoho Books customer before creating the quote.";
    case Problem::invalidCustomerID:
        return "The selected Zoho Books customer has an invalid ID. Refresh the customer list.";
    case Problem::lineItemsRequired: return "Add at least one item before creating the quote.";
    case Problem::invalidShippingCharge: return "Shipping must be zero or greater.";
    case Problem::invalidDiscount:
        return "Enter a nonnegative discount no greater than the item subtotal (percentage: 0–100).";
    case Problem::invalidPriceList: return "Choose an active sales price list in the quote currency.";
    case Problem::invalidTaxAuthorityID: return "The selected tax authority has an invalid Zoho Books ID.";
    case Problem::invalidCRMDealID: return "The quote has an invalid Zoho CRM deal ID.";
    }
    // Reached only by a value that has no case above.
    return {};
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Checks the shape alone: 36 characters, hyphens at 8, 13, 18 and 23, hex digits of either case
// elsewhere.
bool isUUIDText(std::string_view text)
{
    if (text.size() != 36) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool hyphen = at == 8 || at == 13 || at == 18 || at == 23;
        if (hyphen ? text[at] != '-' : !isHexDigit(text[at])) return false;
    }
    return true;
}

bool isValidLineID(std::string_view id)
{
    if (QuoteJSON::isBooksID(id)) return true;
    // An ID with this prefix is decided here and never tried as an estimate ID. The prefix is 7
    // characters long.
    if (id.starts_with("import-")) return isUUIDText(id.substr(7));
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Runs one step past the last character so that the final piece is closed too; the size test
    // comes first and keeps `id[at]` in range. "estimate-460-2" splits into "estimate", "460" and
    // "2", while an extra or trailing hyphen makes a fourth piece and fails.
    for (std::size_t at = 0; at <= id.size(); ++at) {
        if (at == id.size() || id[at] == '-') {
            pieces.push_back(id.substr(start, at - start));
            start = at + 1;
        }
    }
    return pieces.size() == 3 && pieces[0] == "estimate" && QuoteJSON::isBooksID(pieces[1]) &&
           QuoteJSON::isBooksID(pieces[2]);
}

// A name of nothing but spaces counts as missing, so the SKU stands in, then a general phrase. A
// usable name is returned untrimmed.
std::string lineLabel(const QuoteDraftLine& line)
{
    if (!text::trimmed(line.name).empty()) return line.name;
    if (!line.sku.empty()) return line.sku;
    return "This item";
}

// For values where zero is allowed: rates, discounts, shipping and tax percentages. Quantities
// have their own test because zero fails there.
bool isNegativeOrNaN(const Decimal& value) { return value.isNaN() || value.isNegative(); }

}  // namespace

// The base class is initialized before the members, so the sentence is built while `label` still
// holds its text; the move comes afterwards.
QuoteDraftValidationError::QuoteDraftValidationError(Case errorCase, std::string label)
    : Error(ErrorKind::invalid, validationSentence(errorCase, label)), case_(errorCase), label_(std::move(label))
{
}

std::vector<QuoteDraftValidationError> QuoteDraft::validationErrors() const
{
    std::vector<QuoteDraftValidationError> errors;
    const auto add = [&](Problem problem, std::string label = {}) { errors.emplace_back(problem, std::move(label)); };

    if (!customer_) {
        add(Problem::customerRequired);
    } else {
        if (!QuoteJSON::isBooksID(customer_->id)) add(Problem::invalidCustomerID);
        // The tax further down can report this same case, so it may appear twice in one list.
        if (customer_->taxAuthorityID && !QuoteJSON::isBooksID(*customer_->taxAuthorityID)) {
            add(Problem::invalidTaxAuthorityID);
        }
    }

    if (lines.empty()) add(Problem::lineItemsRequired);
    for (const QuoteDraftLine& line : lines) {
        const std::string label = lineLabel(line);
        if (!isValidLineID(line.sourceItemID)) add(Problem::invalidSourceItemID, label);
        // A line without a Books ID passes; only an ID that is present and malformed is a problem.
        if (line.booksItemID && !QuoteJSON::isBooksID(*line.booksItemID)) add(Problem::invalidBooksItemID, label);
        if (text::trimmed(line.name).empty()) add(Problem::itemNameRequired, label);
        if (line.quantity.isNaN() || !(line.quantity > Decimal())) add(Problem::invalidQuantity, label);
        // A missing rate and a bad one are separate problems with separate sentences. A rate of 0
        // passes.
        if (!line.rate) {
            add(Problem::rateRequired, label);
        } else if (isNegativeOrNaN(*line.rate)) {
            add(Problem::invalidRate, label);
        }
    }

    if (discount) {
        // There is no subtotal while a line lacks a rate. The discount is then judged by its own
        // value alone, and the missing rate has already been reported above.
        const auto sum = subtotal();
        if (isNegativeOrNaN(discount->value) ||
            (discount->kind == QuoteDiscount::Kind::percentage && discount->value > Decimal(100)) ||
            (sum && !discount->amount(*sum))) {
            add(Problem::invalidDiscount);
        }
    }

    if (priceList) {
        const auto& listCurrency = priceList->currencyCode;
        // Currencies are compared only when both sides name one, and without regard to case, so
        // "usd" matches "USD". A list without a currency is not rejected on that ground.
        const bool currencyDiffers = listCurrency && customer_ && customer_->currencyCode &&
                                     text::lowercased(*listCurrency) != text::lowercased(*customer_->currencyCode);
        if (!text::isASCIIDigits(priceList->id) || !priceList->isActive || !priceList->isSales || currencyDiffers) {
            add(Problem::invalidPriceList);
        }
    }

    if (isNegativeOrNaN(shippingCharge)) add(Problem::invalidShippingCharge);

    if (tax_) {
        if (!QuoteJSON::isBooksID(tax_->id)) add(Problem::invalidTaxID, tax_->name);
        if (tax_->taxAuthorityID && !QuoteJSON::isBooksID(*tax_->taxAuthorityID)) add(Problem::invalidTaxAuthorityID);
        // A tax of 0 percent passes, but a tax with no percentage does not, because the total
        // could not be worked out.
        if (!tax_->percentage || isNegativeOrNaN(*tax_->percentage)) add(Problem::invalidTaxPercentage, tax_->name);
    }
    // Checked apart from the tax, since a draft read from its stored form bypasses the setters and
    // may hold both.
    if (taxExemption_ && !QuoteJSON::isBooksID(taxExemption_->id)) {
        add(Problem::invalidTaxExemptionID, taxExemption_->code);
    }
    if (location && !QuoteJSON::isBooksID(location->id)) add(Problem::invalidLocationID, location->name);
    if (crmDealID && !text::isASCIIDigits(*crmDealID)) add(Problem::invalidCRMDealID);
    return errors;
}

std::optional<std::string> QuoteDraft::validationMessage() const
{
    const auto errors = validationErrors();
    if (errors.empty()) return std::nullopt;
    return errors.front().errorDescription();
}

void QuoteDraft::validate() const
{
    const auto errors = validationErrors();
    // Throwing copies the error, so it outlives the local list.
    if (!errors.empty()) throw errors.front();
}

}  // namespace tarnel
