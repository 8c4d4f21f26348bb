/*
 * Turns a quote draft into the JSON body of a Zoho Books estimate. The draft's own checks run
 * first, then the customer, tax and location identifiers are held to ASCII digits, and the line
 * items are built before the body that takes them over. A failed identifier check throws, so the
 * caller gets a complete body or none. The draft itself is not changed.
 */
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/quote/QuoteDraft.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

using Problem = QuoteDraftValidationError::Case;

// Zoho takes its identifiers as ASCII digits only; a Books ID of another script's digits passes
// the quote's own checks but is stopped here, before anything is sent.
void requireZohoID(const std::string& id, Problem problem, const std::string& label = {})
{
    if (!text::isASCIIDigits(id)) throw QuoteDraftValidationError(problem, label);
}

// A line without a Books item sends no `item_id`, so its SKU is put in front of the description
// instead: SKU "A-1" with the text "Blue" gives "SKU: A-1", a line break and "Blue".
std::string lineDescription(const QuoteDraftLine& line)
{
    if (line.booksItemID || line.sku.empty()) return line.description;
    std::string description = "SKU: " + line.sku;
    if (!line.description.empty()) description += "\n" + line.description;
    return description;
}

}  // namespace

Json QuoteDraft::createEstimatePayload() const
{
    // Has to come first: `customer_` and each line's rate are dereferenced below without a test of
    // their own.
    validate();
    const BooksQuoteCustomer& customer = *customer_;
    requireZohoID(customer.id, Problem::invalidCustomerID);
    // The chosen tax's authority wins; the customer's is used when there is no tax or the tax
    // names none.
    const std::optional<std::string>& taxAuthorityID =
        tax_ && tax_->taxAuthorityID ? tax_->taxAuthorityID : customer.taxAuthorityID;
    if (taxAuthorityID) requireZohoID(*taxAuthorityID, Problem::invalidTaxAuthorityID);
    if (tax_) requireZohoID(tax_->id, Problem::invalidTaxID, tax_->name);
    if (taxExemption_) requireZohoID(taxExemption_->id, Problem::invalidTaxExemptionID, taxExemption_->code);
    if (location) requireZohoID(location->id, Problem::invalidLocationID, location->name);

    Json items = Json::array();
    for (const QuoteDraftLine& line : lines) {
        Json item = Json::object();
        item["name"] = line.name;
        item["quantity"] = jsonNumber(line.quantity);
        // The rate is rounded as an amount, while the quantity above is passed on unrounded.
        item["rate"] = jsonNumber(Format::roundedAmount(*line.rate));
        if (line.booksItemID) {
            requireZohoID(*line.booksItemID, Problem::invalidBooksItemID, line.name);
            item["item_id"] = *line.booksItemID;
        }
        if (auto description = lineDescription(line); !description.empty()) item["description"] = std::move(description);
        if (!line.unit.empty()) item["unit"] = line.unit;
        if (tax_) item["tax_id"] = tax_->id;
        if (location) item["location_id"] = location->id;
        items.push_back(std::move(item));
    }

    Json body = Json::object();
    body["customer_id"] = customer.id;
    body["line_items"] = std::move(items);
    body["shipping_charge"] = jsonNumber(Format::roundedAmount(shippingCharge));
    // The discount applies to the whole estimate, before tax; without one all three keys stay out.
    if (discount) {
        body["discount"] = discount->zohoValue();
        body["discount_type"] = "entity_level";
        body["is_discount_before_tax"] = true;
    }
    if (priceList) body["pricebook_id"] = priceList->id;
    if (tax_) body["tax_id"] = tax_->id;
    if (taxExemption_) body["tax_exemption_id"] = taxExemption_->id;
    if (taxAuthorityID) body["tax_authority_id"] = *taxAuthorityID;
    if (location) body["location_id"] = location->id;
    if (crmDealID) body["zcrm_potential_id"] = *crmDealID;
    if (designLink) {
        if (auto reference = designLink->booksReference()) body["reference_number"] = std::move(*reference);
    }
    return body;
}

}  // namespace tarnel
