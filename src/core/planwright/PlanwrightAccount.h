#pragma once

#include "core/common/Json.h"
#include "core/planwright/SalesRep.h"

#include <optional>
#include <string>

namespace tarnel {

// The account the Planwright sign-in belongs to.
struct PlanwrightAccount {
    static constexpr const char* genericAssistant = "Brimmoral's AI";

    std::string email;
    std::optional<std::string> booksOrganizationID;
    std::optional<std::string> booksOrganizationName;
    bool configured = false;
    bool canOverride = false;
    std::optional<std::string> assistant;
    std::optional<SalesRep> rep;

    friend bool operator==(const PlanwrightAccount&, const PlanwrightAccount&) = default;

    // The account answer; every member falls back, so this never fails for an object.
    static PlanwrightAccount read(const Json& json);
    // The account's own AI name on one line when it has 1 to 40 characters, else the generic name.
    static std::string assistantName(const std::optional<PlanwrightAccount>& account);
};

}  // namespace tarnel
