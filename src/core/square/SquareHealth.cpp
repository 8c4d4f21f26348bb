/*
 * Turns the server's health answer for the Square import into a SquareHealth value. fromJson first
 * settles whether there is anything to show, from "configured" and the level word looked up in
 * levelRaws, and only then fills in the rest. Past that point a bad member costs only itself: it
 * becomes a default, an empty optional or a skipped list element. Payouts pass through readPayout
 * one by one, and the nested counts are read by way of objectOrEmpty.
 */
#include "core/square/SquareHealth.h"

#include "core/checkout/RawValueTable.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/square/SquareJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

constexpr RawValueTable<SquareHealthLevel, 3> levelRaws{{
    {SquareHealthLevel::green, "green"},
    {SquareHealthLevel::amber, "amber"},
    {SquareHealthLevel::red, "red"},
}};

// The reference points either into answer or at a static object, so it stays valid as long as
// answer does, and the readers need no null check.
const Json& objectOrEmpty(const Json& answer, std::string_view key)
{
    static const Json empty = Json::object();
    const Json* member = JSONValue::objectMember(answer, key);
    return member != nullptr ? *member : empty;
}

std::optional<SquarePayoutCheck> readPayout(const Json& value)
{
    if (!value.is_object()) return std::nullopt;
    std::string payoutID = SquareJSON::text(value, "payoutId");
    if (payoutID.empty()) return std::nullopt;
    // An amount that is not whole, such as 12.5, drops the payout instead of showing it as 0.
    const auto amount = SquareJSON::whole(value, "amount");
    if (!amount) return std::nullopt;
    // The values are matched to the members by position, so this order must follow the declaration
    // of SquarePayoutCheck.
    return SquarePayoutCheck{std::move(payoutID),
                             *amount,
                             SquareJSON::currency(value),
                             SquareJSON::optional(value, "arrivalDate"),
                             SquareJSON::text(value, "status"),
                             SquareJSON::optional(value, "journalId")};
}

}  // namespace

std::string_view rawValue(SquareHealthLevel level) { return toRawValue(levelRaws, level); }

std::optional<SquareHealthLevel> squareHealthLevelFromRaw(std::string_view raw) { return fromRawValue(levelRaws, raw); }

std::optional<SquareHealth> SquareHealth::fromJson(const Json& answer)
{
    // Only an explicit false stops here; a missing or non-Boolean "configured" lets the reading go
    // on.
    if (const Json* configured = JSONValue::member(answer, "configured");
        configured != nullptr && configured->is_boolean() && !configured->get<bool>())
        return std::nullopt;
    const Json* levelValue = JSONValue::member(answer, "level");
    if (levelValue == nullptr || !levelValue->is_string()) return std::nullopt;
    const auto level = squareHealthLevelFromRaw(levelValue->get_ref<const std::string&>());
    if (!level) return std::nullopt;

    const Json& reviews = objectOrEmpty(answer, "reviews");
    const Json& zoho = objectOrEmpty(answer, "zoho");
    SquareHealth health;
    health.level = *level;
    health.live = SquareJSON::flag(answer, "live");
    if (const Json* reasons = JSONValue::member(answer, "reasons"); reasons != nullptr && reasons->is_array()) {
        for (const Json& reason : *reasons) {
            if (!reason.is_string()) continue;
            // Blank reasons vanish: ["  ", " late "] leaves the single reason "late".
            std::string trimmed = text::trimmed(reason.get_ref<const std::string&>());
            if (!trimmed.empty()) health.reasons.push_back(std::move(trimmed));
        }
    }
    // Times stay empty when unreadable, so that no time differs from time 0, while the counts
    // below fall back to 0.
    health.checkedAt = SquareJSON::whole(answer, "checkedAt");
    health.lastOkAt = SquareJSON::whole(answer, "lastOkAt");
    health.lastSweepAt = SquareJSON::whole(answer, "lastSweepAt");
    health.openReviews = SquareJSON::whole(reviews, "open").value_or(0);
    health.oldestReview = SquareJSON::whole(reviews, "oldest");
    health.zohoCalls = SquareJSON::whole(zoho, "calls").value_or(0);
    health.zohoBudget = SquareJSON::whole(zoho, "budget").value_or(0);
    if (const Json* payouts = JSONValue::member(answer, "payouts"); payouts != nullptr && payouts->is_array()) {
        for (const Json& element : *payouts)
            if (auto read = readPayout(element)) health.payouts.push_back(std::move(*read));
    }
    return health;
}

}  // namespace tarnel
