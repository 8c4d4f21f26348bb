// The payment-link operations of the client.
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightQuoteLinks.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightAPI.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

// Shared by payable and act; the "action" member of the body selects the operation.
constexpr const char* actionsPath = "/api/tarnel/payment-links/actions";

// A missing member reads as an empty string, so it fails a comparison with any non-empty ID.
std::string trimmedMember(const Json& json, std::string_view key)
{
    return text::trimmed(JSONValue::string(json, key).value_or(""));
}

}  // namespace

PlanwrightQuoteLinks PlanwrightClient::links(std::string_view organizationID, std::string_view estimateID,
                                             std::stop_token stop)
{
    SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}, {"estimateId", std::string(estimateID)}};
    const Json answer = send("GET", "/api/tarnel/payment-links", Scope::payments, options, stop);

    PlanwrightQuoteLinks result;
    bool unreadableOwnLink = false;
    const Json* links = JSONValue::member(answer, "links");
    // One entry that is not an object leaves the whole list unread, and `links` stays empty
    // without an error. An empty array passes and simply yields no links.
    const bool allObjects =
        links != nullptr && links->is_array() &&
        std::all_of(links->begin(), links->end(), [](const Json& link) { return link.is_object(); });
    if (allObjects) {
        for (const Json& entry : *links) {
            try {
                auto link = PlanwrightPaymentLink::read(entry);
                // A link of another quote is never added to the result.
                if (link.organizationID != organizationID || link.estimateID != estimateID) {
                    throw PlanwrightError::unavailable("The Planwright answered about another quote. Try again.");
                }
                result.links.push_back(std::move(link));
            } catch (const TarnelError&) {
                // The raw IDs decide what a reading failure means. If the entry belongs to this
                // quote, the failure is noted and the remaining entries are still read; otherwise
                // it ends the call.
                if (trimmedMember(entry, "estimateId") != estimateID ||
                    trimmedMember(entry, "organizationId") != organizationID) {
                    throw;
                }
                unreadableOwnLink = true;
            }
        }
    }
    // The server's own "other" object wins. Only without it does an unreadable link of this quote
    // appear as an other link marked unreadableSource. With two links of which one cannot be read,
    // the result holds one link plus that marker, so the caller can tell that a link is missing
    // from the list.
    if (const Json* other = JSONValue::member(answer, "other"); other && other->is_object()) {
        result.other = PlanwrightOtherLink::read(*other);
    } else if (unreadableOwnLink) {
        result.other = PlanwrightOtherLink{PlanwrightOtherLink::unreadableSource, "", "", Decimal(0), ""};
    }
    result.configured = JSONValue::boolean(answer, "configured").value_or(false);
    result.asked = JSONValue::number(answer, "asked").value_or(Decimal(0));
    return result;
}

// Returns the link and its payment details only if both agree with the request and with each
// other: the link must have the ID asked for, and the retainer must be the link's own.
std::pair<PlanwrightPaymentLink, PlanwrightPayable> PlanwrightClient::payable(std::string_view id, std::stop_token stop)
{
    const Json body = {{"id", std::string(id)}, {"action", "payable"}};
    SendOptions options;
    options.body = &body;
    const Json answer = send("POST", actionsPath, Scope::payments, options, stop);

    const Json* linkObject = JSONValue::member(answer, "link");
    const auto link = PlanwrightPaymentLink::read(linkObject ? *linkObject : Json());
    if (link.id != id) {
        throw PlanwrightError::unavailable(
            "The Planwright answered about another payment link. Nothing was sent; try again.");
    }
    const Json* payable = JSONValue::member(answer, "payable");
    const auto url =
        payable && payable->is_object() ? PlanwrightAPI::squarePage(JSONValue::member(*payable, "url")) : std::nullopt;
    const auto due = payable && payable->is_object() ? JSONValue::number(*payable, "amountDue") : std::nullopt;
    // Only presence is tested: an amount due of 0 passes, while a missing one throws. A URL here
    // also proves that `payable` is an object, which the dereferences below rely on.
    if (!url || !due) {
        throw PlanwrightError::unavailable(
            "The Planwright did not say what can be paid on this link. Nothing was sent; try again.");
    }
    // The currency falls back to the link's own and is uppercased either way, so "usd" becomes
    // "USD".
    PlanwrightPayable result{*url,
                             *due,
                             text::uppercased(JSONValue::string(*payable, "currency").value_or(link.currency)),
                             trimmedMember(*payable, "retainerId"),
                             trimmedMember(*payable, "retainerNumber"),
                             trimmedMember(*payable, "dueDate")};
    // A missing retainer ID was read as empty, so it matches only a link whose retainer ID is
    // empty too.
    if (result.retainerID != link.retainerID) {
        throw PlanwrightError::unavailable(
            "The Planwright answered with another retainer invoice for this link. Nothing was sent; try again.");
    }
    return {link, result};
}

PlanwrightPaymentLink PlanwrightClient::act(PlanwrightLinkAction action, std::string_view id,
                                            std::optional<std::string> note, std::stop_token stop)
{
    Json body = {{"id", std::string(id)}, {"action", rawValue(action)}};
    // An absent note leaves the member out, while an empty one is sent as an empty string.
    if (note) body["note"] = *note;
    SendOptions options;
    options.body = &body;
    const Json answer = send("POST", actionsPath, Scope::payments, options, stop);

    const Json* linkObject = JSONValue::member(answer, "link");
    // These checks run on the answer, after the request was made. A throw from here on means the
    // answer was unusable, not that the action was not carried out.
    if (linkObject == nullptr || !linkObject->is_object()) {
        throw PlanwrightError::unavailable("The Planwright did not return the payment link. Try again.");
    }
    auto link = PlanwrightPaymentLink::read(*linkObject);
    if (link.id != id)
        throw PlanwrightError::unavailable("The Planwright answered about another payment link. Try again.");
    return link;
}

}  // namespace tarnel
