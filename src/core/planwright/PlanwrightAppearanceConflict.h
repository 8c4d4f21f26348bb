#pragma once

#include "core/appearance/AppearanceAccountRecord.h"
#include "core/common/Error.h"

#include <optional>
#include <utility>

namespace tarnel {

// The appearance-sync form of a refused save, made by the appearance endpoint: an appearance save
// the Planwright refused because the account's copy changed meanwhile.
class PlanwrightAppearanceConflict : public Error {
public:
    // `account`: the account's current appearance record, or none when the account holds none.
    explicit PlanwrightAppearanceConflict(std::optional<AppearanceAccountRecord> account)
        : Error(ErrorKind::conflict, "The appearance kept with the Brimmoral account changed meanwhile."),
          account_(std::move(account))
    {
    }

    const std::optional<AppearanceAccountRecord>& account() const { return account_; }

private:
    std::optional<AppearanceAccountRecord> account_;
};

}  // namespace tarnel
