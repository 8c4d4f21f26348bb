/*
 * Asks the server for checkouts and starts, checks or cancels them through a caller's
 * `PlanwrightClient`. Each call builds a query or a JSON body, sends it, reads the answer into
 * values and then compares the ids in the answer with the ids it asked about, throwing on a
 * mismatch instead of returning it. Calls go through `sent`, which rewords errors, except
 * `startCheckout`, which needs the body of a refusal and so talks to the client itself. No state
 * is kept between calls.
 */
#include "core/checkout/PlanwrightCheckoutEndpoints.h"

#include "core/checkout/CheckoutStart.h"
#include "core/common/JSONValue.h"
#include "core/planwright/PlanwrightClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace tarnel::PlanwrightCheckoutEndpoints {

namespace {

constexpr const char* checkoutsPath = "/api/tarnel/checkouts";
constexpr const char* actionsPath = "/api/tarnel/checkouts/actions";
constexpr std::chrono::milliseconds readTimeout = std::chrono::seconds(30);
// Used by both POST calls, so checking or cancelling a checkout may wait as long as starting one.
constexpr std::chrono::milliseconds writeTimeout = std::chrono::seconds(90);

// Sends, with every PlanwrightError of the request reported as `checkoutError` makes it.
Json sent(PlanwrightClient& client, std::string_view method, std::string_view path,
          const PlanwrightClient::SendOptions& options, std::stop_token stop)
{
    try {
        return client.send(method, path, PlanwrightScope::checkouts, options, stop);
    } catch (const PlanwrightError& error) {
        throw checkoutError(error);
    }
}

// The answer's "checkout", which must be a readable object.
RegisterCheckout answeredCheckout(const Json& answer)
{
    // The pointer leads into `answer`, but `fromJson` returns a value with strings of its own, so
    // a caller may pass a temporary, as `checkoutAction` does.
    const Json* object = JSONValue::objectMember(answer, "checkout");
    if (object == nullptr) throw PlanwrightError::unavailable("The Planwright did not return the checkout. Try again.");
    return RegisterCheckout::fromJson(*object);
}

// None when `key` gives no number or the number has no 64-bit whole part, so the caller sees an
// unusable number and a missing one alike.
std::optional<long long> wholeNumber(const Json& object, std::string_view key)
{
    const auto number = JSONValue::number(object, key);
    if (!number) return std::nullopt;
    const auto whole = number->truncatedInt64();
    if (!whole) return std::nullopt;
    return static_cast<long long>(*whole);
}

}  // namespace

PlanwrightError checkoutError(const PlanwrightError& error)
{
    // Both cases end in the same sentence. The qualified `notOffered` is the error's factory and
    // the plain one is this namespace's text. Other errors come back unchanged, with their case
    // and status.
    if (error.errorCase() == PlanwrightError::Case::unsupported || error.errorCase() == PlanwrightError::Case::notOffered)
        return PlanwrightError::notOffered(notOffered);
    return error;
}

RegisterCheckoutList checkouts(PlanwrightClient& client, std::string_view organizationID,
                               const std::optional<std::string>& estimateID, std::optional<long long> before,
                               std::stop_token stop)
{
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}};
    // With neither filter the query names just the organization, and the quote check in the loop
    // below is skipped.
    if (estimateID) options.query.emplace_back("estimateId", *estimateID);
    if (before) options.query.emplace_back("before", std::to_string(*before));
    options.timeout = readTimeout;
    const Json answer = sent(client, "GET", checkoutsPath, options, stop);

    const Json* entries = JSONValue::objectList(answer, "checkouts");
    // Null throws instead of giving an empty page, so an unreadable answer cannot pass for a quote
    // without checkouts.
    if (entries == nullptr)
        throw PlanwrightError::unavailable("The Planwright returned checkouts Tarnel could not read. Try again.");
    RegisterCheckoutList page;
    page.checkouts.reserve(entries->size());
    // One bad entry fails the whole page: `fromJson` throws on it, and no partial page is
    // returned.
    for (const Json& entry : *entries) {
        RegisterCheckout checkout = RegisterCheckout::fromJson(entry);
        // `quoteID` is optional, and an absent one compares unequal to any text, so an entry that
        // names no quote is rejected too.
        if (estimateID && checkout.quoteID != *estimateID)
            throw PlanwrightError::unavailable("The Planwright answered about another quote. Try again.");
        page.checkouts.push_back(std::move(checkout));
    }
    // These two are lenient: a missing "live" reads as false and a missing "next" as none, and the
    // page still stands.
    page.live = JSONValue::boolean(answer, "live").value_or(false);
    page.next = wholeNumber(answer, "next");
    return page;
}

Started startCheckout(PlanwrightClient& client, std::string_view organizationID, std::string_view estimateID,
                      const std::optional<std::string>& operationKey, const StillCurrent& stillCurrent,
                      std::stop_token stop)
{
    Json body = {{"organizationId", std::string(organizationID)}, {"estimateId", std::string(estimateID)}};
    // Without a key the body carries none, and the "start" of the answer is not read further down,
    // so `Started::start` stays none.
    if (operationKey) body["operationKey"] = *operationKey;
    PlanwrightClient::Dispatch dispatch;
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.timeout = writeTimeout;
    // `options` holds plain pointers to `body` and `dispatch`, so both must outlive the send.
    // `dispatch` is also declared outside the `try` because the handler reads the refusal's answer
    // from it.
    options.dispatch = &dispatch;
    options.stillCurrent = stillCurrent;

    Json answer;
    try {
        answer = client.send("POST", checkoutsPath, PlanwrightScope::checkouts, options, stop);
    } catch (const PlanwrightError& error) {
        // A coded refusal keeps its code, so that the caller can word it (a 429 stays a refusal).
        const int status = error.status();
        // For example, a refused 409 whose body has a code is rethrown as declined with that code
        // and 409. A 429, a 500, or a body without a code falls through to `checkoutError`.
        if (error.errorCase() == PlanwrightError::Case::refused && status >= 400 && status <= 499 && status != 429 &&
            dispatch.answer() != nullptr) {
            const std::string code = JSONValue::trimmedText(*dispatch.answer(), "code").value_or("");
            if (!code.empty()) {
                // The server's own words: the send puts a sentence of its own in their place when there
                // are none, which would hide the sentence the code itself has.
                std::string message = JSONValue::trimmedText(*dispatch.answer(), "error").value_or("");
                // The last resort is the caught error's message, used when `refusal` has no
                // sentence for this code.
                if (message.empty()) message = CheckoutStart::refusal(code, "").value_or(error.message());
                throw PlanwrightError::declined(message, code, status);
            }
        }
        throw checkoutError(error);
    }

    // The POST has been answered by now, so a throw from here on does not mean that no checkout
    // was started. `checkoutStartStatus` can ask about the start by its key.
    Started started{answeredCheckout(answer), std::nullopt};
    if (started.checkout.quoteID != estimateID)
        throw PlanwrightError::unavailable("The Planwright answered with another quote's checkout. Try again.");
    if (operationKey) {
        started.start = CheckoutStart::fromJson(JSONValue::member(answer, "start"));
        // A missing start is accepted and leaves `start` none; one made under a different key
        // throws.
        if (started.start && started.start->operationKey != *operationKey)
            throw PlanwrightError::unavailable(otherStart);
    }
    return started;
}

// Reads the same path as `checkouts`, but with the operation key in the query, and looks only at
// the "start" member of the answer.
std::optional<CheckoutStart> checkoutStartStatus(PlanwrightClient& client, std::string_view organizationID,
                                                 std::string_view operationKey, std::stop_token stop)
{
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}, {"operationKey", std::string(operationKey)}};
    options.timeout = readTimeout;
    const Json answer = sent(client, "GET", checkoutsPath, options, stop);
    auto start = CheckoutStart::fromJson(JSONValue::member(answer, "start"));
    if (start && start->operationKey != operationKey) throw PlanwrightError::unavailable(otherStart);
    return start;
}

RegisterCheckout checkoutAction(PlanwrightClient& client, RegisterCheckoutAction action, std::string_view id,
                                const StillCurrent& stillCurrent, std::stop_token stop)
{
    // Checking and cancelling differ only in this "action" text; path, timeout and answer handling
    // are shared.
    const Json body = {{"id", std::string(id)}, {"action", std::string(rawValue(action))}};
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.timeout = writeTimeout;
    options.stillCurrent = stillCurrent;
    const RegisterCheckout checkout = answeredCheckout(sent(client, "POST", actionsPath, options, stop));
    if (checkout.id != id)
        throw PlanwrightError::unavailable("The Planwright answered about another checkout. Try again.");
    return checkout;
}

}  // namespace tarnel::PlanwrightCheckoutEndpoints
