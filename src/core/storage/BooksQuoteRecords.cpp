/*
 * Turns Books replies into checked quote records, and those records into stored JSON and back. The
 * two fromZoho readers share the helpers in the unnamed namespace, which trim text and let an ID
 * through only when it is number text. The stored forms of customer and estimate use their own key
 * names, not Zoho's, so a stored record cannot be read again with fromZoho. A kept record has no
 * field handling at all and passes through as one JSON object.
 */
#include "core/storage/BooksQuoteRecords.h"

#include "core/common/JSONValue.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// The trimmed text of a Zoho key; empty when it gives none.
std::string zohoText(const Json& object, std::string_view key)
{
    return text::trimmed(JSONValue::string(object, key).value_or(""));
}

std::optional<std::string> zohoOptionalText(const Json& object, std::string_view key)
{
    std::string value = zohoText(object, key);
    if (value.empty()) return std::nullopt;
    return value;
}

// Text that fails the number check counts as missing, so a malformed optional ID is dropped
// quietly, while zohoRequiredID turns the same case into an error.
std::optional<std::string> zohoOptionalID(const Json& object, std::string_view key)
{
    std::string value = zohoText(object, key);
    if (!text::isNumberText(value)) return std::nullopt;
    return value;
}

std::string zohoRequiredID(const Json& object, std::string_view key, std::string_view subject)
{
    auto id = zohoOptionalID(object, key);
    if (!id) throw TarnelError("Zoho returned " + std::string(subject) + " without a valid ID.");
    return *id;
}

}  // namespace

BooksQuoteCustomer BooksQuoteCustomer::fromZoho(const Json& contact)
{
    BooksQuoteCustomer customer;
    customer.id = zohoRequiredID(contact, "contact_id", "a Books customer");
    // The first key with text wins, in this order. With a blank contact_name, no display_name and
    // company_name "North Shop", the first two rounds leave the name empty and the third sets
    // "North Shop", which then also becomes the company.
    for (const char* key : {"contact_name", "display_name", "company_name"}) {
        customer.name = zohoText(contact, key);
        if (!customer.name.empty()) break;
    }
    if (customer.name.empty()) customer.name = "Unnamed customer";
    customer.company = zohoText(contact, "company_name");
    customer.status = zohoText(contact, "status");
    customer.currencyCode = zohoOptionalText(contact, "currency_code");
    // Stays unset when Books gives no answer, which is kept apart from an explicit false; to_json
    // then leaves the key out.
    customer.isTaxable = JSONValue::boolean(contact, "is_taxable");
    customer.taxID = zohoOptionalID(contact, "tax_id");
    customer.taxExemptionID = zohoOptionalID(contact, "tax_exemption_id");
    customer.taxAuthorityID = zohoOptionalID(contact, "tax_authority_id");
    return customer;
}

CreatedEstimate CreatedEstimate::fromZoho(const Json& estimate)
{
    CreatedEstimate created;
    created.id = zohoRequiredID(estimate, "estimate_id", "a created estimate");
    created.number = zohoText(estimate, "estimate_number");
    // Lower-cased before the comparison below, so "Draft" passes too and the status kept is
    // exactly "draft".
    created.status = text::lowercased(zohoText(estimate, "status"));
    created.crmDealID = zohoOptionalID(estimate, "zcrm_potential_id");
    if (created.status != "draft") throw TarnelError("Zoho did not confirm that the new estimate is a draft.");
    return created;
}

void to_json(Json& json, const BooksQuoteCustomer& customer)
{
    json =
        Json{{"id", customer.id}, {"name", customer.name}, {"company", customer.company}, {"status", customer.status}};
    stored::putOptional(json, "currencyCode", customer.currencyCode);
    stored::putOptional(json, "isTaxable", customer.isTaxable);
    stored::putOptional(json, "taxID", customer.taxID);
    stored::putOptional(json, "taxExemptionID", customer.taxExemptionID);
    stored::putOptional(json, "taxAuthorityID", customer.taxAuthorityID);
}

void from_json(const Json& json, BooksQuoteCustomer& customer)
{
    // Filled by position, so the arguments must follow the member order in the header; the first
    // four are all plain strings, and a swapped pair would still compile.
    customer = BooksQuoteCustomer{stored::text(json, "id"),
                                  stored::text(json, "name"),
                                  stored::text(json, "company"),
                                  stored::text(json, "status"),
                                  stored::optionalText(json, "currencyCode"),
                                  stored::optionalBoolean(json, "isTaxable"),
                                  stored::optionalText(json, "taxID"),
                                  stored::optionalText(json, "taxExemptionID"),
                                  stored::optionalText(json, "taxAuthorityID")};
}

void to_json(Json& json, const CreatedEstimate& estimate)
{
    json = Json{{"id", estimate.id}, {"number", estimate.number}, {"status", estimate.status}};
    stored::putOptional(json, "crmDealID", estimate.crmDealID);
}

void from_json(const Json& json, CreatedEstimate& estimate)
{
    estimate =
        CreatedEstimate{stored::text(json, "id"), stored::text(json, "number"), stored::text(json, "status"), stored::optionalText(json, "crmDealID")};
}

void to_json(Json& json, const KeptRecord& record)
{
    auto parsed = parseJson(record.objectText);
    // Text that does not parse, or parses to something other than an object, such as "[1]", is
    // written as {}, so the stored form is an object either way.
    json = parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
}

void from_json(const Json& json, KeptRecord& record) { record = KeptRecord{writeJson(stored::object(json))}; }

}  // namespace tarnel
