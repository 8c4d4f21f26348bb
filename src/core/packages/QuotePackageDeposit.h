#pragma once

#include "core/common/Decimal.h"
#include "core/planwright/PaymentDeductionKind.h"

#include <string>
#include <string_view>

namespace tarnel {

// A paid deposit or a credit that can be deducted from a quote of a package.
struct QuotePackageDeposit {
    using Kind = PaymentDeductionKind;

    std::string retainerID;  // the identity key: the retainer's id, or kind:id for a credit
    std::string number;
    std::string date;
    Decimal total;
    Decimal available;
    Kind kind = Kind::deposit;
    std::string creditID;  // the retainer's id for a deposit
    // The quote whose claimed Square Register sale the Planwright recorded as this deposit: paid
    // toward that quote already, it is shown taken and never deducted. Empty for any other.
    std::string claimedFor;
    // The quote held for a claimed Square Register sale this deposit may be the retainer of, while
    // that can't be told yet: shown, never deducted until it can. Empty for any other.
    std::string mayBeClaimedFor;

    friend bool operator==(const QuotePackageDeposit&, const QuotePackageDeposit&) = default;

    // A paid retainer invoice.
    static QuotePackageDeposit deposit(std::string retainerID, std::string number, std::string date, Decimal total,
                                       Decimal available);
    // A credit note, unused payment or gift card.
    static QuotePackageDeposit credit(Kind kind, std::string creditID, std::string number, std::string date,
                                      Decimal total, Decimal available);
    // The identity key of a deduction: the id itself for a deposit, else "kind:id".
    static std::string key(Kind kind, std::string_view id);
    // "Deposit RET-7", "Credit note CN-7", …
    static std::string label(Kind kind, std::string_view number);
    // The summary's line for a deduction: "Less deposit RET-7 already paid", "Less credit note CN-7".
    static std::string less(Kind kind, std::string_view number);

    // The number, or "ID " and the credit's id when it has none.
    std::string displayNumber() const;
    std::string label() const { return label(kind, displayNumber()); }
    bool isCredit() const { return kind != Kind::deposit; }
    // A claimed sale's retainer, or one that may be: never ticked.
    bool taken() const { return !claimedFor.empty() || !mayBeClaimedFor.empty(); }
};

}  // namespace tarnel
