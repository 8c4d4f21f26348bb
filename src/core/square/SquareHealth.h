#pragma once

#include "core/common/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The traffic light of the Square import.
enum class SquareHealthLevel { green, amber, red };

std::string_view rawValue(SquareHealthLevel level);
std::optional<SquareHealthLevel> squareHealthLevelFromRaw(std::string_view raw);

// One Square payout and how it stands against Zoho Books; its identity is its payout id.
struct SquarePayoutCheck {
    std::string payoutID;
    std::int64_t amount = 0;
    std::string currency = "USD";
    std::optional<std::string> arrivalDate;
    std::string status;
    std::optional<std::string> journalID;

    friend bool operator==(const SquarePayoutCheck&, const SquarePayoutCheck&) = default;

    const std::string& id() const { return payoutID; }
};

// How the Square import of one organization is going. Times in milliseconds since 1970.
struct SquareHealth {
    SquareHealthLevel level = SquareHealthLevel::green;
    bool live = false;
    std::vector<std::string> reasons;
    std::optional<std::int64_t> checkedAt;
    std::optional<std::int64_t> lastOkAt;
    std::optional<std::int64_t> lastSweepAt;
    std::int64_t openReviews = 0;
    std::optional<std::int64_t> oldestReview;
    std::int64_t zohoCalls = 0;
    std::int64_t zohoBudget = 0;
    std::vector<SquarePayoutCheck> payouts;

    friend bool operator==(const SquareHealth&, const SquareHealth&) = default;

    // The whole health answer; nothing when "configured" is false or the level is unreadable.
    static std::optional<SquareHealth> fromJson(const Json& answer);
};

}  // namespace tarnel
