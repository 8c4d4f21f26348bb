#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The kind of document a Square sale is claimed for.
enum class SquareClaimKind { invoice, quote };

std::string_view rawValue(SquareClaimKind kind);
// Exactly "invoice" or "quote"; nothing for any other text.
std::optional<SquareClaimKind> squareClaimKindFromRaw(std::string_view raw);

// The document a claim is for.
struct SquareClaimTarget {
    SquareClaimKind kind = SquareClaimKind::invoice;
    std::string id;                     // a Zoho Books identifier
    std::optional<std::string> number;  // the number people see

    friend bool operator==(const SquareClaimTarget&, const SquareClaimTarget&) = default;
};

}  // namespace tarnel
