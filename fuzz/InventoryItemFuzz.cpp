// Catalog items from Zoho's answers: any JSON is either refused or read as an item whose stored form
// reads back as the same item, and a stored item read back is the same item.
#include "fuzz/FuzzRoundTrip.h"

#include "core/catalog/InventoryItem.h"
#include "core/common/Date.h"
#include "core/common/TarnelError.h"

namespace {

using tarnel::InventoryItem;
using tarnel::ItemKind;
using tarnel::fuzz::require;

std::optional<InventoryItem> fromZoho(const tarnel::Json& json, ItemKind kind, bool isDetail)
{
    try {
        return InventoryItem::fromZoho(json, kind, tarnel::Date::fromReferenceSeconds(800'000'000), isDetail);
    } catch (const tarnel::TarnelError&) {
        return std::nullopt;
    }
}

void checkItem(const InventoryItem& item)
{
    require(tarnel::fuzz::roundTripped(item) == item, "a stored item reads back as the same item");
    (void)item.typeLabel();
    (void)item.copySummary("USD", 2, tarnel::StockBasis::physical, std::nullopt, nullptr);
    (void)item.merging(item, {tarnel::StockBasis::accounting}, tarnel::StockBasis::physical);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto json = tarnel::parseJson(tarnel::fuzz::text(data, size));
    if (!json) return 0;
    for (const ItemKind kind : {ItemKind::regular, ItemKind::composite}) {
        if (const auto item = fromZoho(*json, kind, kind == ItemKind::composite)) checkItem(*item);
    }
    if (const auto stored = tarnel::fuzz::decoded<InventoryItem>(*json)) checkItem(*stored);
    return 0;
}
