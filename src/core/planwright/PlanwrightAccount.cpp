/*
 * Reads an account from JSON, leaving missing fields empty, absent or false instead of refusing
 * the account, and picks the assistant's name to show, even when there is no account.
 */
#include "core/planwright/PlanwrightAccount.h"

#include "core/common/JSONValue.h"
#include "core/planwright/PlanwrightText.h"

#include <nlohmann/json.hpp>

namespace tarnel {

PlanwrightAccount PlanwrightAccount::read(const Json& json)
{
    PlanwrightAccount account;
    account.email = JSONValue::string(json, "email").value_or("");
    account.booksOrganizationID = JSONValue::string(json, "booksOrganizationId");
    account.booksOrganizationName = JSONValue::string(json, "booksOrganizationName");
    account.configured = JSONValue::boolean(json, "configured").value_or(false);
    const Json* canOverride = JSONValue::member(json, "canOverride");
    // Only a JSON true grants this; 1 or "true" count as false.
    account.canOverride = canOverride != nullptr && canOverride->is_boolean() && canOverride->get<bool>();
    account.assistant = JSONValue::string(json, "assistant");
    account.rep = SalesRep::read(JSONValue::member(json, "rep"));
    return account;
}

std::string PlanwrightAccount::assistantName(const std::optional<PlanwrightAccount>& account)
{
    if (account && account->assistant) {
        std::string name = oneLine(*account->assistant);
        // A name over 40 characters is replaced as a whole, not cut; the length is taken after
        // oneLine has run.
        if (!name.empty() && characterCount(name) <= 40) return name;
    }
    return genericAssistant;
}

}  // namespace tarnel
