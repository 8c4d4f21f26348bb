#pragma once

#include "core/common/Error.h"

#include <optional>
#include <string>

namespace tarnel {

// The customer-editing form of a refused save, made by the refusal mapping: a customer save the
// Planwright refused because the name is taken or the customer changed.
class PlanwrightCustomerConflict : public Error {
public:
    struct Existing {
        std::string id;
        std::string name;
        friend bool operator==(const Existing&, const Existing&) = default;
    };

    PlanwrightCustomerConflict(std::string message, std::optional<Existing> existing)
        : Error(ErrorKind::conflict, std::move(message)), existing_(std::move(existing))
    {
    }

    const std::string& message() const { return sentence(); }
    // The customer that already bears the name, when the server named one.
    const std::optional<Existing>& existing() const { return existing_; }

private:
    std::optional<Existing> existing_;
};

}  // namespace tarnel
