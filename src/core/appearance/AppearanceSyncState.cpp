/*
 * Stores and restores the sync state and answers for which address sync is on or may turn itself
 * on. Addresses are put in lower case on reading and on comparing, so letter case never separates
 * two accounts. Damaged input falls back to off.
 */
#include "core/appearance/AppearanceSyncState.h"

#include "core/appearance/AppearanceWholeNumber.h"
#include "core/common/Text.h"
#include "core/theme/ThemeJSON.h"

namespace tarnel {

namespace {

bool isTrue(const ThemeJSON* json, std::string_view key)
{
    const ThemeJSON* member = json->member(key);
    // A missing member or one that is not a boolean counts as false.
    return member && member->boolean() == true;
}

}  // namespace

ThemeJSON AppearanceSyncState::json() const
{
    ThemeJSON::Object members;
    members.emplace("enabled", ThemeJSON::fromBool(enabled));
    members.emplace("account", ThemeJSON::fromString(account));
    members.emplace("revision", ThemeJSON::fromNumber(static_cast<double>(revision)));
    members.emplace("pending", ThemeJSON::fromBool(pending));
    members.emplace("refused", ThemeJSON::fromBool(refused));
    return ThemeJSON::fromObject(std::move(members));
}

AppearanceSyncState AppearanceSyncState::normalized(const ThemeJSON* json)
{
    if (json == nullptr || json->object() == nullptr) return {};
    const ThemeJSON* enabled = json->member("enabled");
    const ThemeJSON* accountMember = json->member("account");
    const std::string* account = accountMember ? accountMember->string() : nullptr;
    // On needs an account as well: "enabled" true with an empty or missing address reads as off.
    if (isTrue(json, "enabled") && account && !account->empty()) {
        const ThemeJSON* revisionMember = json->member("revision");
        const auto revision = revisionMember ? appearanceWholeNumber(*revisionMember) : std::nullopt;
        // An unreadable revision becomes 0, never agreed, and the constructor drops "refused"
        // unless "pending" is also true.
        return {true, text::lowercased(*account), revision.value_or(0), isTrue(json, "pending"), isTrue(json, "refused")};
    }
    AppearanceSyncState off;
    // The address is kept only with an explicit false, since it then marks the account whose user
    // turned sync off.
    if (enabled && enabled->boolean() == false && account) off.account = text::lowercased(*account);
    return off;
}

bool AppearanceSyncState::isOn(const std::optional<std::string>& email) const
{
    return email && !email->empty() && enabled && account == text::lowercased(*email);
}

std::set<std::string> AppearanceSyncState::turnedOff(const ThemeJSON* json)
{
    std::set<std::string> accounts;
    if (json == nullptr || json->object() == nullptr) return accounts;
    if (const ThemeJSON* off = json->member("off"); off && off->array()) {
        for (const ThemeJSON& element : *off->array()) {
            if (const std::string* account = element.string()) accounts.insert(text::lowercased(*account));
        }
    }
    // For a state without an explicit false, normalized() gives an empty account, which the erase
    // below takes out again.
    if (!isTrue(json, "enabled")) accounts.insert(normalized(json).account);
    accounts.erase(std::string());
    return accounts;
}

bool AppearanceSyncState::turnsOnAtSignIn(const std::optional<AppearanceSyncState>& state, std::string_view email,
                                          bool /*freshSignIn*/, const std::set<std::string>& turnedOff)
{
    if (email.empty()) return false;
    const std::string lower = text::lowercased(email);
    const bool wasTurnedOff = turnedOff.contains(lower);
    // With nothing stored, only the turned-off list can hold sync back.
    if (!state) return !wasTurnedOff;
    // An address that sync is already on for has nothing to turn on.
    if (state->enabled) return state->account != lower && !wasTurnedOff;
    return !wasTurnedOff && state->account != lower;
}

}  // namespace tarnel
