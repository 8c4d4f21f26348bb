/*
 * Turns the server's JSON for a payment link into a checked value and words it for display.
 * Reading works at two levels: identity, amount and the combined part must be right or the whole
 * link is refused, while other fields fall back to empty, zero, false or `unknown`. `Link::read`
 * hands a combined part to `Combined::read` and then checks that the link's own quote is in it
 * with the same amount. The label and caption methods work on the finished value alone and do no
 * reading of their own.
 */
#include "core/planwright/PlanwrightPaymentLink.h"

#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightAPI.h"

#include <nlohmann/json.hpp>

#include <set>

namespace tarnel {

namespace {

using Link = PlanwrightPaymentLink;
using Kind = PaymentDeductionKind;

// Blank text counts as absent, so an optional filled from here holds real words. `statusLabel`
// relies on that when it tests `problem`.
std::optional<std::string> presentText(const Json& json, std::string_view key)
{
    std::string value = JSONValue::trimmedText(json, key).value_or("");
    if (value.empty()) return std::nullopt;
    return value;
}

// A missing number and a real zero look the same afterwards, so this suits the lenient fields;
// required amounts test the optional themselves.
Decimal numberOrZero(const Json& json, std::string_view key)
{
    return JSONValue::number(json, key).value_or(Decimal(0));
}

bool flag(const Json& json, std::string_view key) { return JSONValue::boolean(json, key).value_or(false); }

// The objects of an array member; empty when the member is not an array of objects only.
std::vector<const Json*> objects(const Json& json, std::string_view key)
{
    // The pointers refer into `json`, which must outlive the list and stay unchanged while it is
    // used.
    std::vector<const Json*> list;
    if (const Json* member = JSONValue::objectList(json, key)) {
        for (const Json& element : *member) list.push_back(&element);
    }
    return list;
}

// A list member of a combined part: missing or null is empty; anything but an array of objects fails.
std::optional<std::vector<const Json*>> strictObjects(const Json& json, std::string_view key)
{
    // Differs from `objects` in telling a broken list from an empty one: null gives an empty list,
    // while one stray string among the objects gives nothing and so fails the combined part.
    const Json* member = JSONValue::member(json, key);
    if (member == nullptr || member->is_null()) return std::vector<const Json*>{};
    if (!member->is_array()) return std::nullopt;
    std::vector<const Json*> list;
    for (const Json& element : *member) {
        if (!element.is_object()) return std::nullopt;
        list.push_back(&element);
    }
    return list;
}

std::optional<std::string> nonEmptyText(const Json& json, std::string_view key)
{
    auto value = JSONValue::string(json, key);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

std::string money(const Decimal& amount, std::string_view currency) { return Format::price(amount, currency, 2); }

// Splits by code point, not by byte, so a first letter of several bytes is not cut in half.
// "Deposit" becomes "deposit"; the rest keeps its case.
std::string lowerFirst(const std::string& text)
{
    const std::u32string scalars = text::scalars(text);
    if (scalars.empty()) return text;
    return text::lowercased(text::utf8(scalars.substr(0, 1))) + text::utf8(scalars.substr(1));
}

}  // namespace

std::string rawValue(Link::State state)
{
    switch (state) {
    case Link::State::creating:
        return "creating";
    case Link::State::open:
        return "open";
    case Link::State::paid:
        return "paid";
    case Link::State::recorded:
        return "recorded";
    case Link::State::cancelled:
        return "cancelled";
    case Link::State::unknown:
        return "unknown";
    }
    // Reached for a value outside the enum; the switch has no default, so a compiler can warn when
    // a new state is not handled.
    return "unknown";
}

std::optional<Link::State> paymentLinkStateFromRaw(std::string_view raw)
{
    // Compares through `rawValue`, which keeps the spellings in one place. A new state must be
    // added to this list as well, or its text will give nothing here.
    for (const auto state : {Link::State::creating, Link::State::open, Link::State::paid, Link::State::recorded,
                             Link::State::cancelled, Link::State::unknown}) {
        if (rawValue(state) == raw) return state;
    }
    return std::nullopt;
}

std::optional<Link::Combined> Link::Combined::read(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const auto amount = JSONValue::number(json, "amount");
    const Json* quotes = JSONValue::member(json, "quotes");
    // An empty quote list is refused too: a combined link must name at least one quote.
    if (!amount || quotes == nullptr || !quotes->is_array() || quotes->empty()) return std::nullopt;

    Combined combined{*amount, {}};
    Decimal sum;
    // Quote IDs met so far, to catch a quote listed twice.
    std::set<std::string> seen;
    for (const Json& entry : *quotes) {
        if (!entry.is_object()) return std::nullopt;
        Part part;
        const auto estimateID = nonEmptyText(entry, "estimateId");
        const auto partAmount = JSONValue::number(entry, "amount");
        const auto deposits = strictObjects(entry, "deposits");
        const auto credits = strictObjects(entry, "credits");
        // The estimate number is not required here; `caption` shows the ID in its place.
        if (!estimateID || !partAmount || !deposits || !credits) return std::nullopt;
        part.estimateID = *estimateID;
        part.estimateNumber = JSONValue::string(entry, "estimateNumber").value_or("");
        part.amount = *partAmount;
        for (const Json* deposit : *deposits) {
            const auto retainerID = nonEmptyText(*deposit, "retainerId");
            const auto depositAmount = JSONValue::number(*deposit, "amount");
            if (!retainerID || !depositAmount) return std::nullopt;
            part.deposits.push_back(
                {*retainerID, JSONValue::string(*deposit, "number").value_or(""), *depositAmount, Kind::deposit});
        }
        for (const Json* credit : *credits) {
            const auto kind = paymentDeductionKindFromRaw(JSONValue::string(*credit, "kind").value_or(""));
            const auto creditID = nonEmptyText(*credit, "creditId");
            const auto creditAmount = JSONValue::number(*credit, "amount");
            // A credit may not call itself a deposit, since deposits come in their own list and
            // are identified by a bare retainer ID.
            if (!kind || *kind == Kind::deposit || !creditID || !creditAmount) return std::nullopt;
            // The kind prefix keeps a credit's key apart from a retainer with the same ID, and
            // apart from a credit of another kind with that ID.
            part.deposits.push_back({rawValue(*kind) + ":" + *creditID,
                                     JSONValue::string(*credit, "number").value_or(""), *creditAmount, *kind});
        }
        // The set takes its own copy of the ID, and this must come before the part is moved away
        // below.
        if (!seen.insert(part.estimateID).second) return std::nullopt;
        sum += part.amount;
        combined.quotes.push_back(std::move(part));
    }
    // The parts must add up exactly: 1500 and 1000 fit a total of 2500, while 1500 and 999.99 do
    // not. Deposits and credits are not part of this sum.
    if (!(sum == combined.amount)) return std::nullopt;
    return combined;
}

// Builds the quote list and the deductions separately, then joins them into one sentence.
// Deductions of all the quotes run together in quote order, without saying which quote each
// belongs to.
std::string Link::Combined::caption(std::string_view currencyCode) const
{
    std::vector<std::string> labels;
    for (const Part& part : quotes) {
        labels.push_back(part.estimateNumber.empty() ? "ID " + part.estimateID : part.estimateNumber);
    }
    std::string joined;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The last label is joined with "and", earlier ones with a comma: three quotes read "A, B
        // and C", two read "A and B", and a single one gets no separator.
        if (i > 0) joined += i + 1 == labels.size() ? " and " : ", ";
        joined += labels[i];
    }
    std::string deductions;
    for (const Part& part : quotes) {
        for (const Deposit& deposit : part.deposits) {
            // The text built so far shows whether this is the first deduction of the whole
            // sentence, not of the quote: ", less deposit A ($100.00), deposit B ($50.00)". With
            // no deductions the sentence goes straight to its full stop.
            deductions += deductions.empty() ? ", less " : ", ";
            deductions += lowerFirst(deductionLabel(
                              deposit.kind, deposit.number.empty() ? deposit.retainerID : deposit.number)) +
                          " (" + money(deposit.amount, currencyCode) + ")";
        }
    }
    return "Part of one " + money(amount, currencyCode) + " payment link for quotes " + joined + deductions + ".";
}

Link Link::read(const Json& json)
{
    if (!json.is_object()) throw TarnelError("The Planwright returned a payment link Tarnel could not read.");
    Link link;
    link.id = JSONValue::trimmedText(json, "id").value_or("");
    link.estimateID = JSONValue::trimmedText(json, "estimateId").value_or("");
    const auto amount = JSONValue::number(json, "amount");
    // Without these the link could not be matched to its quote or compared with a requested
    // amount, so no default is put in their place.
    if (link.id.empty() || link.estimateID.empty() || !amount) {
        throw TarnelError("The Planwright returned a payment link Tarnel could not read.");
    }
    link.amount = *amount;
    link.organizationID = JSONValue::trimmedText(json, "organizationId").value_or("");
    link.estimateNumber = JSONValue::trimmedText(json, "estimateNumber").value_or("");
    link.customerID = JSONValue::trimmedText(json, "customerId").value_or("");
    link.customerName = JSONValue::trimmedText(json, "customerName").value_or("");
    // Upper case here and for `squareStatus`, which `statusLabel` compares with an upper-case
    // word.
    link.currency = text::uppercased(JSONValue::trimmedText(json, "currency").value_or(""));
    link.quoteTotal = numberOrZero(json, "quoteTotal");
    // A state this code does not know still gives a readable link, shown as "Unknown" and not
    // counted as unfinished.
    link.state = paymentLinkStateFromRaw(JSONValue::trimmedText(json, "state").value_or("")).value_or(State::unknown);
    link.url = PlanwrightAPI::squarePage(JSONValue::member(json, "url"));
    link.invoiceNumber = JSONValue::trimmedText(json, "invoiceNumber").value_or("");
    link.squareStatus = text::uppercased(JSONValue::trimmedText(json, "squareStatus").value_or(""));
    link.retainerNumber = JSONValue::trimmedText(json, "retainerNumber").value_or("");
    link.retainerID = JSONValue::trimmedText(json, "retainerId").value_or("");
    link.dueDate = JSONValue::trimmedText(json, "dueDate").value_or("");
    // One entry that is not an object empties the whole list, while an object without an amount or
    // fee is kept with zero.
    for (const Json* payment : objects(json, "payments")) {
        link.payments.push_back({numberOrZero(*payment, "amount"), numberOrZero(*payment, "fee"),
                                 JSONValue::string(*payment, "date").value_or(""), flag(*payment, "removedInBooks")});
    }
    for (const Json* byHand : objects(json, "notInBooks")) {
        link.notInBooks.push_back({numberOrZero(*byHand, "amount"), JSONValue::string(*byHand, "why").value_or("")});
    }
    link.collected = numberOrZero(json, "collected");
    link.refunded = numberOrZero(json, "refunded");
    link.waiting = presentText(json, "waiting");
    link.problem = presentText(json, "problem");
    link.checkable = flag(json, "checkable");
    link.canCancel = flag(json, "canCancel");
    // The presence of the object is what marks the link as closed by hand; it counts even when the
    // name, time and note are all empty.
    if (const Json* closed = JSONValue::member(json, "closedByHand"); closed && closed->is_object()) {
        link.closedByHand =
            Closed{JSONValue::string(*closed, "name").value_or(""), JSONValue::string(*closed, "at").value_or(""),
                   JSONValue::string(*closed, "note").value_or("")};
    }
    link.createdAt = JSONValue::trimmedText(json, "createdAt").value_or("");

    // Missing or null means an ordinary link for one quote. Anything else must pass every check
    // below, since a half-read combined link would show wrong amounts.
    if (const Json* combined = JSONValue::member(json, "combined"); combined && !combined->is_null()) {
        link.combined = Combined::read(*combined);
        const Combined::Part* own = nullptr;
        if (link.combined) {
            for (const auto& part : link.combined->quotes) {
                if (part.estimateID == link.estimateID) {
                    own = &part;
                    break;
                }
            }
        }
        // The link's amount is its own quote's share, not the combined total. In a 2500 link made
        // of 1500 and 1000, the link of the first quote must say 1500. A combined part that failed
        // to read leaves `own` null and ends here too.
        if (own == nullptr || !(own->amount == link.amount)) {
            throw TarnelError("The Planwright returned a combined payment link Tarnel could not read.");
        }
    }
    return link;
}

bool Link::isUnfinished() const { return state == State::creating || state == State::open || state == State::paid; }

std::string Link::displayNumber() const { return retainerNumber.empty() ? "New link" : retainerNumber; }

// Some states are split further by other fields, so the label can differ between two links in the
// same state.
std::string Link::statusLabel() const
{
    switch (state) {
    case State::creating:
        return problem ? "Not finished" : "Being made";
    case State::open:
        return squareStatus == "PARTIALLY_PAID" ? "Partly paid" : "Waiting for payment";
    case State::paid:
        return "Paid · being recorded in Zoho";
    case State::recorded:
        return "Paid · recorded in Zoho";
    case State::cancelled:
        // Closing by hand is tested first and wins even when money was collected. Without it, a
        // collected amount above zero reads "Closed", because "Cancelled" would hide that
        // something was paid.
        if (closedByHand) return "Closed by hand";
        return collected > Decimal(0) ? "Closed" : "Cancelled";
    case State::unknown:
        return "Unknown";
    }
    return "Unknown";
}

}  // namespace tarnel
