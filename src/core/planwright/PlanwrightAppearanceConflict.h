#pragma once

#include "core/common/Json.h"

#include <exception>
#include <memory>

namespace tarnel {

// The appearance-sync form of a refused save, made by the appearance endpoint: an appearance save
// the Planwright refused because the account's copy changed meanwhile.
class PlanwrightAppearanceConflict : public std::exception {
public:
    // `account`: the account's current appearance record as the server sent it (an object), or
    // null when the account holds none.
    explicit PlanwrightAppearanceConflict(std::shared_ptr<const Json> account) : account_(std::move(account)) {}

    const Json* account() const { return account_.get(); }
    const char* what() const noexcept override
    {
        return "The appearance kept with the Brimmoral account changed meanwhile.";
    }

private:
    std::shared_ptr<const Json> account_;
};

}  // namespace tarnel
