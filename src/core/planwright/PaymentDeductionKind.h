#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// What a combined payment link deducts from one of its quotes: a paid retainer invoice (deposit)
// or a credit (credit note, unused payment, gift card).
enum class PaymentDeductionKind { deposit, creditnote, payment, giftcard };

// "deposit", "creditnote", "payment", "giftcard".
std::string rawValue(PaymentDeductionKind kind);
std::optional<PaymentDeductionKind> paymentDeductionKindFromRaw(std::string_view raw);
// "Deposit ", "Credit note ", "Unused payment " or "Gift card ", then the number.
std::string deductionLabel(PaymentDeductionKind kind, std::string_view number);

}  // namespace tarnel
