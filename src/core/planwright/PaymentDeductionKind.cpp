/*
 * Maps deduction kinds to their raw text and back, and builds a label from a kind and a number.
 */
#include "core/planwright/PaymentDeductionKind.h"

namespace tarnel {

std::string rawValue(PaymentDeductionKind kind)
{
    switch (kind) {
    case PaymentDeductionKind::deposit:
        return "deposit";
    case PaymentDeductionKind::creditnote:
        return "creditnote";
    case PaymentDeductionKind::payment:
        return "payment";
    case PaymentDeductionKind::giftcard:
        return "giftcard";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "deposit";
}

std::optional<PaymentDeductionKind> paymentDeductionKindFromRaw(std::string_view raw)
{
    // Searches through rawValue, so both directions share one spelling; the match is exact, and
    // "Deposit" gives nothing. A new kind must join this list to be readable.
    for (const auto kind : {PaymentDeductionKind::deposit, PaymentDeductionKind::creditnote,
                            PaymentDeductionKind::payment, PaymentDeductionKind::giftcard}) {
        if (rawValue(kind) == raw) return kind;
    }
    return std::nullopt;
}

std::string deductionLabel(PaymentDeductionKind kind, std::string_view number)
{
    switch (kind) {
    case PaymentDeductionKind::deposit:
        return "Deposit " + std::string(number);
    case PaymentDeductionKind::creditnote:
        return "Credit note " + std::string(number);
    case PaymentDeductionKind::payment:
        return "Unused payment " + std::string(number);
    case PaymentDeductionKind::giftcard:
        return "Gift card " + std::string(number);
    }
    return std::string(number);
}

}  // namespace tarnel
