/*
 * Turns JSON into sales return lines and receipts, and works out their labels, line money and
 * received quantities. Each reader gives up at the first figure it cannot do without. The
 * calculations only read what a line or receipt holds, so they can run in any order and as often
 * as needed.
 */
#include "core/records/SalesReturnLine.h"

#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/records/EditMoney.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<SalesReturnLine> SalesReturnLine::fromJson(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    SalesReturnLine line;
    line.lineID = JSONValue::trimmedText(json, "lineId").value_or("");
    if (!SalesOrderJSON::isIdentifier(line.lineID)) return std::nullopt;
    const auto rate = JSONValue::number(json, "rate");
    const auto quantity = JSONValue::number(json, "quantity");
    if (!rate || !quantity) return std::nullopt;
    line.rate = *rate;
    line.quantity = *quantity;
    // From here on a missing value refuses nothing: texts become empty and the two quantities
    // become zero.
    line.itemID = JSONValue::trimmedText(json, "itemId").value_or("");
    line.sku = JSONValue::trimmedText(json, "sku").value_or("");
    line.name = JSONValue::trimmedText(json, "name").value_or("");
    line.unit = JSONValue::trimmedText(json, "unit").value_or("");
    line.notReceived = JSONValue::number(json, "notReceived").value_or(Decimal());
    line.received = JSONValue::number(json, "received").value_or(Decimal());
    return line;
}

std::string SalesReturnLine::label() const
{
    if (!sku.empty()) return sku;
    if (!name.empty()) return name;
    return "Line " + lineID;
}

Decimal SalesReturnLine::amount(const std::optional<Decimal>& at) const
{
    // `at` replaces only the returned quantity; the credit-only part is added either way. With
    // quantity 3, notReceived 2 and rate 4.50 the line is worth 22.50, and at 1 it is worth 13.50.
    return EditMoney::cents((at.value_or(quantity) + notReceived) * rate);
}

std::string SalesReturnLine::returned(const Decimal& at) const
{
    std::string text = Format::quantity(at);
    if (notReceived > Decimal()) text += " + " + Format::quantity(notReceived) + " credit only";
    return text;
}

std::optional<SalesReturnReceipt> SalesReturnReceipt::fromJson(const Json& json)
{
    const Json* lines = JSONValue::member(json, "lines");
    if (!lines || !lines->is_array()) return std::nullopt;
    SalesReturnReceipt receipt;
    // An empty list passes and makes a receipt without lines. An entry that has a quantity but no
    // line id is kept under the empty id.
    for (const Json& element : *lines) {
        const auto quantity = element.is_object() ? JSONValue::number(element, "quantity") : std::nullopt;
        if (!quantity) return std::nullopt;
        receipt.lines.push_back({JSONValue::trimmedText(element, "lineId").value_or(""), *quantity});
    }
    receipt.id = JSONValue::trimmedText(json, "id").value_or("");
    receipt.number = JSONValue::trimmedText(json, "number").value_or("");
    receipt.date = JSONValue::trimmedText(json, "date").value_or("");
    receipt.notes = JSONValue::string(json, "notes").value_or("");
    return receipt;
}

std::string SalesReturnReceipt::label() const { return number.empty() ? "Receipt " + id : number; }

Decimal SalesReturnReceipt::quantity(std::string_view lineID) const
{
    Decimal total;
    for (const Line& line : lines)
        if (line.lineID == lineID) total += line.quantity;
    return total;
}

std::map<std::string, Decimal, std::less<>> SalesReturnReceipt::totals() const
{
    std::map<std::string, Decimal, std::less<>> byLine;
    // A line id new to the map starts at zero, so repeated entries add up as they do in
    // quantity(): 2 and 3 under one id give 5.
    for (const Line& line : lines) byLine[line.lineID] += line.quantity;
    return byLine;
}

}  // namespace tarnel
