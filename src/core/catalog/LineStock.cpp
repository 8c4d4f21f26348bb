/*
 * Words the stock of a document line and decides when it is shown. An unknown quantity is kept
 * apart from zero throughout, with its own label and help text.
 */
#include "core/catalog/LineStock.h"

#include "core/common/Format.h"
#include "core/common/Text.h"

#include <algorithm>

namespace tarnel {

std::string LineStock::label(std::string_view unit) const
{
    if (!quantity_) return "Available —";
    std::string text = "Available " + Format::quantity(*quantity_);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

// Zero and negative quantities are out; an unknown one is not.
bool LineStock::isOut() const { return quantity_ && !(*quantity_ > Decimal(0)); }

std::string_view LineStock::help() const
{
    if (!quantity_) {
        return "Zoho didn't report available-for-sale stock for this item on this basis. Select it in Items to "
               "refresh it.";
    }
    return "Available for sale (on hand minus stock committed to confirmed sales orders) from the last catalog sync. "
           "Select the item in Items to refresh it.";
}

bool showsLineStock(DocumentKind kind, std::string_view status)
{
    const std::string lowered = text::lowercased(status);
    const auto isOneOf = [&](std::initializer_list<std::string_view> statuses) {
        return std::find(statuses.begin(), statuses.end(), lowered) != statuses.end();
    };
    // Invoices name the one status that shows stock, while sales orders and quotes name those that
    // hide it. A status not listed here therefore shows stock on a quote but not on an invoice.
    switch (kind) {
    case DocumentKind::invoices:
        return lowered == "draft";
    case DocumentKind::salesOrders:
        return !isOneOf({"fulfilled", "closed", "void"});
    case DocumentKind::quotes:
        return !isOneOf({"invoiced", "declined", "expired", "void"});
    default:
        return false;
    }
}

std::optional<std::string> lineStockItemID(std::string_view itemID, std::string_view sku, std::string_view originalSKU)
{
    // White space typed around the SKU is no change: " B12 " still matches "B12" and keeps the
    // identifier.
    if (itemID.empty() || text::trimmed(sku) != originalSKU) return std::nullopt;
    return std::string(itemID);
}

}  // namespace tarnel
