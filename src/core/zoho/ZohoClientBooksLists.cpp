// The Books reference lists a quote is built against, and one item's price-list rate.
#include "core/zoho/ZohoClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/quote/BooksQuoteRecords.h"
#include "core/zoho/CRMValue.h"
#include "core/zoho/ZohoPaging.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace tarnel {

namespace {

constexpr const char* chooseBooksOrganization = "Choose a valid Zoho Books organization in Settings.";

// Throws when `key` does not hold a list of objects, so a malformed answer is never mistaken for
// an empty list. The returned reference refers to data owned by `answer`; callers keep that Json
// in a named local until they have finished with the rows.
const Json& listRows(const Json& answer, std::string_view key, std::string_view label)
{
    const Json* rows = JSONValue::objectList(answer, key);
    if (!rows)
        throw TarnelError("Zoho Books returned an incomplete " + std::string(label) + " list. Try syncing again.");
    return *rows;
}

// One record per row, in order; the first row its reader refuses ends the read.
template <class Record>
std::vector<Record> booksRecords(const std::vector<Json>& rows)
{
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const Json& row : rows) records.push_back(Record::fromJson(row));
    return records;
}

}  // namespace

// Called before a request is built, so an unusable organization ID ends in an error without
// contacting Zoho.
void ZohoClient::requireBooksOrganization(std::string_view organizationID)
{
    if (!CRMValue::isID(organizationID)) throw TarnelError(chooseBooksOrganization);
}

// Runs in one of two modes. With `paginated` set, each row must carry a valid ID under `idKey`,
// and a repeated ID is dropped in favour of its first row. Without it, one request is made and its
// rows come back as received: `idKey` is not used, so IDs are neither checked nor deduplicated.
std::vector<Json> ZohoClient::booksRows(std::string_view path, std::string_view key, std::string_view idKey,
                                        std::string_view label, std::string_view organizationID, const ZohoQuery& query,
                                        bool paginated, std::stop_token stop)
{
    requireBooksOrganization(organizationID);
    const std::string organization(organizationID);
    if (!paginated) {
        const Json answer = request(path, organization, query, ZohoService::books, RequestMethod::get(), {}, stop);
        // Copies the rows out, because `answer` is destroyed when this branch returns.
        return listRows(answer, key, label).get<std::vector<Json>>();
    }

    std::vector<Json> rows;
    // Lives outside `readPage` so that it spans pages. If the list shifts between requests and the
    // last row of page 1 comes back as the first row of page 2, the second copy is skipped.
    std::unordered_set<std::string> seen;
    const auto readPage = [&](int page) {
        // Paging parameters go first and the caller's own follow, so each page carries the same
        // filter and sort order. Page 2 of the items is asked for with page=2, per_page, filter_by
        // and sort_column.
        ZohoQuery pageQuery{{"page", std::to_string(page)}, {"per_page", std::to_string(ZohoPaging::pageSize)}};
        pageQuery.insert(pageQuery.end(), query.begin(), query.end());
        const Json answer = request(path, organization, pageQuery, ZohoService::books, RequestMethod::get(), {}, stop);
        const Json& pageRows = listRows(answer, key, label);

        std::size_t added = 0;
        for (std::size_t index = 0; index < pageRows.size(); ++index) {
            const Json& row = pageRows[index];
            const auto id = JSONValue::string(row, idKey);
            // One row without a usable ID fails the whole read, so a caller never gets a list with
            // rows silently left out.
            if (!id || !CRMValue::isID(*id)) {
                throw TarnelError("Zoho Books returned " + std::string(label) +
                                  " without a valid ID. Try syncing again.");
            }
            if (!seen.insert(*id).second) continue;
            rows.push_back(row);
            ++added;
        }
        // Reports the raw row count and the new row count separately, because repeats make them
        // differ: a page of 50 rows with 3 already seen gives 50 and 47.
        return ZohoPaging::PageRead{ZohoPaging::pageContext(answer, true, true), pageRows.size(), added};
    };
    ZohoPaging::readPages(
        readPage, "Zoho Books " + std::string(label) + " pagination did not finish. Try syncing again later.", stop);
    return rows;
}

// Zoho does the filtering and sorting here, through the query. The name order survives because
// neither `booksRows` nor `booksRecords` reorders rows.
std::vector<BooksQuoteItem> ZohoClient::booksItems(std::string_view organizationID, std::stop_token stop)
{
    return booksRecords<BooksQuoteItem>(booksRows("items", "items", "item_id", "items", organizationID,
                                                  {{"filter_by", "Status.Active"}, {"sort_column", "name"}}, true,
                                                  stop));
}

// Filters after the whole list has been read, so a row that `BooksPriceList::fromJson` refuses
// fails the call even if that price list would have been dropped.
std::vector<BooksPriceList> ZohoClient::booksPriceLists(std::string_view organizationID, std::stop_token stop)
{
    std::vector<BooksPriceList> kept;
    for (BooksPriceList& priceList : booksRecords<BooksPriceList>(
             booksRows("pricebooks", "pricebooks", "pricebook_id", "price lists", organizationID, {}, true, stop))) {
        // A quote uses neither inactive nor purchase price lists.
        if (priceList.isActive && priceList.isSales) kept.push_back(std::move(priceList));
    }
    return kept;
}

std::vector<BooksTax> ZohoClient::booksTaxes(std::string_view organizationID, std::stop_token stop)
{
    return booksRecords<BooksTax>(
        booksRows("settings/taxes", "taxes", "tax_id", "taxes", organizationID, {}, true, stop));
}

// Read with a single unpaginated request, so the "tax_exemption_id" key passed here is not checked
// by `booksRows`.
std::vector<BooksTaxExemption> ZohoClient::booksTaxExemptions(std::string_view organizationID, std::stop_token stop)
{
    return booksRecords<BooksTaxExemption>(booksRows("settings/taxexemptions", "tax_exemptions", "tax_exemption_id",
                                                     "tax exemptions", organizationID, {}, false, stop));
}

std::vector<BooksLocation> ZohoClient::booksLocations(std::string_view organizationID, std::stop_token stop)
{
    return booksRecords<BooksLocation>(
        booksRows("locations", "locations", "location_id", "locations", organizationID, {}, false, stop));
}

// Separates "no rate" from "bad answer": an empty optional means the price list gives no rate for
// this item, while an answer that can't be matched or read throws.
std::optional<Decimal> ZohoClient::booksPriceListRate(std::string_view priceListID, std::string_view itemID,
                                                      const Decimal& quantity, std::string_view organizationID,
                                                      std::stop_token stop)
{
    requireBooksOrganization(organizationID);
    // NaN is tested on its own before the comparison. Zero and negative quantities are refused
    // too: 0.5 passes, 0 does not.
    if (!CRMValue::isID(priceListID) || !CRMValue::isID(itemID) || quantity.isNaN() || !(quantity > Decimal(0))) {
        throw TarnelError("The price list needs a valid Books item and quantity.");
    }
    const ZohoQuery query{{"pricebook_id", std::string(priceListID)},
                          {"item_ids", std::string(itemID)},
                          {"quantity", quantity.toString()}};
    const Json answer = request("items/pricebookrate", std::string(organizationID), query, ZohoService::books,
                                RequestMethod::get(), {}, stop);
    const Json* items = JSONValue::objectList(answer, "items");
    if (!items) throw TarnelError("Books did not return price-list rates. The quote was kept.");
    if (items->empty()) return std::nullopt;
    // A rate counts only if the answer holds exactly one item and it is the one asked about. A
    // missing "item_id" reads as an empty optional, which differs from `itemID` and so also
    // throws.
    if (items->size() > 1 || JSONValue::string(items->front(), "item_id") != std::optional<std::string>(itemID)) {
        throw TarnelError("Books answered about a different item. The quote was kept.");
    }
    const Json* rate = JSONValue::member(items->front(), "pricebook_rate");
    // Absent, null and empty-string rates mean the price list sets none. A rate of zero is not
    // caught here and is returned as a real price.
    if (!rate || rate->is_null() || (rate->is_string() && rate->get_ref<const std::string&>().empty())) {
        return std::nullopt;
    }
    const auto value = JSONValue::number(rate);
    // A negative rate is refused just like an unreadable one, so any value returned is zero or
    // more.
    if (!value || value->isNegative()) {
        throw TarnelError("Books returned a price-list rate Tarnel can't read. The quote was kept.");
    }
    return value;
}

}  // namespace tarnel
