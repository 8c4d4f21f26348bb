/*
 * Reads Zoho's campaigns, orders them for the picker and finds the one to preselect. isWalkIn
 * drives both sorted and defaultCampaign, so a change to its rule moves campaigns in the list and
 * changes the preselection too.
 */
#include "core/zoho/CRMCampaign.h"

#include "core/common/JSONValue.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/zoho/CRMValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

CRMCampaign CRMCampaign::fromZoho(const Json& json)
{
    const TarnelError incomplete(
        "Zoho CRM returned an incomplete campaign list. Refresh campaigns and try again.");
    // The ID may arrive as a JSON text or number, but the name must be a JSON string.
    const auto id = CRMValue::id(JSONValue::member(json, "id"));
    const Json* name = JSONValue::member(json, "Campaign_Name");
    if (!id || !name || !name->is_string()) throw incomplete;
    std::string trimmedName = text::trimmed(name->get<std::string>());
    if (trimmedName.empty()) throw incomplete;
    return CRMCampaign{*id, std::move(trimmedName)};
}

bool CRMCampaign::isWalkIn(std::string_view name)
{
    std::u32string words;
    bool pendingSpace = false;
    for (char32_t scalar : text::scalars(text::lowercased(name))) {
        // Hyphens count as blanks, so "Walk - In" and "walk-in" both become "walk in"; "Walkin"
        // stays one word and does not match.
        if (scalar == U'-' || text::isWhitespaceOrNewline(scalar)) {
            pendingSpace = !words.empty();
            continue;
        }
        if (pendingSpace) words += U' ';
        pendingSpace = false;
        words += scalar;
    }
    return words == U"walk in";
}

std::vector<CRMCampaign> CRMCampaign::sorted(std::vector<CRMCampaign> campaigns)
{
    std::stable_sort(campaigns.begin(), campaigns.end(), [](const CRMCampaign& a, const CRMCampaign& b) {
        const bool aWalkIn = a.isWalkIn();
        if (aWalkIn != b.isWalkIn()) return aWalkIn;
        if (const int order = text::localizedCaseInsensitiveCompare(a.name, b.name); order != 0) return order < 0;
        // IDs compare as text, so "10" comes before "9"; this only settles names that are equal
        // apart from case.
        return a.id < b.id;
    });
    return campaigns;
}

std::optional<CRMCampaign> CRMCampaign::defaultCampaign(const std::vector<CRMCampaign>& campaigns)
{
    std::optional<CRMCampaign> found;
    for (const CRMCampaign& campaign : campaigns) {
        if (!campaign.isWalkIn()) continue;
        // A second walk-in makes the choice ambiguous, so the search ends with nothing.
        if (found) return std::nullopt;
        found = campaign;
    }
    return found;
}

void to_json(Json& json, const CRMCampaign& campaign) { json = Json{{"id", campaign.id}, {"name", campaign.name}}; }

void from_json(const Json& json, CRMCampaign& campaign)
{
    campaign = CRMCampaign{stored::text(json, "id"), stored::text(json, "name")};
}

}  // namespace tarnel
