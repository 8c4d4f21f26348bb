// Reading the lines, payment applications and receipts of Zoho documents.
#include "core/documents/DocumentLine.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// A key that yields no text becomes an empty string, so a line with missing texts is still read,
// with those fields blank.
std::string lineText(const Json& json, std::string_view key)
{
    return text::trimmed(JSONValue::string(json, key).value_or(""));
}

// Position first, so two lines with the same Zoho id, or none, still differ.
std::string positionedID(std::size_t index, const Json& json, std::string_view key)
{
    // Index 2 with the Zoho id "460" gives "2:460", and without an id "2:". Since the position is
    // part of it, the same line gets another id when the list is reordered.
    return std::to_string(index) + ":" + JSONValue::string(json, key).value_or("");
}

// The test is whether a number is present, not its value: a 0 under the first key is kept and the
// fallback is not consulted.
std::optional<Decimal> firstNumber(const Json& json, std::string_view key, std::string_view fallback)
{
    auto value = JSONValue::number(json, key);
    return value ? value : JSONValue::number(json, fallback);
}

}  // namespace

DocumentLine DocumentLine::fromZoho(const Json& json, std::size_t index, DocumentKind kind)
{
    DocumentLine line;
    line.id = positionedID(index, json, "line_item_id");
    // An item id that fails the digit test is dropped, so itemID is then missing instead of
    // holding a text that is no id.
    if (std::string item = lineText(json, "item_id"); text::isASCIIDigits(item)) line.itemID = std::move(item);
    line.name = lineText(json, "name");
    line.sku = lineText(json, "sku");
    line.description = lineText(json, "description");
    line.unit = lineText(json, "unit");
    line.quantity = JSONValue::number(json, "quantity");
    // For packages and sales returns, the kinds without amounts, rate and total stay missing even
    // if the object carries such keys.
    if (info(kind).hasAmounts) {
        line.rate = JSONValue::number(json, "rate");
        line.total = JSONValue::number(json, "item_total");
    }
    return line;
}

DocumentApplication DocumentApplication::fromZoho(const Json& json, std::size_t index)
{
    DocumentApplication application;
    application.id = positionedID(index, json, "invoice_id");
    application.number = lineText(json, "invoice_number");
    application.date = lineText(json, "date");
    application.amount = JSONValue::number(json, "amount_applied");
    // Total and balance can each stand under either of two keys; the invoice-specific name is
    // tried first, so it wins when both are present.
    application.total = firstNumber(json, "invoice_amount", "total");
    application.balance = firstNumber(json, "balance_amount", "balance");
    return application;
}

DocumentReceipt DocumentReceipt::fromZoho(const Json& json, std::size_t index)
{
    DocumentReceipt receipt;
    receipt.id = positionedID(index, json, "receive_id");
    receipt.number = lineText(json, "receive_number");
    receipt.date = lineText(json, "date");
    receipt.notes = lineText(json, "notes");
    // Without a usable list the receipt simply has no lines.
    if (const Json* items = JSONValue::objectList(json, "line_items")) {
        for (std::size_t position = 0; position < items->size(); ++position) {
            const Json& item = (*items)[position];
            // Positions start again at 0 in each receipt, so line ids differ within one receipt
            // but can repeat across receipts.
            receipt.lines.push_back({positionedID(position, item, "line_item_id"), lineText(item, "name"),
                                     lineText(item, "sku"), JSONValue::number(item, "quantity")});
        }
    }
    return receipt;
}

}  // namespace tarnel
