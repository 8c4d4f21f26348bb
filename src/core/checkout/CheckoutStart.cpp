/*
 * Turns the server's answer about a checkout start into a CheckoutStart, and its refusal codes
 * into text for the user. Reading is lenient about single fields, which fall back to empty,
 * unknown or none, but strict about the answer's shape and its checkout. The raw value table
 * serves both directions, so reading and writing a state can't drift apart.
 */
#include "core/checkout/CheckoutStart.h"

#include "core/checkout/RawValueTable.h"
#include "core/common/JSONValue.h"
#include "core/planwright/PlanwrightError.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// The size is part of the type: a new state needs its row here and a larger count.
constexpr RawValueTable<CheckoutStart::State, 5> startStateRaws{{
    {CheckoutStart::State::none, "none"},
    {CheckoutStart::State::preparing, "preparing"},
    {CheckoutStart::State::ready, "ready"},
    {CheckoutStart::State::failed, "failed"},
    {CheckoutStart::State::unknown, "unknown"},
}};

}  // namespace

std::string_view rawValue(CheckoutStart::State state)
{
    return toRawValue(startStateRaws, state);
}

std::optional<CheckoutStart> CheckoutStart::fromJson(const Json* value)
{
    // No answer is not an error, so it is told apart from one that can't be read, which throws.
    if (value == nullptr || value->is_null()) return std::nullopt;
    if (!value->is_object()) throw PlanwrightError::unavailable(unreadable);
    const auto text = [](const Json& object, std::string_view key) {
        return JSONValue::trimmedText(object, key).value_or("");
    };
    CheckoutStart start;
    start.operationKey = text(*value, "operationKey");
    // A missing state reads as "" and, like a name the table doesn't hold, becomes unknown, so a
    // new server state doesn't make the answer unreadable.
    start.state = fromRawValue(startStateRaws, text(*value, "state")).value_or(State::unknown);
    // Any other text leaves the outcome at none.
    if (const std::string outcome = text(*value, "outcome"); outcome == "created" || outcome == "existing")
        start.outcome = outcome;
    if (const Json* checkout = JSONValue::objectMember(*value, "checkout"))
        start.checkout = RegisterCheckout::fromJson(*checkout);
    if (const Json* error = JSONValue::objectMember(*value, "error")) {
        Failure failure;
        failure.message = text(*error, "message");
        if (const auto status = JSONValue::number(*error, "status")) {
            // A fraction is cut off, so 404.7 reads as 404. A value such as 1000 is outside the
            // range and leaves the status at 0, while the rest of the failure is still kept.
            const auto whole = status->truncatedInt64();
            if (whole && *whole >= 0 && *whole <= 999) failure.status = static_cast<int>(*whole);
        }
        failure.code = text(*error, "code");
        failure.retryable = JSONValue::boolean(*error, "retryable").value_or(false);
        // Set whenever the answer has an error object, even if every field in it fell back to its
        // default.
        start.error = failure;
    }
    return start;
}

std::optional<std::string> CheckoutStart::refusal(std::string_view code, std::string_view message)
{
    // The one code for which the server's own message is preferred; the others have fixed texts
    // and ignore it.
    if (code == "quote_paid") return std::string(message.empty() ? quotePaid : message);
    if (code == "quote_already_sold")
        return "This quote was already sold through checkout, so it can't be checked out again. Its sale is in "
               "Checkouts; make a new quote for anything more.";
    if (code == "preparation_expired")
        return "This checkout was left unfinished too long for Square to carry on with it. Cancel it, then choose "
               "Checkout again.";
    if (code == "start_in_progress")
        return "This Checkout is still being prepared on the Planwright. Tarnel is waiting for it and shows the "
               "sale here when it's ready.";
    if (code == "operation_key_reused")
        return "The Planwright took this Checkout for another one, so nothing was started. Choose Checkout again.";
    if (code == "busy")
        return "Another Checkout of this quote is being prepared right now. Wait a moment, then choose Checkout "
               "again.";
    if (code == "interrupted")
        return "The last Checkout was interrupted before it finished. Choose Checkout again to carry on with it.";
    // An unknown code, or an empty one, leaves the choice of text to the caller.
    return std::nullopt;
}

}  // namespace tarnel
