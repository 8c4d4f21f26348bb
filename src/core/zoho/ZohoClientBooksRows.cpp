// The generic reader of a Books list: every page, every row with a valid ID, first row of an ID wins.
#include "core/zoho/ZohoClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace tarnel {

namespace {

constexpr int booksRowsPageSize = 200;
// Bounds the loop: at 200 rows a page, 1000 pages request at most 200,000 rows.
constexpr int booksRowsLastPage = 1000;

// "page_context" as an object, or the first element of a list of objects.
const Json* booksPageContext(const Json& answer)
{
    const Json* context = JSONValue::member(answer, "page_context");
    if (context && context->is_object()) return context;
    // An empty list yields null, like an absent context, and the caller then judges the end by
    // page length.
    if (const Json* list = JSONValue::objectList(answer, "page_context"); list && !list->empty()) return &list->front();
    return nullptr;
}

}  // namespace

std::vector<Json> ZohoClient::booksRows(std::string_view path, std::string_view key, std::string_view idKey,
                                        std::string_view label, std::string_view organizationID,
                                        const ZohoQuery& query, bool paginated, std::stop_token stop)
{
    if (!CRMValue::isID(organizationID)) throw TarnelError("Choose a valid Zoho Books organization in Settings.");
    const std::string organization(organizationID);
    const std::string incomplete = "Zoho Books returned an incomplete " + std::string(label) + " list. Try syncing again.";

    if (!paginated) {
        const Json answer = request(path, organization, query, ZohoService::books, RequestMethod::get(), {}, stop);
        const Json* list = JSONValue::objectList(answer, key);
        if (!list) throw TarnelError(incomplete);
        return std::vector<Json>(list->begin(), list->end());
    }

    std::vector<Json> rows;
    std::unordered_set<std::string> seen;
    // Has no end condition: the loop leaves only by returning the complete list or by throwing, so
    // a partial list is never returned.
    for (int page = 1;; ++page) {
        ZohoQuery pageQuery{{"page", std::to_string(page)}, {"per_page", std::to_string(booksRowsPageSize)}};
        pageQuery.insert(pageQuery.end(), query.begin(), query.end());
        const Json answer = request(path, organization, pageQuery, ZohoService::books, RequestMethod::get(), {}, stop);
        const Json* list = JSONValue::objectList(answer, key);
        if (!list) throw TarnelError(incomplete);

        std::size_t added = 0;
        for (std::size_t index = 0; index < list->size(); ++index) {
            const Json& row = (*list)[index];
            const auto id = CRMValue::id(JSONValue::member(row, idKey));
            if (!id) {
                throw TarnelError("Zoho Books returned " + std::string(label) + " without a valid ID. Try syncing again.");
            }
            if (!seen.insert(*id).second) continue;
            rows.push_back(row);
            ++added;
        }

        const Json* context = booksPageContext(answer);
        std::int64_t perPage = booksRowsPageSize;
        std::optional<bool> hasMore;
        if (context) {
            // The page size Zoho reports replaces the requested one for the length test below. If
            // it reports 100 and sends 100 rows, the page is full; measured against 200 it would
            // look like the last.
            if (const auto number = JSONValue::number(*context, "per_page")) perPage = number->truncatedInt64().value_or(perPage);
            hasMore = JSONValue::boolean(*context, "has_more_page");
        }
        // An explicit false ends the read even on a full page. An empty optional does not equal
        // false, so a missing flag falls through to the length test.
        if (hasMore == false) return rows;
        // Used only when there is no flag. The floor of 1 keeps a reported size of 0 or less from
        // hiding the end: an empty page still gives 0 < 1 and stops.
        if (!hasMore && static_cast<std::int64_t>(list->size()) < std::max<std::int64_t>(perPage, 1)) return rows;
        // Comes after both end tests, so a last page made up of repeats still finishes normally.
        // Here more rows are expected, and a page that added nothing shows no progress.
        if (added == 0 || page >= booksRowsLastPage) {
            throw TarnelError("Zoho Books " + std::string(label) + " pagination did not finish. Try syncing again later.");
        }
    }
}

}  // namespace tarnel
