// The customer directory from Zoho Inventory's contacts, and one customer's detail.
#include "core/zoho/ZohoClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/customers/ZohoContact.h"
#include "core/zoho/CRMValue.h"
#include "core/zoho/ZohoListPage.h"
#include "core/zoho/ZohoPaging.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace tarnel {

// Builds the directory page by page: readPage turns a response into contacts, drops repeats and
// reports its progress to ZohoPaging::readPages. An error on one page abandons the whole read, and
// the list is returned only at the end.
std::vector<Customer> ZohoClient::customers(std::string_view organizationID, std::stop_token stop)
{
    const std::string organization(organizationID);
    std::vector<Customer> found;
    std::unordered_set<std::string> seen;

    JsonReader::Parser parser;
    const ZohoListPage::Layout layout{.listKeys = {"contacts", {}}, .rowKeys = &Customer::zohoKeys()};

    const auto readPage = [&](int page) {
        // The filter asks for every status, so inactive customers belong to the directory too.
        const ZohoQuery query{{"page", std::to_string(page)},
                              {"per_page", std::to_string(ZohoPaging::pageSize)},
                              {"filter_by", "Status.All"},
                              {"sort_column", "contact_name"}};
        const ZohoRelayResponse response = relay("contacts", organization, query, ZohoRelayService::inventory,
                                                 RequestMethod::get(), false, nullptr, stop);
        const Date fetchedAt = clock_.now();
        // Contacts ask for a fixed page size and take no page context given as a list.
        std::vector<ZohoContact> rows;
        ZohoPaging::PageContext context;
        // Both ways of reading fill the same rows and context, so the checks below apply equally.
        // The fallback parses the response already received and sends no new request.
        if (auto read = ZohoListPage::read<ZohoContact>(parser, response, layout, [&](const JsonMembers& row) {
                return ZohoContact::fromZohoMembers(row, fetchedAt);
            })) {
            rows = std::move(read->rows);
            context = read->context;
        } else {
            const Json answer = this->answer("contacts", ZohoService::inventory, RequestMethod::get(), {}, response);
            const Json* list = JSONValue::objectList(answer, "contacts");
            if (!list)
                throw TarnelError("Zoho returned an incomplete customer directory. The previous directory was kept.");
            for (const Json& row : *list) rows.push_back(ZohoContact::fromZoho(row, fetchedAt));
            context = ZohoPaging::pageContext(answer, false, false);
        }

        std::size_t added = 0;
        for (ZohoContact& row : rows) {
            // A single such contact stops the whole read. The check must come before the ID is
            // dereferenced below.
            if (!row.identified()) {
                throw TarnelError(
                    "Zoho returned a contact without its ID or type. The previous customer directory was kept.");
            }
            // Vendors count as seen, so a page of vendors still moves the read on.
            if (!seen.insert(*row.id).second) continue;
            ++added;
            // A vendor has an ID but no customer. A page of 4 new vendors thus reports 4 new rows
            // while the directory stays the same length.
            if (row.customer) found.push_back(std::move(*row.customer));
        }
        // Moving the customers out leaves the rows in place, so the size is still the number of
        // rows received.
        return ZohoPaging::PageRead{context, rows.size(), added};
    };
    ZohoPaging::readPages(readPage, "Zoho contact pagination did not finish. The previous customer directory was kept.",
                          stop);
    return found;
}

// Reads a single contact by its ID. The ID is checked first because it becomes part of the request
// path.
Customer ZohoClient::customerDetail(std::string_view id, std::string_view organizationID, std::stop_token stop)
{
    if (!CRMValue::isID(id)) throw TarnelError("Invalid Zoho customer ID.");
    const Json answer = request("contacts/" + std::string(id), std::string(organizationID), {}, ZohoService::inventory,
                                RequestMethod::get(), {}, stop);
    const Json* contact = JSONValue::member(answer, "contact");
    if (!contact || !contact->is_object()) throw TarnelError("Zoho did not return this customer's details.");
    Customer customer = Customer::fromZoho(*contact, clock_.now(), true);
    // Compared after parsing, so that details of another contact cannot be returned under the
    // requested ID.
    if (customer.id != id) {
        throw TarnelError("Zoho returned a different contact. This customer's details were not replaced.");
    }
    return customer;
}

}  // namespace tarnel
