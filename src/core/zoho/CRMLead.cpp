/*
 * Checks the new-customer form and turns it into the body of a lead creation, and stores the form
 * and the results of later steps. createPayload validates first and trims each field again,
 * because validate leaves the members untouched. displayName serves both the length check and the
 * company field, so the name that was measured is the one that is sent.
 */
#include "core/zoho/CRMLead.h"

#include "core/common/StoredJson.h"
#include "core/common/Text.h"
#include "core/zoho/CRMRequestError.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::string CRMLeadInput::displayName() const
{
    const std::string first = text::trimmed(firstName);
    const std::string last = text::trimmed(lastName);
    if (first.empty()) return last;
    if (last.empty()) return first;
    return first + " " + last;
}

void CRMLeadInput::validate() const
{
    const std::string first = text::trimmed(firstName);
    const std::string last = text::trimmed(lastName);
    // Both names are required here, although displayName copes with either one blank.
    if (first.empty() || last.empty()) {
        throw CRMRequestError::rejected("Enter the new customer's first and last name.");
    }
    if (text::graphemeCount(first) > firstNameLimit || text::graphemeCount(last) > lastNameLimit) {
        throw CRMRequestError::rejected("Zoho CRM allows up to 40 characters for first name and 80 for last name.");
    }
    // Names within their own limits can still fail together: 40 and 80 characters plus the space
    // make 121.
    if (text::graphemeCount(displayName()) > displayNameLimit) {
        throw CRMRequestError::rejected(
            "The customer's full name must be 100 characters or fewer to use it as the CRM account name.");
    }
    const std::string address = text::trimmed(email);
    if (!address.empty() &&
        (text::graphemeCount(address) > emailLimit || !text::matchesWholly("[^\\s@]+@[^\\s@]+\\.[^\\s@]+", address))) {
        throw CRMRequestError::rejected("Enter a valid email address, or leave email empty.");
    }
    if (text::graphemeCount(text::trimmed(phone)) > phoneLimit) {
        throw CRMRequestError::rejected("The phone number must be 50 characters or fewer.");
    }
}

Json CRMLeadInput::createPayload() const
{
    validate();
    Json lead = Json::object();
    lead["First_Name"] = text::trimmed(firstName);
    lead["Last_Name"] = text::trimmed(lastName);
    // The full name doubles as the company, so the converted account is named after the customer.
    lead["Company"] = displayName();
    // Blank e-mail and phone are left out of the body, so neither is sent as empty text.
    if (const std::string address = text::trimmed(email); !address.empty()) lead["Email"] = address;
    if (const std::string number = text::trimmed(phone); !number.empty()) lead["Phone"] = number;
    Json payload = Json::object();
    payload["data"] = Json::array({std::move(lead)});
    return payload;
}

void to_json(Json& json, const CRMLeadInput& lead)
{
    // Stored as typed, without trimming or validation, so a form that breaks the rules can be kept
    // and read back.
    json = Json{{"firstName", lead.firstName}, {"lastName", lead.lastName}, {"email", lead.email}, {"phone", lead.phone}};
}

void from_json(const Json& json, CRMLeadInput& lead)
{
    // Filled by position in the order the members are declared; all are strings, so a swapped pair
    // would compile unnoticed.
    lead = CRMLeadInput{stored::text(json, "firstName"), stored::text(json, "lastName"), stored::text(json, "email"),
                        stored::text(json, "phone")};
}

void to_json(Json& json, const CreatedCRMLead& lead) { json = Json{{"id", lead.id}}; }

void from_json(const Json& json, CreatedCRMLead& lead) { lead = CreatedCRMLead{stored::text(json, "id")}; }

void to_json(Json& json, const ConvertedCRMLead& converted)
{
    json = Json{{"accountID", converted.accountID}, {"contactID", converted.contactID}, {"dealID", converted.dealID}};
}

// All three IDs are required, so a stored conversion lacking its deal ID fails to load.
void from_json(const Json& json, ConvertedCRMLead& converted)
{
    converted = ConvertedCRMLead{stored::text(json, "accountID"), stored::text(json, "contactID"),
                                 stored::text(json, "dealID")};
}

void to_json(Json& json, const ImportedCRMAccount& account)
{
    json = Json{{"customerID", account.customerID}, {"accountID", account.accountID}};
}

void from_json(const Json& json, ImportedCRMAccount& account)
{
    account = ImportedCRMAccount{stored::text(json, "customerID"), stored::text(json, "accountID")};
}

}  // namespace tarnel
