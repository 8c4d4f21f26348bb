#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/drafting/Proposal.h"
#include "core/quote/QuoteDraftLine.h"

#include <optional>
#include <string>

// Small builders of catalog items, quote lines and line changes for the drafting tests.
namespace tarnel::draftingtest {

inline InventoryItem catalogItem(const std::string& sku, const std::string& name = {}, const std::string& description = {},
                                 const std::string& status = "active")
{
    InventoryItem item;
    item.id = sku + "-id";
    item.sku = sku;
    item.name = name;
    item.invoiceDescription = description;
    item.status = status;
    item.rate = Decimal(100);
    return item;
}

inline QuoteDraftLine quoteLine(const std::string& id, const std::string& sku, int quantity)
{
    QuoteDraftLine line = QuoteDraftLine::fromItem(catalogItem(sku), std::nullopt, quantity);
    line.sourceItemID = id;
    return line;
}

inline LineChange change(const std::string& sku, int after, std::optional<std::string> lineID = std::nullopt,
                         bool included = true, std::optional<InventoryItem> item = std::nullopt)
{
    LineChange result;
    result.sku = sku;
    result.after = after;
    result.lineID = std::move(lineID);
    result.included = included;
    result.item = std::move(item);
    return result;
}

}  // namespace tarnel::draftingtest
