#pragma once

#include "core/common/Decimal.h"
#include "core/documents/DocumentRecord.h"
#include "core/square/SquareClaimTarget.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnel {

// The invoice or quote Square sales are claimed for, from the open document.
struct SquareClaimDocument {
    SquareClaimKind kind = SquareClaimKind::invoice;
    std::string id;
    std::string number;
    std::string customerID;
    std::string customerName;
    std::string currency;
    // What is left to pay in minor units: an invoice's balance, a quote's total; none when the
    // amount or the currency's minor digits are unknown.
    std::optional<std::int64_t> balanceMinor;
    // A quote's stage and total, as the one-sale rule weighs them.
    QuoteStage stage = QuoteStage::open;
    std::optional<Decimal> total;

    friend bool operator==(const SquareClaimDocument&, const SquareClaimDocument&) = default;

    // Invoices and quotes only; a record without a customer gives none, except in demo mode ("0").
    static std::optional<SquareClaimDocument> from(const DocumentRecord& record, bool isDemo);
};

}  // namespace tarnel
