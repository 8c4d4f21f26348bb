#pragma once

#include "core/common/Decimal.h"
#include "core/documents/DocumentKind.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The stock shown with one item line of a document: the available-for-sale quantity, or unknown
// when Zoho reported no figure on the chosen basis.
class LineStock {
public:
    static LineStock available(const Decimal& quantity) { return LineStock(quantity); }
    static LineStock unknown() { return LineStock(std::nullopt); }

    bool isUnknown() const { return !quantity_; }
    // The quantity of an `available` value; may be zero or negative.
    const std::optional<Decimal>& quantity() const { return quantity_; }

    // "Available 12 pcs", "Available 12" without a unit, "Available —" when unknown.
    std::string label(std::string_view unit) const;
    bool isOut() const;
    std::string_view help() const;

    bool operator==(const LineStock&) const = default;

private:
    explicit LineStock(std::optional<Decimal> quantity) : quantity_(std::move(quantity)) {}
    std::optional<Decimal> quantity_;
};

// Whether an open document of the kind, in the status, shows its lines' stock.
bool showsLineStock(DocumentKind kind, std::string_view status);

// The item identifier by which an edited line's stock is found: none without an identifier or
// once the line's SKU differs from the one it was opened with, so that it is matched by the new SKU.
std::optional<std::string> lineStockItemID(std::string_view itemID, std::string_view sku, std::string_view originalSKU);

}  // namespace tarnel
