/*
 * Turns the server's JSON about a payment link made elsewhere into a value, words why it blocks a
 * new link, and converts link actions to and from text. Missing members get defaults when read,
 * and the explanation then picks its sentence from the source alone.
 */
#include "core/planwright/PlanwrightQuoteLinks.h"

#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

PlanwrightOtherLink PlanwrightOtherLink::read(const Json& json)
{
    // A missing source becomes "planwright", which leads explanation() to its last sentence. The
    // currency is uppercased, so "usd" is kept as "USD".
    return {JSONValue::string(json, "source").value_or("planwright"), JSONValue::string(json, "ownerName").value_or(""),
            JSONValue::string(json, "state").value_or(""), JSONValue::number(json, "amount").value_or(Decimal(0)),
            text::uppercased(JSONValue::string(json, "currency").value_or(""))};
}

std::string PlanwrightOtherLink::explanation() const
{
    // Tested before the money is formatted, since this sentence shows no amount or currency.
    if (source == unreadableSource) {
        return "This quote has a payment link Tarnel couldn't read. Choose Refresh, or see it in the Planwright. "
               "Another link can't be made until it is read.";
    }
    const std::string money = Format::price(amount, currency, 2);
    if (source == "tarnel") {
        return (ownerName.empty() ? std::string("Someone else") : ownerName) + " made an unfinished " + money +
               " payment link for this quote in Tarnel. It has to be paid or cancelled there before another is made.";
    }
    return "This quote has an unfinished " + money +
           " payment link made in the Planwright. It has to be paid or cancelled there before another is made.";
}

std::string rawValue(PlanwrightLinkAction action)
{
    switch (action) {
    case PlanwrightLinkAction::check:
        return "check";
    case PlanwrightLinkAction::cancel:
        return "cancel";
    case PlanwrightLinkAction::close:
        return "close";
    }
    return "check";
}

std::optional<PlanwrightLinkAction> linkActionFromRaw(std::string_view raw)
{
    // Searches through rawValue, so both directions agree. Matching is exact: "Check" gives
    // nothing. A new action must be added to this list too.
    for (const auto action : {PlanwrightLinkAction::check, PlanwrightLinkAction::cancel, PlanwrightLinkAction::close}) {
        if (rawValue(action) == raw) return action;
    }
    return std::nullopt;
}

}  // namespace tarnel
