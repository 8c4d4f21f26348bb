/*
 * Turns a record's charges from JSON into typed values, works out the money a discount takes off,
 * and builds the JSON for a save. Reading is strict about money, where one bad amount rejects the
 * whole object, while a missing description just becomes empty. A flag set while reading later
 * decides whether json() sends a blank description.
 */
#include "core/records/RecordCharges.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

Json RecordCharges::Discount::json() const { return Json{{"value", jsonNumber(value)}, {"percent", percent}}; }

std::optional<RecordCharges> RecordCharges::fromJson(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const auto shipping = JSONValue::number(json, "shipping");
    const auto adjustment = JSONValue::number(json, "adjustment");
    if (!shipping || !adjustment) return std::nullopt;
    RecordCharges charges;
    charges.shipping = *shipping;
    charges.adjustment = *adjustment;
    if (const Json* discount = JSONValue::member(json, "discount"); discount && !discount->is_null()) {
        if (!discount->is_object()) return std::nullopt;
        const auto value = JSONValue::number(*discount, "value");
        const auto percent = JSONValue::boolean(*discount, "percent");
        if (!value || !percent) return std::nullopt;
        charges.discount = Discount{*value, *percent};
    }
    // Kept as read; neither json() nor sameAs() uses it.
    charges.discountBeforeTax = JSONValue::boolean(json, "discountBeforeTax");
    charges.adjustmentDescription = JSONValue::trimmedText(json, "adjustmentDescription").value_or("");
    const Json* description = JSONValue::member(json, "adjustmentDescription");
    // "" and "Fee" give true; a missing text, null or "  " gives false. The stored description
    // can't tell these apart, as it is "" for a missing text too.
    charges.adjustmentDescriptionGiven = description && description->is_string() &&
                                         (description->get_ref<const std::string&>().empty() ||
                                          !text::trimmed(description->get_ref<const std::string&>()).empty());
    // A blank reason stays none, so testing the optional is enough to know whether the charges are
    // blocked.
    if (auto blocked = JSONValue::trimmedText(json, "blocked"); blocked && !blocked->empty())
        charges.blocked = std::move(blocked);
    return charges;
}

Decimal RecordCharges::discountAmount(const Decimal& subtotal, int precision) const
{
    if (!discount) return Decimal();
    if (!discount->percent) return discount->value;
    // 12.5 percent of 19.99 is 2.49875, so 2.50 at precision 2 and 2 at precision 0 or -1.
    return (subtotal * discount->value / Decimal(100)).roundedHalfAwayFromZero(precision < 1 ? 0 : precision);
}

bool RecordCharges::sameAs(const RecordCharges& other) const
{
    return discount == other.discount && shipping == other.shipping && adjustment == other.adjustment &&
           text::trimmed(adjustmentDescription) == text::trimmed(other.adjustmentDescription);
}

bool RecordCharges::sendsAdjustmentDescription() const
{
    return adjustmentDescriptionGiven || !text::trimmed(adjustmentDescription).empty();
}

Json RecordCharges::json() const
{
    Json object{{"discount", discount ? discount->json() : Json(nullptr)},
                {"shipping", jsonNumber(shipping)},
                {"adjustment", jsonNumber(adjustment)}};
    // A blank description goes out as "" when the server had stated one, and is left out
    // otherwise.
    if (sendsAdjustmentDescription()) object["adjustmentDescription"] = text::trimmed(adjustmentDescription);
    return object;
}

}  // namespace tarnel
