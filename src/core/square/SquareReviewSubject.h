#pragma once

#include "core/common/Json.h"
#include "core/square/SquareClaimTarget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace tarnel {

// The thing a review item is about, as the server describes it; `Missing` when it sent none,
// it could not be read, or it does not fit the item's kind. Amounts in minor units, times in ms.
struct SquareReviewSubject {
    struct Missing {
        friend bool operator==(const Missing&, const Missing&) = default;
    };
    struct PaymentClaim {
        std::string byName;
        std::int64_t at = 0;
        std::string customerID;
        SquareClaimTarget target;
        friend bool operator==(const PaymentClaim&, const PaymentClaim&) = default;
    };
    struct Payment {
        std::int64_t amount = 0;
        std::string currency = "USD";
        std::int64_t paidAt = 0;
        std::string businessDate;
        std::optional<std::string> receipt;
        std::string owner;
        std::string state;
        std::int64_t tenders = 1;
        bool postedToGeneric = false;
        std::optional<PaymentClaim> claim;
        friend bool operator==(const Payment&, const Payment&) = default;
    };
    struct Refund {
        std::int64_t amount = 0;
        std::string currency = "USD";
        std::int64_t refundedAt = 0;
        std::string paymentID;
        std::string state;
        friend bool operator==(const Refund&, const Refund&) = default;
    };
    struct Payout {
        std::int64_t amount = 0;
        std::string currency = "USD";
        std::optional<std::string> arrivalDate;
        std::string state;
        std::string destination;
        friend bool operator==(const Payout&, const Payout&) = default;
    };
    struct Checkout {
        std::string checkoutKind;
        std::string number;
        std::string customerName;
        std::int64_t amount = 0;
        std::string currency = "USD";
        std::string state;
        std::int64_t updatedAt = 0;
        friend bool operator==(const Checkout&, const Checkout&) = default;
    };

    std::variant<Missing, Payment, Refund, Payout, Checkout> value;

    friend bool operator==(const SquareReviewSubject&, const SquareReviewSubject&) = default;

    // Always a subject: `Missing` when the value is not an object of a known "kind".
    static SquareReviewSubject fromJson(const Json* value);

    bool isMissing() const { return std::holds_alternative<Missing>(value); }
    bool isCheckout() const { return std::holds_alternative<Checkout>(value); }
    template <class Case>
    const Case* as() const
    {
        return std::get_if<Case>(&value);
    }
    // The case's state word when it is not empty; nothing for an empty state and for `Missing`.
    std::optional<std::string> state() const;
};

}  // namespace tarnel
