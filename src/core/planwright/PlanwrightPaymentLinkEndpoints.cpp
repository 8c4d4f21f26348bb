/*
 * Reads, checks, acts on and creates payment links through the Planwright server. Each call builds
 * its query or body, sends it in the payments scope and compares the identity in the answer with
 * what was asked, so an answer about something else ends as an error instead of a result. Parsing
 * is left to `PlanwrightPaymentLink::read`. Creating a link is the one request that goes through
 * `PlanwrightNeverTwice`, since a second attempt could make a second link.
 */
#include "core/planwright/PlanwrightPaymentLinkEndpoints.h"

#include "core/planwright/PlanwrightClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/PlanwrightNeverTwice.h"
#include "core/planwright/PlanwrightUnmatchedLink.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel::PlanwrightPaymentLinkEndpoints {

namespace {

// Shared by `payable` and `act`; the "action" member of the body tells the requests apart.
constexpr const char* actionsPath = "/api/tarnel/payment-links/actions";

}  // namespace

// Two failures are possible: an answer without a link object is reported as unavailable, while a
// link object that breaks the reading rules gives the `TarnelError` of `read`.
PlanwrightPaymentLink answeredLink(const Json& answer)
{
    const Json* linkObject = JSONValue::member(answer, "link");
    if (linkObject == nullptr || !linkObject->is_object()) {
        throw PlanwrightError::unavailable("The Planwright did not return the payment link. Try again.");
    }
    return PlanwrightPaymentLink::read(*linkObject);
}

// Tolerates a damaged link of this quote but not a link of another one. Readable links are still
// returned, and the damaged one is noted in `other`, so the quote does not look free of links.
PlanwrightQuoteLinks links(PlanwrightClient& client, std::string_view organizationID, std::string_view estimateID,
                           std::stop_token stop)
{
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}, {"estimateId", std::string(estimateID)}};
    const Json answer = client.send("GET", "/api/tarnel/payment-links", PlanwrightScope::payments, options, stop);

    PlanwrightQuoteLinks result;
    bool unreadableOwnLink = false;
    const Json* links = JSONValue::member(answer, "links");
    // One entry that is not an object makes the whole list count as absent; the rest of the answer
    // is still read.
    const bool allObjects =
        links != nullptr && links->is_array() &&
        std::all_of(links->begin(), links->end(), [](const Json& link) { return link.is_object(); });
    if (allObjects) {
        for (const Json& entry : *links) {
            try {
                auto link = PlanwrightPaymentLink::read(entry);
                if (link.organizationID != organizationID || link.estimateID != estimateID) {
                    throw PlanwrightError::unavailable("The Planwright answered about another quote. Try again.");
                }
                result.links.push_back(std::move(link));
            } catch (const TarnelError&) {
                // The raw entry is checked again because the failed read left no link to ask. An
                // entry whose IDs are missing or different can't be tied to this quote, so its
                // error ends the call.
                if (JSONValue::trimmedText(entry, "estimateId").value_or("") != estimateID ||
                    JSONValue::trimmedText(entry, "organizationId").value_or("") != organizationID) {
                    throw;
                }
                unreadableOwnLink = true;
            }
        }
    }
    if (const Json* other = JSONValue::member(answer, "other"); other && other->is_object()) {
        // What the server itself names in `other` comes before the placeholder for an unreadable
        // link, as there is room for one.
        result.other = PlanwrightOtherLink::read(*other);
    } else if (unreadableOwnLink) {
        result.other = PlanwrightOtherLink{PlanwrightOtherLink::unreadableSource, "", "", Decimal(0), ""};
    }
    result.configured = JSONValue::boolean(answer, "configured").value_or(false);
    result.asked = JSONValue::number(answer, "asked").value_or(Decimal(0));
    return result;
}

// Checks in steps before anything is handed back: the link is the one asked for, the answer gives
// both a page and an amount due, and the retainer invoice is the link's own. A caller thus never
// gets a payable that disagrees with its link.
std::pair<PlanwrightPaymentLink, PlanwrightPayable> payable(PlanwrightClient& client, std::string_view id,
                                                            std::stop_token stop)
{
    const Json body = {{"id", std::string(id)}, {"action", "payable"}};
    PlanwrightClient::SendOptions options;
    // The options hold a pointer, so `body` must live until `send` has returned.
    options.body = &body;
    const Json answer = client.send("POST", actionsPath, PlanwrightScope::payments, options, stop);

    const Json* linkObject = JSONValue::member(answer, "link");
    // A missing link is passed on as JSON null, which `read` refuses like any other value that is
    // not an object.
    const auto link = PlanwrightPaymentLink::read(linkObject ? *linkObject : Json());
    if (link.id != id) {
        throw PlanwrightError::unavailable(
            "The Planwright answered about another payment link. Nothing was sent; try again.");
    }
    const Json* payable = JSONValue::member(answer, "payable");
    const auto url =
        payable && payable->is_object() ? PlanwrightAPI::squarePage(JSONValue::member(*payable, "url")) : std::nullopt;
    const auto due = payable && payable->is_object() ? JSONValue::number(*payable, "amountDue") : std::nullopt;
    // Also guards the lines below: once `url` and `due` are set, `payable` is known to be an
    // object and can be dereferenced.
    if (!url || !due) {
        throw PlanwrightError::unavailable(
            "The Planwright did not say what can be paid on this link. Nothing was sent; try again.");
    }
    // The currency falls back to the link's own when the answer gives none.
    PlanwrightPayable result{*url,
                             *due,
                             text::uppercased(JSONValue::string(*payable, "currency").value_or(link.currency)),
                             JSONValue::trimmedText(*payable, "retainerId").value_or(""),
                             JSONValue::trimmedText(*payable, "retainerNumber").value_or(""),
                             JSONValue::trimmedText(*payable, "dueDate").value_or("")};
    // Two empty IDs match, so a link without a retainer invoice passes as long as the payable
    // names none either.
    if (result.retainerID != link.retainerID) {
        throw PlanwrightError::unavailable(
            "The Planwright answered with another retainer invoice for this link. Nothing was sent; try again.");
    }
    return {link, result};
}

PlanwrightPaymentLink act(PlanwrightClient& client, PlanwrightLinkAction action, std::string_view id,
                                            std::optional<std::string> note, std::stop_token stop)
{
    Json body = {{"id", std::string(id)}, {"action", rawValue(action)}};
    // Without a note the member is left out altogether; an empty note is still sent as an empty
    // string.
    if (note) body["note"] = *note;
    PlanwrightClient::SendOptions options;
    options.body = &body;
    const Json answer = client.send("POST", actionsPath, PlanwrightScope::payments, options, stop);

    auto link = answeredLink(answer);
    if (link.id != id)
        throw PlanwrightError::unavailable("The Planwright answered about another payment link. Try again.");
    return link;
}

PlanwrightPaymentLink createLink(PlanwrightClient& client, std::string_view organizationID,
                                 std::string_view estimateID, std::string_view customerID, const Decimal& amount,
                                 std::stop_token stop)
{
    const Json body = {{"organizationId", std::string(organizationID)},
                       {"estimateId", std::string(estimateID)},
                       {"customerId", std::string(customerID)},
                       {"amount", jsonNumber(amount)}};
    PlanwrightClient::SendOptions options;
    options.body = &body;
    const Json answer = PlanwrightNeverTwice::send(
        client, "POST", "/api/tarnel/payment-links", PlanwrightScope::payments, options,
        "The Planwright may have made the payment link before its answer was lost. Choose Refresh to see this "
        "quote's links before asking again.",
        stop);

    auto link = answeredLink(answer);
    // The customer is compared too, not just the quote. The link was made even though it does not
    // fit, so it travels inside the exception and the caller can still see what exists.
    if (link.organizationID != organizationID || link.estimateID != estimateID || link.customerID != customerID) {
        throw PlanwrightUnmatchedLink(
            PlanwrightError::unavailable("The Planwright answered with a link for another quote. Nothing was copied; "
                                         "choose Refresh to see this quote's links."),
            std::move(link));
    }
    // Tested after the identity, so this message is about the right quote with the wrong sum:
    // asking for 500 and getting a link for 450 ends here.
    if (!(link.amount == amount)) {
        throw PlanwrightUnmatchedLink(
            PlanwrightError::unavailable("The Planwright answered with a link for another amount. Nothing was "
                                         "copied; choose Refresh to see this quote's links."),
            std::move(link));
    }
    return link;
}

}  // namespace tarnel::PlanwrightPaymentLinkEndpoints
