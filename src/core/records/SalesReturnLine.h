#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One line of a sales return opened for editing. Only `quantity` (what comes back) is editable.
struct SalesReturnLine {
    std::string lineID;
    std::string itemID;
    std::string sku;
    std::string name;
    std::string unit;
    Decimal rate;
    Decimal quantity;
    Decimal notReceived;  // credited without coming back
    Decimal received;     // what the receipts record

    // Nothing unless the line id is a record identifier and rate and quantity are numbers.
    static std::optional<SalesReturnLine> fromJson(const Json& json);

    // The SKU, else the name, else "Line " and the id.
    std::string label() const;
    // (quantity + credit only) × rate to cents, at `quantity` or the line's own.
    Decimal amount(const std::optional<Decimal>& quantity = std::nullopt) const;
    // "3", or "3 + 2 credit only".
    std::string returned(const Decimal& quantity) const;

    friend bool operator==(const SalesReturnLine&, const SalesReturnLine&) = default;
};

// One receipt of goods received back against a sales return.
struct SalesReturnReceipt {
    struct Line {
        std::string lineID;
        Decimal quantity;

        friend bool operator==(const Line&, const Line&) = default;
    };

    std::string id;
    std::string number;
    std::string date;
    std::string notes;  // as the server gives it
    std::vector<Line> lines;

    // Nothing unless "lines" is a list of objects that each carry a numeric "quantity".
    static std::optional<SalesReturnReceipt> fromJson(const Json& json);

    // The number, else "Receipt " and the id.
    std::string label() const;
    // What the receipt records for a line.
    Decimal quantity(std::string_view lineID) const;
    // What it records for each line, for reading many lines at once.
    std::map<std::string, Decimal, std::less<>> totals() const;

    friend bool operator==(const SalesReturnReceipt&, const SalesReturnReceipt&) = default;
};

}  // namespace tarnel
