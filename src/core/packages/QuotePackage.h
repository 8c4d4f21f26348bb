#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/packages/QuotePackageDeposit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct PlanwrightPaymentLink;

// One quote of a package as the Planwright sees it: its total, what was asked already, what is left.
struct QuotePackageQuote {
    std::string estimateID;
    std::string number;
    Decimal total;
    Decimal asked;
    Decimal left;

    friend bool operator==(const QuotePackageQuote&, const QuotePackageQuote&) = default;
};

// An asked quote the server will not put in a package, and why.
struct QuotePackageBlock {
    std::string estimateID;
    std::string number;
    std::string message;

    friend bool operator==(const QuotePackageBlock&, const QuotePackageBlock&) = default;
};

// What the Planwright says about a proposed package.
struct QuotePackageContext {
    bool configured = false;
    std::string currency;  // upper case
    std::vector<QuotePackageQuote> quotes;
    std::vector<QuotePackageDeposit> deposits;  // deposits first, then credits
    std::shared_ptr<const PlanwrightPaymentLink> link;  // a combined link for exactly these quotes
    std::vector<QuotePackageBlock> blocks;
    std::optional<std::string> creditsProblem;
};

// The package the salesperson put together: the quotes in package order, what the link charges
// each, and the deposits and credits deducted from each.
struct QuotePackagePlan {
    struct Charge {
        std::string estimateID;
        Decimal amount;
    };
    struct Deduction {
        QuotePackageDeposit::Kind kind = QuotePackageDeposit::Kind::deposit;
        std::string id;  // the retainer's id for a deposit, else the credit's id
        std::string estimateID;
        Decimal amount;
    };

    std::vector<std::string> estimateIDs;
    std::vector<Charge> charges;
    std::vector<Deduction> deductions;

    // The plan a combined link charges, read back from the link so its creation can be sent
    // again: its parts in order, the first charge of a quote named twice, and every deposit and
    // credit with its own kind. Empty for a link that is not combined.
    static QuotePackagePlan of(const PlanwrightPaymentLink& link);

    // The body of the combined-link request.
    Json body(std::string_view organizationID, std::string_view customerID) const;
    // True when the link is combined over the plan's quotes in plan order, charging each what the
    // plan charges (0 when it charges nothing) less exactly the plan's deductions for it.
    bool matches(const PlanwrightPaymentLink& link) const;
};

}  // namespace tarnel
