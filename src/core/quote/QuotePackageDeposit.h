#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// A paid deposit or a credit deducted from a quote of a package.
struct QuotePackageDeposit {
    enum class Kind { deposit, creditnote, payment, giftcard };

    static std::string rawValue(Kind kind);
    static std::optional<Kind> kindFromRaw(std::string_view raw);
    // "Deposit ", "Credit note ", "Unused payment " or "Gift card ", then the number.
    static std::string label(Kind kind, std::string_view number);
};

}  // namespace tarnel
