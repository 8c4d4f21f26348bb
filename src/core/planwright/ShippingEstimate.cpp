/*
 * Reads a delivery estimate from the Planwright's JSON and words it as one sentence. Reading
 * checks the currency, both places and then the figures, and gives up at the first member that
 * does not fit, so a caller never gets a half-filled estimate. The two minimum members may be
 * absent, but are refused when present in a wrong form.
 */
#include "core/planwright/ShippingEstimate.h"

#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/customers/ShippingDestination.h"
#include "core/planwright/PlanwrightText.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace tarnel {

namespace {

std::optional<Decimal> within(const std::optional<Decimal>& value, const Decimal& low, const Decimal& high)
{
    // Both bounds are allowed, and an absent value stays absent, so callers need a single test for
    // missing and out of range.
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

std::optional<std::string> place(const Json& json, std::string_view key)
{
    const std::string value = JSONValue::trimmedText(json, key).value_or("");
    // The length is counted in Unicode scalars after trimming, so a place of blanks alone has
    // length 0 and is refused.
    const std::size_t length = characterCount(value);
    if (length < 1 || length > ShippingEstimate::maxAddressLength) return std::nullopt;
    return value;
}

bool isMissingOrNull(const Json* value) { return value == nullptr || value->is_null(); }

std::string usd(const Decimal& value) { return Format::price(value, "USD", 2); }

// Line breaks as the typed destination may hold them.
}  // namespace

std::optional<ShippingEstimate> ShippingEstimate::read(const Json& json)
{
    // A missing currency is refused like another one, since an empty optional never equals "USD".
    if (!json.is_object() || JSONValue::string(json, "currency") != std::optional<std::string>("USD"))
        return std::nullopt;
    ShippingEstimate estimate;
    const auto origin = place(json, "origin");
    const auto destination = place(json, "destination");
    if (!origin || !destination) return std::nullopt;
    estimate.origin = *origin;
    estimate.destination = *destination;

    const auto miles = within(JSONValue::number(json, "miles"), Decimal(0), Decimal(10000));
    const auto perMile = within(JSONValue::number(json, "dollarsPerMile"), Decimal(0), Decimal(1000));
    const auto amount = within(JSONValue::number(json, "amount"), Decimal(0), Decimal(10000000));
    // The range lets a rate of 0 through, so it is refused here; 0 miles and an amount of 0 are
    // accepted. The amount is taken as sent, not worked out from miles and rate.
    if (!miles || !perMile || perMile->isZero() || !amount) return std::nullopt;
    estimate.miles = *miles;
    estimate.dollarsPerMile = *perMile;
    estimate.amount = *amount;

    if (const Json* minimum = JSONValue::member(json, "minimum"); !isMissingOrNull(minimum)) {
        estimate.minimum = within(JSONValue::number(minimum), Decimal(0), Decimal(10000000));
        // A minimum that is there but unreadable or out of range refuses the whole estimate;
        // missing or null just means none.
        if (!estimate.minimum) return std::nullopt;
    }
    bool applied = false;
    if (const Json* flag = JSONValue::member(json, "minimumApplied"); !isMissingOrNull(flag)) {
        const auto value = JSONValue::boolean(flag);
        if (!value) return std::nullopt;
        applied = *value;
    }
    // The flag counts only beside a minimum: minimumApplied true without one reads as false.
    estimate.isMinimum = estimate.minimum.has_value() && applied;
    return estimate;
}

std::optional<std::string> ShippingEstimate::address(std::string_view typed) { return shippingDestination(typed); }

std::string ShippingEstimate::summary() const
{
    std::string text =
        Format::quantity(miles) + " driving miles from " + origin + " at " + usd(dollarsPerMile) + " a mile";
    // The clause about the minimum depends on isMinimum alone; a minimum that was not applied goes
    // unmentioned.
    if (isMinimum) text += ", under the " + usd(amount) + " minimum delivery charge";
    return text + ": " + usd(amount);
}

}  // namespace tarnel
