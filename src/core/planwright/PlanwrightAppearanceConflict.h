#pragma once

#include "core/appearance/AppearanceAccountRecord.h"

#include <exception>
#include <optional>
#include <utility>

namespace tarnel {

// The appearance-sync form of a refused save, made by the appearance endpoint: an appearance save
// the Planwright refused because the account's copy changed meanwhile.
class PlanwrightAppearanceConflict : public std::exception {
public:
    // `account`: the account's current appearance record, or none when the account holds none.
    explicit PlanwrightAppearanceConflict(std::optional<AppearanceAccountRecord> account)
        : account_(std::move(account))
    {
    }

    const std::optional<AppearanceAccountRecord>& account() const { return account_; }
    const char* what() const noexcept override
    {
        return "The appearance kept with the Brimmoral account changed meanwhile.";
    }

private:
    std::optional<AppearanceAccountRecord> account_;
};

}  // namespace tarnel
