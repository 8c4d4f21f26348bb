/*
 * Supplies the demo customers from one set of contact objects, in the shape of Zoho contacts. The
 * directory records, the editable forms and the company names are all derived from these same
 * rows, so a change to a row shows up in each of them. Nothing is cached: each call builds the
 * rows again.
 */
#include "core/customers/CustomerDemoData.h"

#include "core/common/JSONValue.h"

#include "core/common/TarnelError.h"

#include <nlohmann/json.hpp>

namespace tarnel::CustomerDemoData {

std::vector<Json> rows()
{
    // A braced list of pairs that start with text becomes a JSON object. The rows differ in what
    // they carry: 202 has no addresses or mobile number, and 203 has no company name and keeps its
    // person in contact_persons. The order counts, because companyName takes a position.
    return {
        Json{{"contact_id", "201"},
             {"contact_type", "customer"},
             {"contact_name", "Maren Holloway"},
             {"company_name", "Holloway Kitchens · Demo"},
             {"first_name", "Maren"},
             {"last_name", "Holloway"},
             {"email", "maren.holloway@example.com"},
             {"phone", "(555) 014-2231"},
             {"mobile", "(555) 014-7788"},
             {"status", "active"},
             {"billing_address",
              {{"attention", "Maren Holloway"},
               {"address", "48 Alder Lane"},
               {"city", "Millbrook"},
               {"state", "NY"},
               {"zip", "12545"}}},
             {"shipping_address",
              {{"address", "710 Quarry Road"}, {"city", "Stanfordville"}, {"state", "NY"}, {"zip", "12581"}}}},
        Json{{"contact_id", "202"},
             {"contact_type", "customer"},
             {"contact_name", "Theo Brandt"},
             {"company_name", "Brandt Renovations · Demo"},
             {"first_name", "Theo"},
             {"last_name", "Brandt"},
             {"email", "theo@brandt.example.org"},
             {"phone", "(555) 018-4410"},
             {"status", "active"}},
        Json{{"contact_id", "203"},
             {"contact_type", "customer"},
             {"contact_name", "Cedar & Stone Builders · Demo"},
             {"status", "inactive"},
             {"contact_persons", Json::array({{{"contact_person_id", "301"},
                                               {"first_name", "Ines"},
                                               {"last_name", "Okafor"},
                                               {"email", "ines.okafor@example.net"},
                                               {"is_primary_contact", true}}})}},
    };
}

std::vector<Customer> customers(Date now)
{
    std::vector<Customer> read;
    for (const Json& row : rows()) {
        try {
            // Goes through the same reader as any Zoho contact and marks each record as a full
            // one.
            read.push_back(Customer::fromZoho(row, now, true));
        } catch (const TarnelError&) {
            // A refused row is left out; the demo set never fails.
        }
    }
    return read;
}

std::optional<EditableCustomer> editable(const std::string& id)
{
    // Compares the ID as text, so the rows must keep contact_id as a string.
    for (const Json& row : rows())
        if (JSONValue::string(row, "contact_id") == id) return EditableCustomer::fromZohoContact(row);
    return std::nullopt;
}

std::string companyName(std::size_t index)
{
    const std::vector<Json> all = rows();
    // An index past the last row gives empty text instead of reading outside the list.
    if (index >= all.size()) return {};
    const Json& row = all[index];
    // Index 0 gives "Holloway Kitchens · Demo"; index 2 has no company_name and falls back to the
    // contact name, "Cedar & Stone Builders · Demo".
    return JSONValue::string(row, "company_name").value_or(JSONValue::string(row, "contact_name").value_or(""));
}

}  // namespace tarnel::CustomerDemoData
