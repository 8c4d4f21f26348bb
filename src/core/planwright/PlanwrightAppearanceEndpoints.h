#pragma once

#include "core/appearance/AppearanceAccountRecord.h"

#include <cstdint>
#include <optional>
#include <stop_token>

namespace tarnel {

class PlanwrightClient;

// The one copy of the user's appearance that the signed-in account keeps.
namespace PlanwrightAppearanceEndpoints {

// The account's record; none when the account keeps no appearance.
std::optional<AppearanceAccountRecord> appearance(PlanwrightClient& client, std::stop_token stop = {});
// Saves the document over `baseRevision` (below 0 sent as 0): saved, or a conflict with the
// account's current record when that revision is no longer the account's.
AppearanceWriteResult saveAppearance(PlanwrightClient& client, const AppearanceDocument& document,
                                     std::int64_t baseRevision, std::stop_token stop = {});
// Removes the account's copy over `baseRevision`: removed, or a conflict as for saving.
AppearanceWriteResult removeAppearance(PlanwrightClient& client, std::int64_t baseRevision, std::stop_token stop = {});

}  // namespace PlanwrightAppearanceEndpoints

}  // namespace tarnel
