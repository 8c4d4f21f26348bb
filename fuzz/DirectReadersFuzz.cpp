// The direct readers of large texts (JsonReader.h) against the full ones, over the same text: a
// direct reader either leaves the text to the full reader or gives exactly what the full reader
// gives, record for record. The first byte picks the reader, the rest is the text.
#include "fuzz/FuzzCheck.h"

#include "core/catalog/InventoryItem.h"
#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/customers/ZohoContact.h"
#include "core/documents/DocumentRecord.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/CustomerStore.h"
#include "core/storage/DocumentStore.h"
#include "core/zoho/ZohoListPage.h"

#include <nlohmann/json.hpp>

namespace {

using namespace tarnel;

// Compares the fields one by one, with items in their order. A field added to the snapshot has to
// be added here too, or the two readers could disagree on it unnoticed.
bool same(const CatalogSnapshot& a, const CatalogSnapshot& b)
{
    return a.organizationID == b.organizationID && a.region == b.region && a.items == b.items &&
           a.syncedAt == b.syncedAt && a.includesComposite == b.includesComposite;
}

bool same(const DocumentSnapshot& a, const DocumentSnapshot& b)
{
    return a.kind == b.kind && a.organizationID == b.organizationID && a.region == b.region && a.records == b.records &&
           a.syncedAt == b.syncedAt;
}

bool same(const CustomerSnapshot& a, const CustomerSnapshot& b)
{
    return a.organizationID == b.organizationID && a.region == b.region && a.customers == b.customers &&
           a.syncedAt == b.syncedAt;
}

// Runs both readers of one store over the same text. An empty direct result passes, since it
// leaves the text to the full reader; a direct result where the full reader refuses fails.
template <class Store>
void checkSnapshot(std::string_view text)
{
    // The direct reader gets a string of its own, so whatever it does to that buffer, the full
    // reader still sees the input unchanged.
    std::string copy(text);
    const auto direct = Store::readDirect(copy);
    if (!direct) return;
    const auto full = Store::readFull(text);
    fuzz::require(full && same(*direct, *full), "a direct snapshot read is the full one");
}

// A page decoded the way the Zoho client decodes it after parsing it whole: a 2xx object whose
// "code" reads 0, its rows under the first key that holds a list of objects, each row decoded.
template <class Row, class Decode>
std::optional<ZohoListPage::Page<Row>> fullPage(std::string_view body, const ZohoListPage::Layout& layout,
                                                Decode decode)
{
    const auto answer = parseJson(body);
    if (!answer || !answer->is_object()) return std::nullopt;
    const auto code = JSONValue::number(*answer, "code");
    // Comparing with an optional also refuses a code that has no 64-bit integer value: the empty
    // optional never equals 0.
    if (!code || code->truncatedInt64() != std::optional<std::int64_t>(0)) return std::nullopt;
    const Json* rows = nullptr;
    // The order of listKeys decides: once a key has given rows, later ones aren't tried. An empty
    // key is a slot the layout leaves unused, as in {"items", {}}.
    for (const std::string_view key : layout.listKeys) {
        if (!rows && !key.empty()) rows = JSONValue::objectList(*answer, key);
    }
    if (!rows) return std::nullopt;
    ZohoListPage::Page<Row> page;
    try {
        for (const Json& row : *rows) page.rows.push_back(decode(row));
    } catch (const TarnelError&) {
        // One row that can't be decoded refuses the whole page, so a direct read that skipped such
        // a row and returned the others would fail the comparison.
        return std::nullopt;
    }
    page.context = ZohoPaging::pageContext(*answer, layout.contextFirstOfList, layout.readPerPage);
    return page;
}

// The two decoders must build the same Row, one from the members the direct reader collects, the
// other from a parsed JSON row. Besides the rows, only perPage and hasMore of the page context are
// compared.
template <class Row, class DecodeMembers, class Decode>
void checkPage(std::string_view text, const ZohoListPage::Layout& layout, DecodeMembers decodeMembers, Decode decode)
{
    JsonReader::Parser parser;
    const ZohoRelayResponse response{200, std::nullopt, std::string(text), false};
    const auto direct = ZohoListPage::read<Row>(parser, response, layout, decodeMembers);
    if (!direct) return;
    const auto full = fullPage<Row>(text, layout, decode);
    fuzz::require(full && direct->rows == full->rows && direct->context.perPage == full->context.perPage &&
                      direct->context.hasMore == full->context.hasMore,
                  "a direct page read is the full one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view text = fuzz::text(data + 1, size - 1);
    // The first byte carries two choices: its remainder by 8 picks the reader, its quotient the
    // document kind, which matters only in the default case. Byte 13 gives remainder 5, a document
    // page, and quotient 1, taken modulo the number of kinds.
    const DocumentKind kind = allDocumentKinds[(data[0] / 8) % allDocumentKinds.size()];
    switch (data[0] % 8) {
    case 0:
        checkSnapshot<CatalogStore>(text);
        break;
    case 1:
        checkSnapshot<DocumentStore>(text);
        break;
    case 2:
        checkSnapshot<CustomerStore>(text);
        break;
    case 3:
    case 4: {
        const ItemKind itemKind = data[0] % 8 == 3 ? ItemKind::regular : ItemKind::composite;
        const ZohoListPage::Layout layout{.listKeys = {"items", {}}, .rowKeys = &InventoryItem::zohoKeys()};
        // Both decoders get the same kind, the same fixed date and the same flag, so any
        // difference in the items comes from how the row was read.
        checkPage<InventoryItem>(
            text, layout,
            [&](const JsonMembers& row) { return InventoryItem::fromZohoMembers(row, itemKind, Date{}, false); },
            [&](const Json& row) { return InventoryItem::fromZoho(row, itemKind, Date{}, false); });
        break;
    }
    case 7: {
        const ZohoListPage::Layout layout{.listKeys = {"contacts", {}}, .rowKeys = &Customer::zohoKeys()};
        checkPage<ZohoContact>(
            text, layout, [](const JsonMembers& row) { return ZohoContact::fromZohoMembers(row, Date{}); },
            [](const Json& row) { return ZohoContact::fromZoho(row, Date{}); });
        break;
    }
    // Remainders 5 and 6 land here. The list is looked for under the endpoint name of the kind
    // first, then under "package", and these are the only pages read with contextFirstOfList and
    // readPerPage set.
    default: {
        const ZohoListPage::Layout layout{.listKeys = {info(kind).endpoint, "package"},
                                          .rowKeys = &DocumentRecord::zohoKeys(),
                                          .contextFirstOfList = true,
                                          .readPerPage = true};
        checkPage<DocumentRecord>(
            text, layout,
            [&](const JsonMembers& row) { return DocumentRecord::fromZohoMembers(row, kind, Date{}, false); },
            [&](const Json& row) { return DocumentRecord::fromZoho(row, kind, Date{}, false); });
        break;
    }
    }
    return 0;
}
