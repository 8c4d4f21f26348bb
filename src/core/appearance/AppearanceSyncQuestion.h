#pragma once

#include "core/appearance/AppearanceAccountRecord.h"

#include <string>
#include <string_view>

namespace tarnel {

enum class AppearanceSyncQuestionReason {
    turningOn,  // sync is being turned on and the account already holds other settings
    conflict,   // the account's copy changed elsewhere while this computer had unsent changes
};

// The question put to the user when this computer and the account disagree.
struct AppearanceSyncQuestion {
    AppearanceSyncQuestionReason reason = AppearanceSyncQuestionReason::turningOn;
    AppearanceAccountRecord account;

    // The sentence asked; the time of the account's last write in `locale` (the user's when empty).
    std::string prompt(std::string_view locale = {}) const;

    friend bool operator==(const AppearanceSyncQuestion&, const AppearanceSyncQuestion&) = default;
};

}  // namespace tarnel
