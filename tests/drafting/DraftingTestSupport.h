/*
 * Gives the drafting tests short ways to build their input, with fixed values for whatever a test
 * leaves unsaid. Items are the base: quote lines are made from them, and a context takes both
 * items and lines. The functions are inline because several test files include this header, and
 * each returns a new object, so no test can disturb another's data.
 */
#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/drafting/DraftAnswer.h"
#include "core/drafting/DraftContext.h"
#include "core/drafting/Proposal.h"
#include "core/quote/QuoteDraftLine.h"

#include <memory>
#include <optional>
#include <string>

// Small builders of catalog items, quote lines and line changes for the drafting tests.
namespace tarnel::draftingtest {

inline InventoryItem catalogItem(const std::string& sku, const std::string& name = {}, const std::string& description = {},
                                 const std::string& status = "active")
{
    InventoryItem item;
    // Derived from the SKU, so two items built with the same SKU share an ID as well.
    item.id = sku + "-id";
    item.sku = sku;
    item.name = name;
    item.invoiceDescription = description;
    item.status = status;
    // Tests that expect a rate of 100 rely on this value.
    item.rate = Decimal(100);
    return item;
}

inline QuoteDraftLine quoteLine(const std::string& id, const std::string& sku, int quantity)
{
    QuoteDraftLine line = QuoteDraftLine::fromItem(catalogItem(sku), std::nullopt, quantity);
    // This is the ID a change must carry as its `lineID` to reach this line.
    line.sourceItemID = id;
    return line;
}

// `after` is the quantity the line ends with, not the amount added. Without a `lineID` the change
// stands for a new line, which takes its details from `item`.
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

// A turn's context over these catalog items and a quote of these lines.
inline DraftContext draftContext(std::vector<InventoryItem> items, std::vector<QuoteDraftLine> lines = {},
                                 QuoteSheet sheet = {}, bool isNewCustomer = false,
                                 DraftQuoteSnapshot::PricesFromList listed = {})
{
    QuoteDraft draft;
    draft.lines = std::move(lines);
    return DraftContext(std::move(items),
                        DraftQuoteSnapshot{std::move(draft), std::move(sheet), "USD", isNewCustomer, "", std::move(listed)},
                        std::nullopt, false, "en_US");
}

// One answer line.
inline DraftAnswer::Line answerLine(const std::string& action, const std::string& sku, std::optional<double> quantity,
                                    std::optional<double> price = std::nullopt, const std::string& source = "said")
{
    DraftAnswer::Line line;
    line.action = action;
    line.sku = sku;
    line.quantity = quantity;
    line.price = price;
    line.source = source;
    return line;
}

}  // namespace tarnel::draftingtest
