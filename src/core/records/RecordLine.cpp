/*
 * Reads one JSON line object into a RecordLine and maps the two section categories to and from
 * their wire words; parsing gives a whole line or nothing.
 */
#include "core/records/RecordLine.h"

#include "core/common/JSONValue.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::string_view rawValue(RecordLine::Category category)
{
    return category == RecordLine::Category::header ? "header" : "subtotal";
}

std::optional<RecordLine::Category> recordLineCategoryFromRaw(std::string_view raw)
{
    // The match is exact, so "Header" or the "" that stands for a missing key gives no category,
    // and fromJson then holds the line to the item line rules.
    if (raw == "header") return RecordLine::Category::header;
    if (raw == "subtotal") return RecordLine::Category::subtotal;
    return std::nullopt;
}

std::optional<RecordLine> RecordLine::fromJson(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const auto text = [&](std::string_view key) { return JSONValue::trimmedText(json, key).value_or(""); };
    RecordLine line;
    line.lineID = text("lineId");
    if (line.lineID.empty()) return std::nullopt;
    // The category comes first: a section line may leave out its amounts, an item line may not.
    line.category = recordLineCategoryFromRaw(text("category"));
    const auto quantity = JSONValue::number(json, "quantity");
    const auto rate = JSONValue::number(json, "rate");
    if (!line.category && (!quantity || !rate)) return std::nullopt;
    // Only a section line can still lack an amount here, so the zero never stands in for an item
    // line's missing quantity or rate.
    line.quantity = quantity.value_or(Decimal());
    line.rate = rate.value_or(Decimal());
    line.itemID = text("itemId");
    line.sku = text("sku");
    line.name = text("name");
    line.description = text("description");
    line.unit = text("unit");
    if (!line.category) line.total = JSONValue::number(json, "total");
    return line;
}

}  // namespace tarnel
