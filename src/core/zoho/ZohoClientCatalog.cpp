// The catalog read: every active item, page by page, all or nothing.
#include "core/zoho/ZohoClient.h"

#include "core/catalog/SearchIndex.h"
#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/zoho/ZohoListPage.h"
#include "core/zoho/ZohoPaging.h"

#include <boost/unordered/unordered_flat_set.hpp>
#include <nlohmann/json.hpp>

namespace tarnel {

// Reads one or both item lists through pages() and filters the result. An error while reading
// either list leaves this method before anything is returned, so the caller does not receive half
// a catalog.
std::vector<InventoryItem> ZohoClient::catalog(std::string_view organizationID, bool includeComposite,
                                               std::stop_token stop)
{
    std::vector<InventoryItem> regular = pages(ItemKind::regular, organizationID, stop);
    std::vector<InventoryItem> kept;
    kept.reserve(regular.size());
    if (includeComposite) {
        // The composite list is read separately and merged into the regular one before filtering,
        // so the active check applies to the merged item.
        const std::vector<InventoryItem> composite = pages(ItemKind::composite, organizationID, stop);
        for (InventoryItem& item : SearchIndex::merge(regular, composite)) {
            if (item.isActive()) kept.push_back(std::move(item));
        }
    } else {
        // The items list carries composites too; without them asked for, they are left out.
        for (InventoryItem& item : regular) {
            if (item.kind == ItemKind::regular && item.isActive()) kept.push_back(std::move(item));
        }
    }
    return kept;
}

// Hands readPage to ZohoPaging::readPages, which calls it with a page number and gets back the
// page context, the number of rows and the number of new items. The items themselves gather in the
// captured list, which is returned once the paging has finished without an error.
std::vector<InventoryItem> ZohoClient::pages(ItemKind kind, std::string_view organizationID, std::stop_token stop)
{
    const std::string listKey = kind == ItemKind::regular ? "items" : "composite_items";
    const std::string organization(organizationID);
    std::vector<InventoryItem> items;
    // Open addressing: a sync inserts every item's identifier, and a node per insert cost as much
    // as reading the item.
    boost::unordered_flat_set<std::string> taken;

    JsonReader::Parser parser;
    const ZohoListPage::Layout layout{.listKeys = {listKey, {}}, .rowKeys = &InventoryItem::zohoKeys()};

    const auto readPage = [&](int page) {
        const ZohoQuery query{{"page", std::to_string(page)},
                              {"per_page", std::to_string(ZohoPaging::pageSize)},
                              {"filter_by", "Status.Active"},
                              {"sort_column", "name"},
                              {"sort_order", "A"}};
        const std::string path(endpoint(kind));
        const ZohoRelayResponse response =
            relay(path, organization, query, ZohoRelayService::inventory, RequestMethod::get(), false, nullptr, stop);
        // Taken once per response, so the items of a page share the same fetch time.
        const Date fetchedAt = clock_.now();
        const auto keep = [&](InventoryItem&& item) {
            // The first item with an ID wins and later repeats are dropped. The set takes its own
            // copy of the ID, which must happen before the item is moved into the list.
            if (!taken.insert(item.id).second) return false;
            items.push_back(std::move(item));
            return true;
        };
        // The catalog takes "page_context" only as an object and always assumes the size it asked for.
        auto read = ZohoListPage::read<InventoryItem>(parser, response, layout, [&](const JsonMembers& row) {
            return InventoryItem::fromZohoMembers(row, kind, fetchedAt, false);
        });
        // When the direct read yields nothing, the same response is parsed as a whole JSON answer
        // below, without a second request.
        if (read) {
            std::size_t added = 0;
            for (InventoryItem& item : read->rows) added += keep(std::move(item)) ? 1 : 0;
            return ZohoPaging::PageRead{read->context, read->rows.size(), added};
        }

        const Json answer = this->answer(path, ZohoService::inventory, RequestMethod::get(), {}, response);
        const Json* rows = JSONValue::objectList(answer, listKey);
        // A missing list is an error, unlike a list with no rows, which simply adds nothing.
        if (!rows || !rows->is_array()) {
            throw TarnelError("Zoho returned an incomplete " + text::lowercased(title(kind)) +
                              " catalog. The previous catalog was kept.");
        }
        std::size_t added = 0;
        for (const Json& row : *rows) added += keep(InventoryItem::fromZoho(row, kind, fetchedAt, false)) ? 1 : 0;
        // Rows and new items are counted apart: a page of 5 rows with 2 repeats reports 5 and 3.
        return ZohoPaging::PageRead{ZohoPaging::pageContext(answer, false, false), rows->size(), added};
    };
    ZohoPaging::readPages(readPage,
                          "Zoho pagination did not finish. The previous catalog was kept; contact support before "
                          "trying another full sync.",
                          stop);
    return items;
}

}  // namespace tarnel
