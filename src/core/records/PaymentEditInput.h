#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// What one save of a Books customer payment sends.
struct PaymentEditInput {
    struct Application {
        std::string invoiceID;
        Decimal applied;

        friend bool operator==(const Application&, const Application&) = default;
    };

    std::string date;
    std::string reference;
    std::string notes;
    std::string mode;
    std::vector<Application> applications;
    std::optional<Decimal> confirmedApplied;  // the total the user confirmed; none until then

    static constexpr int referenceLimit = 100;
    static constexpr int notesLimit = 1000;
    static constexpr int modeLimit = 100;
    static constexpr int applicationLimit = 200;
    static constexpr int appliedPlaces = 2;

    Decimal totalApplied() const;
    PaymentEditInput trimmed() const&;
    PaymentEditInput trimmed() &&;
    // The "record" object of a save, from the trimmed input.
    Json json() const;
    // Every broken rule's message in order, repeats kept; `amount` is the payment's own amount.
    std::vector<std::string> problems(const std::optional<Decimal>& amount) const;

    friend bool operator==(const PaymentEditInput&, const PaymentEditInput&) = default;
};

}  // namespace tarnel
