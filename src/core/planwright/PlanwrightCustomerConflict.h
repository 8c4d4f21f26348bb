#pragma once

#include <exception>
#include <optional>
#include <string>

namespace tarnel {

// The customer-editing form of a refused save, made by the refusal mapping: a customer save the
// Planwright refused because the name is taken or the customer changed.
class PlanwrightCustomerConflict : public std::exception {
public:
    struct Existing {
        std::string id;
        std::string name;
        friend bool operator==(const Existing&, const Existing&) = default;
    };

    PlanwrightCustomerConflict(std::string message, std::optional<Existing> existing)
        : message_(std::move(message)), existing_(std::move(existing))
    {
    }

    const std::string& message() const { return message_; }
    // The customer that already bears the name, when the server named one.
    const std::optional<Existing>& existing() const { return existing_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    std::optional<Existing> existing_;
};

}  // namespace tarnel
