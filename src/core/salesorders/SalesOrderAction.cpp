/*
 * Turns a staff request about a paid quote into the JSON body for the server. The factories fill
 * in only the fields their kind uses and check nothing; body() does the validating, so an unusable
 * action can be built but throws when its body is asked for. body() writes the organization, the
 * action's name and the quote ID, then adds the keys of its kind, with choicesObject() and
 * fixObject() building the nested objects. Each refusal is a TarnelError carrying the sentence to
 * show.
 */
#include "core/salesorders/SalesOrderAction.h"

#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/salesorders/SalesOrderDay.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

[[noreturn]] void refuse(std::string_view sentence) { throw TarnelError(std::string(sentence)); }

// Writes a key only for the kinds in the list, so a choice that was not changed stays out of the
// object, while a cleared charge or tax is written as null. If a kind occurs twice, the later
// entry overwrites the earlier one.
Json choicesObject(const std::vector<SalesOrderChoice>& choices)
{
    Json object = Json::object();
    for (const SalesOrderChoice& choice : choices) {
        switch (choice.kind) {
        case SalesOrderChoice::Kind::deliveryMethod:
            object["deliveryMethod"] = choice.text;
            break;
        case SalesOrderChoice::Kind::shipmentDate:
            // An empty day is let through and written as "", which is how a choice of no shipment
            // date is expressed; any other text has to be a day that exists.
            if (!choice.text.empty() && !SalesOrderDay::isReal(choice.text))
                refuse("Choose the expected shipment date.");
            object["shipmentDate"] = choice.text;
            break;
        case SalesOrderChoice::Kind::shippingCharge: {
            if (!choice.shippingCharge) {
                object["shippingCharge"] = nullptr;
                break;
            }
            const Decimal& charge = *choice.shippingCharge;
            // Both ends are allowed, so 0 and 1000000 pass. The test runs before rounding: -0.001
            // is refused even though rounding could bring it to zero.
            if (!(charge >= Decimal(0) && charge <= Decimal(1000000)))
                refuse("Enter the shipping charge as an amount, such as 150 or 0.");
            const Decimal rounded = Format::roundedAmount(charge);
            object["shippingCharge"] = fitsJson(rounded) ? jsonNumber(rounded) : Json(nullptr);
            break;
        }
        case SalesOrderChoice::Kind::tax:
            // No tax ID is a valid choice and becomes null; only an ID that is present has to look
            // like an identifier.
            if (choice.taxID && !SalesOrderJSON::isIdentifier(*choice.taxID)) refuse("Invalid tax.");
            object["taxId"] = choice.taxID ? Json(*choice.taxID) : Json(nullptr);
            break;
        }
    }
    return object;
}

// Gives an object with a single key named after the kind. E-mail and phone are trimmed before they
// are measured, so surrounding spaces neither count toward the limit nor get sent. There is no
// lower limit: an empty text passes.
Json fixObject(const SalesOrderContactFix& fix)
{
    using Kind = SalesOrderContactFix::Kind;
    switch (fix.kind) {
    case Kind::email: {
        const std::string email = text::trimmed(fix.text);
        if (text::utf16Length(email) > SalesOrderAddress::emailLimit) refuse(SalesOrderAddress::emailTooLong);
        return {{"email", email}};
    }
    case Kind::phone: {
        const std::string phone = text::trimmed(fix.text);
        if (text::utf16Length(phone) > SalesOrderAddress::phoneLimit) refuse(SalesOrderAddress::phoneTooLong);
        return {{"phone", phone}};
    }
    case Kind::billing:
    case Kind::shipping:
        break;
    }
    // Only billing and shipping get here, since the other kinds have returned. They share the
    // limit check and differ just in the key.
    if (!fix.address.fitsLimits()) refuse(SalesOrderAddress::tooLong);
    return {{fix.kind == Kind::billing ? "billing" : "shipping", fix.address.json()}};
}

}  // namespace

// These words go out as the "action" value in body(), so changing one changes the request format.
std::string_view rawValue(SalesOrderAction::Kind kind)
{
    switch (kind) {
    case SalesOrderAction::Kind::open:
        return "open";
    case SalesOrderAction::Kind::find:
        return "find";
    case SalesOrderAction::Kind::check:
        return "check";
    case SalesOrderAction::Kind::contact:
        return "contact";
    case SalesOrderAction::Kind::submit:
        return "submit";
    case SalesOrderAction::Kind::override:
        break;
    }
    return "override";
}

// Leaves the kind at its default, open. The check, contact, submit and override factories start
// from this action and then set their own kind; find does not, as it has no quote ID yet.
SalesOrderAction SalesOrderAction::open(std::string estimateID)
{
    SalesOrderAction action;
    action.estimate = std::move(estimateID);
    return action;
}

SalesOrderAction SalesOrderAction::find(std::string number)
{
    SalesOrderAction action;
    action.kind = Kind::find;
    action.number = std::move(number);
    return action;
}

// An absent acknowledged list and an empty one are different: absent leaves the key out of the
// body, while empty is sent as [] and makes isRead() false.
SalesOrderAction SalesOrderAction::check(std::string estimateID, std::vector<SalesOrderChoice> choices,
                                         std::optional<std::vector<std::string>> acknowledged)
{
    SalesOrderAction action = open(std::move(estimateID));
    action.kind = Kind::check;
    action.choices = std::move(choices);
    action.acknowledged = std::move(acknowledged);
    return action;
}

SalesOrderAction SalesOrderAction::contact(std::string estimateID, std::optional<std::string> version,
                                           SalesOrderContactFix fix)
{
    SalesOrderAction action = open(std::move(estimateID));
    action.kind = Kind::contact;
    action.version = std::move(version);
    action.fix = std::move(fix);
    return action;
}

SalesOrderAction SalesOrderAction::submit(std::string estimateID, std::string fingerprint,
                                          std::vector<std::string> acknowledged)
{
    SalesOrderAction action = open(std::move(estimateID));
    action.kind = Kind::submit;
    action.fingerprint = std::move(fingerprint);
    action.acknowledged = std::move(acknowledged);
    return action;
}

SalesOrderAction SalesOrderAction::override(std::string estimateID, std::string checkID, std::string reason)
{
    SalesOrderAction action = open(std::move(estimateID));
    action.kind = Kind::override;
    action.checkID = std::move(checkID);
    action.reason = std::move(reason);
    return action;
}

std::optional<std::string> SalesOrderAction::estimateID() const
{
    if (kind == Kind::find) return std::nullopt;
    return estimate;
}

// A check counts as a read only when it carries neither choices nor an acknowledged list.
// check("123") is a read; check("123", {}, a list with no entries) is not, because the list is
// present.
bool SalesOrderAction::isRead() const
{
    return kind == Kind::open || kind == Kind::find || (kind == Kind::check && choices.empty() && !acknowledged);
}

Json SalesOrderAction::body(std::string_view organizationID) const
{
    if (!SalesOrderJSON::isIdentifier(organizationID)) refuse("Choose a Zoho Books organization first.");
    // A find is exempt because it looks a quote up by number and its estimate is empty. For the
    // other kinds this also catches an action whose ID was never set.
    if (kind != Kind::find && !SalesOrderJSON::isIdentifier(estimate)) refuse("Invalid Books quote ID.");
    Json body = {{"organizationId", std::string(organizationID)}, {"action", std::string(rawValue(kind))}};
    if (kind != Kind::find) body["estimateId"] = estimate;
    switch (kind) {
    case Kind::open:
        break;
    case Kind::find: {
        const std::string typed = text::trimmed(number);
        // Counted in graphemes, so an accented letter built from two code points is one character.
        // A number of nothing but spaces trims to length 0 and is refused.
        const std::size_t length = text::graphemeCount(typed);
        if (length < 1 || length > 100) refuse("Enter a quote number, such as QT-000123.");
        body["number"] = typed;
        break;
    }
    case Kind::check:
        // Both keys are left out when there is nothing to say, so the body of a check that
        // isRead() calls a read holds no changes.
        if (!choices.empty()) body["choices"] = choicesObject(choices);
        if (acknowledged) body["acknowledged"] = *acknowledged;
        break;
    case Kind::contact:
        // The version is optional because SalesOrderCustomer may lack one. Missing and empty are
        // treated alike, and no contact change goes out without it.
        if (!version || version->empty())
            refuse("Check the quote again to get the customer's current details, then make the change.");
        body["version"] = *version;
        body["fix"] = fixObject(fix);
        break;
    case Kind::submit:
        if (fingerprint.empty()) refuse("Check this quote again before submitting its sales order.");
        body["fingerprint"] = fingerprint;
        // The key is written even when no list was set, as [], unlike in a check.
        body["acknowledged"] = acknowledged.value_or(std::vector<std::string>{});
        break;
    case Kind::override: {
        const std::size_t length = text::utf16Length(checkID);
        if (length < 1 || length > 200) refuse("Check the quote again, then override.");
        // The reason is tested as typed, but the normalized form is what gets sent.
        if (!SalesOrderOverride::isValidReason(reason)) refuse(reasonMessage);
        body["checkId"] = checkID;
        body["reason"] = SalesOrderOverride::normalized(reason);
        break;
    }
    }
    return body;
}

}  // namespace tarnel
