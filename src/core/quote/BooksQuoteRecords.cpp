/*
 * Reads Books records from JSON, picks a default tax and location for a quote, finds items by SKU,
 * and saves and reloads the records. Two JSON shapes are in play: the fromJson functions take the
 * service's keys such as "contact_id" and fill in placeholder names, while to_json and from_json
 * use this program's own keys such as "id". The pickers look at active records only and return a
 * copy, or nothing when the choice is not clear. The unresolved functions build records that have
 * no Books ID yet.
 */
#include "core/quote/BooksQuoteRecords.h"

#include "core/catalog/SearchIndex.h"
#include "core/common/JSONValue.h"
#include "core/common/StoredJson.h"
#include "core/common/Text.h"
#include "core/quote/QuoteJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// Empty text counts as missing, so a blank name gets the fallback too.
std::string trimmedOr(const Json& json, std::string_view key, std::string_view fallback)
{
    auto read = QuoteJSON::text(JSONValue::member(json, key));
    return read.empty() ? std::string(fallback) : read;
}

std::string trimmedText(const Json& json, std::string_view key) { return QuoteJSON::text(JSONValue::member(json, key)); }

// Anything but "inactive", in any letter case, counts as active, including an empty status.
// Records built from a few fields, as the estimate import does, are therefore active.
bool isInactiveStatus(std::string_view status) { return text::lowercased(status) == "inactive"; }

// Words of a name cut at every character that `keeps` refuses, lower-cased, empty words dropped.
template <class Keeps>
std::vector<std::string> recordNameWords(std::string_view name, Keeps keeps)
{
    std::vector<std::string> words;
    std::u32string word;
    // Works on whole characters instead of bytes, so that a letter of several bytes is not cut in
    // two.
    for (char32_t scalar : text::scalars(text::lowercased(name))) {
        if (keeps(scalar)) {
            word.push_back(scalar);
        } else if (!word.empty()) {
            words.push_back(text::utf8(word));
            word.clear();
        }
    }
    // The last word has no separator after it to push it.
    if (!word.empty()) words.push_back(text::utf8(word));
    return words;
}

}  // namespace

BooksQuoteCustomer BooksQuoteCustomer::fromJson(const Json& json)
{
    BooksQuoteCustomer customer;
    // An unusable customer ID ends the read with an exception, whereas the optional IDs below are
    // simply left absent.
    customer.id = QuoteJSON::requiredID(JSONValue::member(json, "contact_id"), "a Books customer");
    // The first name that is not empty wins, so a customer with only a company name is shown under
    // that name, and company holds the same text.
    for (const char* key : {"contact_name", "display_name", "company_name"}) {
        customer.name = trimmedText(json, key);
        if (!customer.name.empty()) break;
    }
    if (customer.name.empty()) customer.name = "Unnamed customer";
    customer.company = trimmedText(json, "company_name");
    customer.status = trimmedText(json, "status");
    customer.currencyCode = QuoteJSON::optionalText(JSONValue::member(json, "currency_code"));
    // Stays optional, so that "not stated" can be told from false.
    customer.isTaxable = JSONValue::boolean(json, "is_taxable");
    customer.taxID = QuoteJSON::optionalID(JSONValue::member(json, "tax_id"));
    customer.taxExemptionID = QuoteJSON::optionalID(JSONValue::member(json, "tax_exemption_id"));
    customer.taxAuthorityID = QuoteJSON::optionalID(JSONValue::member(json, "tax_authority_id"));
    return customer;
}

// Leaves id unset and marks the customer active, so isActive() accepts it before it has been
// matched with a Books record.
BooksQuoteCustomer BooksQuoteCustomer::unresolved(std::string name, std::optional<std::string> currencyCode)
{
    BooksQuoteCustomer customer;
    customer.name = std::move(name);
    customer.status = "active";
    customer.currencyCode = std::move(currencyCode);
    return customer;
}

bool BooksQuoteCustomer::isActive() const { return !isInactiveStatus(status); }

BooksQuoteItem BooksQuoteItem::fromJson(const Json& json)
{
    BooksQuoteItem item;
    item.id = QuoteJSON::requiredID(JSONValue::member(json, "item_id"), "a Books item");
    item.name = trimmedOr(json, "name", "Unnamed item");
    item.sku = trimmedText(json, "sku");
    item.description = trimmedText(json, "description");
    item.unit = trimmedText(json, "unit");
    // A missing rate stays absent and does not turn into a price of zero.
    item.rate = JSONValue::number(json, "rate");
    item.status = trimmedText(json, "status");
    item.canBeSold = JSONValue::boolean(json, "can_be_sold");
    return item;
}

bool BooksQuoteItem::isActive() const { return !isInactiveStatus(status); }

BooksTax BooksTax::fromJson(const Json& json)
{
    BooksTax tax;
    tax.id = QuoteJSON::requiredID(JSONValue::member(json, "tax_id"), "a tax");
    tax.name = trimmedOr(json, "tax_name", "Unnamed tax");
    // No error is raised for a missing percentage. The caller has to test for it, as the estimate
    // import does before it uses the tax.
    tax.percentage = JSONValue::number(json, "tax_percentage");
    tax.type = trimmedText(json, "tax_type");
    tax.status = trimmedText(json, "status");
    tax.taxAuthorityID = QuoteJSON::optionalID(JSONValue::member(json, "tax_authority_id"));
    return tax;
}

BooksTax BooksTax::unresolved(std::string name, std::optional<Decimal> percentage,
                              std::optional<std::string> expectedBooksID)
{
    BooksTax tax;
    tax.name = std::move(name);
    tax.percentage = percentage;
    tax.status = "active";
    // The ID that is expected is kept apart from id, so an unresolved tax is not taken for one
    // that was read from Books.
    tax.expectedBooksID = std::move(expectedBooksID);
    return tax;
}

bool BooksTax::isActive() const { return !isInactiveStatus(status); }

BooksTaxExemption BooksTaxExemption::fromJson(const Json& json)
{
    BooksTaxExemption exemption;
    exemption.id = QuoteJSON::requiredID(JSONValue::member(json, "tax_exemption_id"), "a tax exemption");
    exemption.code = trimmedOr(json, "tax_exemption_code", "Unnamed exemption");
    exemption.description = trimmedText(json, "description");
    exemption.type = trimmedText(json, "type");
    return exemption;
}

// Exemptions have no status, so unlike the other unresolved records this one is not marked active.
BooksTaxExemption BooksTaxExemption::unresolved(std::string code, std::optional<std::string> expectedBooksID)
{
    BooksTaxExemption exemption;
    exemption.code = std::move(code);
    exemption.expectedBooksID = std::move(expectedBooksID);
    return exemption;
}

BooksLocation BooksLocation::fromJson(const Json& json)
{
    BooksLocation location;
    location.id = QuoteJSON::requiredID(JSONValue::member(json, "location_id"), "a Books location");
    location.name = trimmedOr(json, "location_name", "Unnamed location");
    location.status = trimmedText(json, "status");
    location.type = trimmedText(json, "type");
    // Optional as well: preferredQuoteLocation accepts only an explicit true.
    location.isPrimary = JSONValue::boolean(json, "is_primary");
    return location;
}

BooksLocation BooksLocation::unresolved(std::string name, std::optional<std::string> expectedBooksID)
{
    BooksLocation location;
    location.name = std::move(name);
    location.status = "active";
    location.expectedBooksID = std::move(expectedBooksID);
    return location;
}

bool BooksLocation::isActive() const { return !isInactiveStatus(status); }

BooksPriceList BooksPriceList::fromJson(const Json& json)
{
    BooksPriceList priceList;
    priceList.id = QuoteJSON::requiredID(JSONValue::member(json, "pricebook_id"), "a Books price list");
    // Two keys can hold the name. The estimate import supplies "pricebook_name"; with neither key,
    // list 42 is called "Price list 42".
    auto name = QuoteJSON::optionalText(JSONValue::member(json, "name"));
    if (!name) name = QuoteJSON::optionalText(JSONValue::member(json, "pricebook_name"));
    priceList.name = name ? *name : "Price list " + priceList.id;
    priceList.currencyCode = QuoteJSON::optionalText(JSONValue::member(json, "currency_code"));
    priceList.isActive = !isInactiveStatus(trimmedText(json, "status"));
    auto use = QuoteJSON::optionalText(JSONValue::member(json, "sales_or_purchase_type"));
    // Only "purchase" and "purchases" rule a list out. An unknown or missing type counts as sales,
    // which is what the estimate import gets, since it passes no type.
    const std::string kind = text::lowercased(use ? *use : trimmedText(json, "sales_or_purchase"));
    priceList.isSales = kind != "purchase" && kind != "purchases";
    return priceList;
}

// Tries three rules in turn: the given default ID, the exact name at the expected rate, then a
// Massachusetts word in the name at that rate. The last two accept a single match only, so the
// order of the list does not decide between two candidates.
std::optional<BooksTax> preferredQuoteTax(const std::vector<BooksTax>& taxes,
                                          const std::optional<std::string>& defaultID)
{
    // These pointers lead into the caller's vector and are used only during this call; the result
    // is a copy.
    std::vector<const BooksTax*> active;
    for (const BooksTax& tax : taxes) {
        if (tax.isActive()) active.push_back(&tax);
    }
    if (defaultID) {
        for (const BooksTax* tax : active) {
            if (tax->id == *defaultID) return *tax;
        }
        // A default that is missing or inactive gives nothing. Falling through to the name rules
        // would silently put another tax on the quote.
        return std::nullopt;
    }
    const Decimal massachusettsRate = Decimal::parse("6.25").value();
    std::vector<const BooksTax*> named;
    for (const BooksTax* tax : active) {
        // A tax without a percentage does not equal the rate, so it drops out here and in the loop
        // below.
        if (text::lowercased(tax->name) == "ma sales tax" && tax->percentage == massachusettsRate) named.push_back(tax);
    }
    if (named.size() == 1) return *named.front();
    // Two exact matches end the search, because the looser word rule could not tell them apart
    // either.
    if (named.size() > 1) return std::nullopt;
    std::vector<const BooksTax*> worded;
    for (const BooksTax* tax : active) {
        if (tax->percentage != massachusettsRate) continue;
        // Whole words are compared, so "Alabama tax" does not match although it contains "ma",
        // while "MA 6.25%" does, since only letters form words here.
        const auto words = recordNameWords(tax->name, text::isLetter);
        for (const std::string& word : words) {
            if (word == "ma" || word == "massachusetts") {
                worded.push_back(tax);
                // Counts each tax once. Without it "MA Massachusetts tax" would be added twice and
                // look like two candidates.
                break;
            }
        }
    }
    if (worded.size() == 1) return *worded.front();
    return std::nullopt;
}

// Follows the default ID strictly, as preferredQuoteTax does, and otherwise tries the office name,
// the primary flag and finally a sole active location.
std::optional<BooksLocation> preferredQuoteLocation(const std::vector<BooksLocation>& locations,
                                                    const std::optional<std::string>& defaultID)
{
    std::vector<const BooksLocation*> active;
    for (const BooksLocation& location : locations) {
        if (location.isActive()) active.push_back(&location);
    }
    if (defaultID) {
        for (const BooksLocation* location : active) {
            if (location->id == *defaultID) return *location;
        }
        return std::nullopt;
    }
    std::vector<const BooksLocation*> named;
    for (const BooksLocation* location : active) {
        // Digits are kept as parts of words here, so "Millbrook Office 2" gives three words and
        // does not match, while "Millbrook-Office" does.
        const auto words = recordNameWords(
            location->name, [](char32_t scalar) { return text::isLetter(scalar) || text::isNumberCharacter(scalar); });
        if (words == std::vector<std::string>{"millbrook", "office"}) named.push_back(location);
    }
    // Unlike the tax rule, several matches do not end the search; the primary flag may still
    // settle it.
    if (named.size() == 1) return *named.front();
    // If several are marked primary, the first in list order is taken.
    for (const BooksLocation* location : active) {
        if (location->isPrimary == true) return *location;
    }
    if (active.size() == 1) return *active.front();
    return std::nullopt;
}

std::optional<BooksQuoteItem> uniqueExactMatch(const std::vector<BooksQuoteItem>& items, std::string_view sku)
{
    // Otherwise an empty SKU would match items that have none.
    if (sku.empty()) return std::nullopt;
    const BooksQuoteItem* found = nullptr;
    for (const BooksQuoteItem& item : items) {
        if (item.sku != sku) continue;
        // Duplicates are counted before activity is looked at, so an inactive item with the same
        // SKU also makes the match ambiguous.
        if (found != nullptr) return std::nullopt;
        found = &item;
    }
    // Only an explicit false blocks the sale; an item that does not state can_be_sold is accepted.
    if (found == nullptr || !found->isActive() || found->canBeSold == false) return std::nullopt;
    return *found;
}

// Compares normalized SKUs, so it finds more than uniqueExactMatch. It also returns inactive items
// and those that cannot be sold, so a caller who needs a usable item must test for that.
std::optional<BooksQuoteItem> uniqueMatch(const std::vector<BooksQuoteItem>& items, std::string_view sku)
{
    const std::string key = SearchIndex::normalize(sku);
    // A SKU can be non-empty and still normalize to nothing, so the test is on the key and not on
    // the argument.
    if (key.empty()) return std::nullopt;
    const BooksQuoteItem* found = nullptr;
    for (const BooksQuoteItem& item : items) {
        if (SearchIndex::normalize(item.sku) != key) continue;
        if (found != nullptr) return std::nullopt;
        found = &item;
    }
    if (found == nullptr) return std::nullopt;
    return *found;
}

// The JSON library finds this function and its from_json partner by argument type, so they must
// stay in the namespace of the record. A key renamed here has to be renamed in from_json as well.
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
    // The values fill the struct by position, so this list must follow the field order of the
    // struct. Swapping two text fields would still compile and mix up their contents.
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

void to_json(Json& json, const BooksQuoteItem& item)
{
    json = Json{{"id", item.id},
                {"name", item.name},
                {"sku", item.sku},
                {"description", item.description},
                {"unit", item.unit},
                {"status", item.status}};
    stored::putOptional(json, "rate", item.rate);
    stored::putOptional(json, "canBeSold", item.canBeSold);
}

void from_json(const Json& json, BooksQuoteItem& item)
{
    // The rate stands between unit and status because the struct has it there; to_json may write
    // it last, since JSON members are found by key.
    item = BooksQuoteItem{stored::text(json, "id"),
                          stored::text(json, "name"),
                          stored::text(json, "sku"),
                          stored::text(json, "description"),
                          stored::text(json, "unit"),
                          stored::optionalDecimal(json, "rate"),
                          stored::text(json, "status"),
                          stored::optionalBoolean(json, "canBeSold")};
}

void to_json(Json& json, const BooksTax& tax)
{
    json = Json{{"id", tax.id}, {"name", tax.name}, {"type", tax.type}, {"status", tax.status}};
    stored::putOptional(json, "percentage", tax.percentage);
    stored::putOptional(json, "taxAuthorityID", tax.taxAuthorityID);
    // Saved together with the possibly empty id, so that an unresolved tax keeps its expected ID
    // when it is loaded again.
    stored::putOptional(json, "expectedBooksID", tax.expectedBooksID);
}

void from_json(const Json& json, BooksTax& tax)
{
    // Here too position decides: percentage comes third, before type and status, although to_json
    // writes it after them.
    tax = BooksTax{stored::text(json, "id"),
                   stored::text(json, "name"),
                   stored::optionalDecimal(json, "percentage"),
                   stored::text(json, "type"),
                   stored::text(json, "status"),
                   stored::optionalText(json, "taxAuthorityID"),
                   stored::optionalText(json, "expectedBooksID")};
}

void to_json(Json& json, const BooksTaxExemption& exemption)
{
    json = Json{{"id", exemption.id},
                {"code", exemption.code},
                {"description", exemption.description},
                {"type", exemption.type}};
    // The expected ID is the only optional member of an exemption; the four texts are always
    // written.
    stored::putOptional(json, "expectedBooksID", exemption.expectedBooksID);
}

void from_json(const Json& json, BooksTaxExemption& exemption)
{
    exemption = BooksTaxExemption{stored::text(json, "id"), stored::text(json, "code"),
                                  stored::text(json, "description"), stored::text(json, "type"),
                                  stored::optionalText(json, "expectedBooksID")};
}

void to_json(Json& json, const BooksLocation& location)
{
    json = Json{{"id", location.id}, {"name", location.name}, {"status", location.status}, {"type", location.type}};
    // Kept optional in storage too, so a location that never stated the flag does not come back as
    // an explicit false.
    stored::putOptional(json, "isPrimary", location.isPrimary);
    stored::putOptional(json, "expectedBooksID", location.expectedBooksID);
}

void from_json(const Json& json, BooksLocation& location)
{
    location = BooksLocation{stored::text(json, "id"),
                             stored::text(json, "name"),
                             stored::text(json, "status"),
                             stored::text(json, "type"),
                             stored::optionalBoolean(json, "isPrimary"),
                             stored::optionalText(json, "expectedBooksID")};
}

void to_json(Json& json, const BooksPriceList& priceList)
{
    // Stores the two flags that fromJson worked out, not the status and type texts behind them. A
    // later change to those rules does not reach lists already saved.
    json = Json{{"id", priceList.id},
                {"name", priceList.name},
                {"isActive", priceList.isActive},
                {"isSales", priceList.isSales}};
    stored::putOptional(json, "currencyCode", priceList.currencyCode);
}

void from_json(const Json& json, BooksPriceList& priceList)
{
    // Both flags are read with the plain reader, not the optional one, matching to_json, which
    // always writes them.
    priceList = BooksPriceList{stored::text(json, "id"), stored::text(json, "name"),
                               stored::optionalText(json, "currencyCode"), stored::boolean(json, "isActive"),
                               stored::boolean(json, "isSales")};
}

}  // namespace tarnel
