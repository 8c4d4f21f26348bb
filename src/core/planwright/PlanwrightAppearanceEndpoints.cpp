/*
 * Reads, replaces and deletes one appearance record with GET, PUT and DELETE on the same path.
 * Both writes carry the revision they are based on, and a PlanwrightAppearanceConflict thrown by
 * the send becomes an ordinary conflict result; other errors pass through to the caller. Reading
 * and saving both decode through accountRecord, which keeps an account without a record apart from
 * an answer that can't be read.
 */
#include "core/planwright/PlanwrightAppearanceEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/planwright/PlanwrightAppearanceConflict.h"
#include "core/planwright/PlanwrightClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel::PlanwrightAppearanceEndpoints {

namespace {

constexpr const char* appearancePath = "/api/tarnel/appearance";

PlanwrightError unreadableAppearance()
{
    return PlanwrightError::unavailable("The Planwright returned appearance settings Tarnel could not read. Try again.");
}

// The answer's "account": none for null; a missing key or an unreadable record fails.
std::optional<AppearanceAccountRecord> accountRecord(const Json& answer)
{
    const Json* account = JSONValue::member(answer, "account");
    if (account == nullptr) throw unreadableAppearance();
    if (account->is_null()) return std::nullopt;
    auto record = AppearanceAccountRecord::read(*account);
    if (!record) throw unreadableAppearance();
    return record;
}

// Built as text, so the document reaches the server exactly as its canonical text.
std::string revisionMember(std::int64_t baseRevision)
{
    // A revision of -1 gives "baseRevision":0 and 7 gives "baseRevision":7. The braces and the
    // comma are left to the callers.
    return "\"baseRevision\":" + std::to_string(std::max<std::int64_t>(baseRevision, 0));
}

// The text is moved into the options, so nothing outside them has to outlive the send. `body`
// stays null because `rawBody` is used only without it.
PlanwrightClient::SendOptions rawOptions(std::string body)
{
    PlanwrightClient::SendOptions options;
    options.rawBody = std::move(body);
    options.timeout = std::chrono::seconds(30);
    return options;
}

}  // namespace

std::optional<AppearanceAccountRecord> appearance(PlanwrightClient& client, std::stop_token stop)
{
    PlanwrightClient::SendOptions options;
    options.timeout = std::chrono::seconds(30);
    return accountRecord(client.send("GET", appearancePath, PlanwrightScope::appearance, options, stop));
}

AppearanceWriteResult saveAppearance(PlanwrightClient& client, const AppearanceDocument& document,
                                     std::int64_t baseRevision, std::stop_token stop)
{
    // The canonical text is spliced in unquoted, so it has to be a complete JSON value by itself.
    const auto options = rawOptions("{\"appearance\":" + document.canonical() + "," + revisionMember(baseRevision) + "}");
    try {
        auto record = accountRecord(client.send("PUT", appearancePath, PlanwrightScope::appearance, options, stop));
        // A save leaves a record behind: none after it cannot be read as a success.
        if (!record) throw unreadableAppearance();
        return {AppearanceWriteResult::Kind::saved, std::move(record)};
    } catch (const PlanwrightAppearanceConflict& conflict) {
        return {AppearanceWriteResult::Kind::conflict, conflict.account()};
    }
}

AppearanceWriteResult removeAppearance(PlanwrightClient& client, std::int64_t baseRevision, std::stop_token stop)
{
    const auto options = rawOptions("{" + revisionMember(baseRevision) + "}");
    try {
        // The answer is dropped: a send that returns without throwing is all that counts as a
        // removal.
        client.send("DELETE", appearancePath, PlanwrightScope::appearance, options, stop);
        return {AppearanceWriteResult::Kind::removed, std::nullopt};
    } catch (const PlanwrightAppearanceConflict& conflict) {
        return {AppearanceWriteResult::Kind::conflict, conflict.account()};
    }
}

}  // namespace tarnel::PlanwrightAppearanceEndpoints
