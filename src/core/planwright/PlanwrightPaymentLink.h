#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/planwright/PaymentDeductionKind.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// A card-payment page the Planwright made for a Books quote, and what became of it.
struct PlanwrightPaymentLink {
    enum class State { creating, open, paid, recorded, cancelled, unknown };

    // One payment received through the link.
    struct Payment {
        Decimal amount;
        Decimal fee;
        std::string date;
        bool removedInBooks = false;
        friend bool operator==(const Payment&, const Payment&) = default;
    };

    // An amount the server could not put into Books by itself.
    struct ByHand {
        Decimal amount;
        std::string why;
        friend bool operator==(const ByHand&, const ByHand&) = default;
    };

    // Who closed the link by hand.
    struct Closed {
        std::string name;
        std::string at;
        std::string note;
        friend bool operator==(const Closed&, const Closed&) = default;
    };

    // One payment link for several quotes of one customer.
    struct Combined {
        struct Deposit {
            std::string retainerID;  // the identity key: the retainer, or kind:credit for a credit
            std::string number;
            Decimal amount;
            PaymentDeductionKind kind = PaymentDeductionKind::deposit;
            friend bool operator==(const Deposit&, const Deposit&) = default;
        };
        struct Part {
            std::string estimateID;
            std::string estimateNumber;
            Decimal amount;
            std::vector<Deposit> deposits;
            friend bool operator==(const Part&, const Part&) = default;
        };

        Decimal amount;
        std::vector<Part> quotes;
        friend bool operator==(const Combined&, const Combined&) = default;

        // Nothing on the first rule it breaks.
        static std::optional<Combined> read(const Json& json);
        // "Part of one $2,500.00 payment link for quotes EST-001 and EST-002, less deposit RET-7 ($100.00)."
        std::string caption(std::string_view currencyCode) const;
    };

    std::string id;
    std::string organizationID;
    std::string estimateID;
    std::string estimateNumber;
    std::string customerID;
    std::string customerName;
    std::string currency;
    Decimal amount;
    Decimal quoteTotal;
    State state = State::unknown;
    std::optional<std::string> url;
    std::string invoiceNumber;
    std::string squareStatus;
    std::string retainerNumber;
    std::string retainerID;
    std::string dueDate;
    std::vector<Payment> payments;
    std::vector<ByHand> notInBooks;
    Decimal collected;
    Decimal refunded;
    std::optional<std::string> waiting;
    std::optional<std::string> problem;
    bool checkable = false;
    bool canCancel = false;
    std::optional<Closed> closedByHand;
    std::string createdAt;
    std::optional<Combined> combined;

    friend bool operator==(const PlanwrightPaymentLink&, const PlanwrightPaymentLink&) = default;

    // Throws TarnelError when the identity, the amount or the combined part cannot be read.
    static PlanwrightPaymentLink read(const Json& json);

    // Creating, open or paid: the quote may not get another link.
    bool isUnfinished() const;
    std::string displayNumber() const;
    std::string statusLabel() const;
};

std::string rawValue(PlanwrightPaymentLink::State state);
std::optional<PlanwrightPaymentLink::State> paymentLinkStateFromRaw(std::string_view raw);

}  // namespace tarnel
