#include "core/salesorders/SalesOrderAction.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/salesorders/SalesOrderRecords.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::string rawValue(SalesOrderAction::Kind kind)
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
        return "override";
    }
    return "open";
}

SalesOrderAction SalesOrderAction::open(std::string estimateID)
{
    SalesOrderAction action;
    action.estimateID = std::move(estimateID);
    return action;
}

SalesOrderAction SalesOrderAction::find(std::string number)
{
    SalesOrderAction action;
    action.kind = Kind::find;
    action.number = std::move(number);
    return action;
}

SalesOrderAction SalesOrderAction::check(std::string estimateID, const Json& choices, bool acknowledged)
{
    SalesOrderAction action = open(std::move(estimateID));
    action.kind = Kind::check;
    action.choices = std::make_shared<const Json>(choices);
    action.acknowledged = acknowledged;
    return action;
}

SalesOrderAction SalesOrderAction::contact(std::string estimateID, std::string version, const Json& fix)
{
    SalesOrderAction action = open(std::move(estimateID));
    action.kind = Kind::contact;
    action.version = std::move(version);
    action.fix = std::make_shared<const Json>(fix);
    return action;
}

SalesOrderAction SalesOrderAction::submit(std::string estimateID, std::string fingerprint, bool acknowledged)
{
    SalesOrderAction action = open(std::move(estimateID));
    action.kind = Kind::submit;
    action.fingerprint = std::move(fingerprint);
    action.acknowledged = acknowledged;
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

std::optional<std::string> SalesOrderAction::quoteID() const
{
    if (kind == Kind::find) return std::nullopt;
    return estimateID;
}

Json SalesOrderAction::body(std::string_view organizationID) const
{
    if (!SalesOrderJSON::isIdentifier(organizationID)) throw TarnelError("Choose a Zoho Books organization first.");
    Json body = {{"organizationId", std::string(organizationID)}, {"action", rawValue(kind)}};
    if (kind == Kind::find) {
        const std::string typed = text::trimmed(number);
        if (typed.empty() || typed.size() > 100) throw TarnelError("Type the quote number.");
        body["number"] = typed;
        return body;
    }
    if (!SalesOrderJSON::isIdentifier(estimateID)) throw TarnelError("Invalid Books quote ID.");
    body["estimateId"] = estimateID;
    switch (kind) {
    case Kind::open:
    case Kind::find:
        break;
    case Kind::check:
        if (!choices || !choices->is_object()) throw TarnelError("The sales-order choices could not be prepared.");
        body["choices"] = *choices;
        body["acknowledged"] = acknowledged;
        break;
    case Kind::contact:
        if (!fix || !fix->is_object() || version.empty()) throw TarnelError("The contact fix could not be prepared.");
        body["version"] = version;
        body["fix"] = *fix;
        break;
    case Kind::submit:
        if (fingerprint.empty()) throw TarnelError("Check the quote again before submitting it.");
        body["fingerprint"] = fingerprint;
        body["acknowledged"] = acknowledged;
        break;
    case Kind::override:
        if (checkID.empty()) throw TarnelError("Choose the check to override.");
        if (text::trimmed(reason).empty()) throw TarnelError("Give a reason for the override.");
        body["checkId"] = checkID;
        body["reason"] = text::trimmed(reason);
        break;
    }
    return body;
}

}  // namespace tarnel
