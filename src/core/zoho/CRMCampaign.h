#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// One Zoho CRM campaign, offered as a deal's campaign source.
struct CRMCampaign {
    std::string id;
    std::string name;  // trimmed

    static constexpr std::string_view walkInName = "Walk-in";

    // One element of Zoho's campaign list; throws TarnelError.
    static CRMCampaign fromZoho(const Json& json);

    // True when the name, lower-cased, with every "-" a blank and its words joined by single
    // blanks, is "walk in".
    static bool isWalkIn(std::string_view name);
    bool isWalkIn() const { return isWalkIn(name); }

    // Picker order: walk-ins first, then by name in the user's locale ignoring case, then by ID as text.
    static std::vector<CRMCampaign> sorted(std::vector<CRMCampaign> campaigns);
    // The one walk-in campaign to preselect; nothing when there is none or more than one.
    static std::optional<CRMCampaign> defaultCampaign(const std::vector<CRMCampaign>& campaigns);

    friend bool operator==(const CRMCampaign&, const CRMCampaign&) = default;
};

// Keyed form: "id" and "name", both required.
void to_json(Json& json, const CRMCampaign& campaign);
void from_json(const Json& json, CRMCampaign& campaign);

}  // namespace tarnel
