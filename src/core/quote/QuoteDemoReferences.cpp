/*
 * Writes demo mode's Books references as JSON objects and passes them through the records' own
 * fromJson readers. The parts are tied together by identifier: the contacts from booksContacts
 * name a tax and an exemption that make defines, and item identifiers come from booksItemID.
 * catalogID goes the other way, from a demo Books item back to the catalog. An object its reader
 * refuses drops out without a message, so a mistake in a field here can show up as a missing
 * record.
 */
#include "core/quote/QuoteDemoReferences.h"

#include "core/common/JSONValue.h"
#include "core/common/Json.h"
#include "core/customers/CustomerDemoData.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <functional>
#include <map>

namespace tarnel {
namespace {

// Reads each object, leaving out any the reader refuses, as a Zoho answer would be read.
template <typename Record>
std::vector<Record> demoRead(const std::vector<Json>& objects)
{
    std::vector<Record> records;
    for (const Json& object : objects) {
        // The try is inside the loop, so a refusal costs one object and the rest are still read.
        try {
            records.push_back(Record::fromJson(object));
        } catch (const std::exception&) {
        }
    }
    return records;
}

// The two active demo directory customers as Books contacts: who they are comes from the directory's
// rows, what only Books keeps (currency, tax treatment) from here.
std::vector<Json> booksContacts()
{
    // Keyed by the directory's contact_id. The tax and exemption identifiers have to match those
    // in make, or a customer would point at a record the demo doesn't hold.
    const std::map<std::string, Json, std::less<>> books{
        {"201", Json{{"currency_code", "USD"}, {"is_taxable", true}, {"tax_id", "401"}}},
        {"202", Json{{"currency_code", "USD"}, {"is_taxable", false}, {"tax_exemption_id", "501"}}},
    };
    std::vector<Json> contacts;
    for (const Json& row : CustomerDemoData::rows()) {
        const auto found = books.find(JSONValue::string(row, "contact_id").value_or(""));
        // Rows not listed above are left out; a row without a contact_id looks up the empty text
        // and goes the same way.
        if (found == books.end()) continue;
        Json contact = found->second;
        // The row is const, and nlohmann's const operator[] needs the key to exist, hence the
        // contains test.
        for (const char* key : {"contact_id", "contact_name", "company_name", "status"})
            if (row.contains(key)) contact[key] = row[key];
        contacts.push_back(std::move(contact));
    }
    return contacts;
}

}  // namespace

// "12" gives "3012", "+5" gives "3005" and "-5" gives "2995", while an empty text, "A7" and "+-5"
// give "3000".
std::string QuoteDemoReferences::booksItemID(std::string_view catalogID)
{
    std::string_view digits = catalogID;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    long long value = 0;
    const char* end = catalogID.data() + catalogID.size();
    const bool numeric = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    // Past this test catalogID holds at least one digit, so the call to front() below is valid.
    if (!numeric) return "3000";
    // from_chars takes a minus sign but not a plus sign.
    const char* start = catalogID.front() == '+' ? catalogID.data() + 1 : catalogID.data();
    auto [ptr, error] = std::from_chars(start, end, value);
    // from_chars reports a number too large for long long; the bounds then keep the value far from
    // where adding 3000 could overflow.
    if (error != std::errc() || ptr != end || value > 1'000'000'000'000'000LL || value < -1'000'000'000'000'000LL)
        return "3000";
    return std::to_string(3000 + value);
}

std::optional<std::string> QuoteDemoReferences::catalogID(std::string_view booksItemID)
{
    // Up to 18 digits fit a long long. A leading zero is refused because std::to_string puts none
    // before a positive number, so "03005" can't have come from booksItemID.
    if (booksItemID.empty() || booksItemID.size() > 18 || booksItemID.front() == '0' ||
        booksItemID.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(booksItemID.data(), booksItemID.data() + booksItemID.size(), value);
    // 3000 is the fallback for IDs that aren't numbers, so it leads back to none, as does anything
    // below it; 3005 gives "5".
    if (error != std::errc() || end != booksItemID.data() + booksItemID.size() || value <= 3000) return std::nullopt;
    return std::to_string(value - 3000);
}

QuoteDemoReferences QuoteDemoReferences::make(const std::vector<InventoryItem>& catalog)
{
    QuoteDemoReferences demo;
    demo.inventoryOrganization = Organization{"1", "Brimmoral · Demo", "USD", 2};
    demo.booksOrganization = Organization{"2", "Brimmoral Books · Demo", "USD", 2};
    demo.customers = demoRead<BooksQuoteCustomer>(booksContacts());
    std::vector<Json> items;
    items.reserve(catalog.size());
    for (const InventoryItem& item : catalog) {
        Json object{{"item_id", booksItemID(item.id)},
                    {"name", item.name},
                    {"sku", item.sku},
                    {"description", item.invoiceDescription},
                    {"unit", item.unit},
                    {"status", "active"},
                    {"can_be_sold", true}};
        // Without a catalog rate the key is left out, not written as null or 0.
        if (item.rate) object["rate"] = jsonNumber(*item.rate);
        items.push_back(std::move(object));
    }
    demo.items = demoRead<BooksQuoteItem>(items);
    demo.taxes = demoRead<BooksTax>({Json{{"tax_id", "401"},
                                          {"tax_name", "MA Sales Tax · Demo"},
                                          {"tax_percentage", "6.25"},
                                          {"tax_type", "tax"},
                                          {"status", "active"}}});
    demo.taxExemptions = demoRead<BooksTaxExemption>({Json{{"tax_exemption_id", "501"},
                                                           {"tax_exemption_code", "RESALE-DEMO"},
                                                           {"description", "Fictional resale exemption"},
                                                           {"type", "customer"}}});
    demo.locations = demoRead<BooksLocation>({Json{{"location_id", "601"},
                                                   {"location_name", "Millbrook · Demo"},
                                                   {"status", "active"},
                                                   {"type", "warehouse"},
                                                   {"is_primary", true}}});
    return demo;
}

}  // namespace tarnel
