#pragma once

#include "core/common/Decimal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// Whether the store can fill one quote line.
class QuoteLineStock {
public:
    enum class Case { out, shortOfQuantity, inStock, untracked, unknown };

    static QuoteLineStock out(const Decimal& available) { return QuoteLineStock(Case::out, available); }
    static QuoteLineStock shortOf(const Decimal& available) { return QuoteLineStock(Case::shortOfQuantity, available); }
    static QuoteLineStock inStock(const Decimal& available) { return QuoteLineStock(Case::inStock, available); }
    static QuoteLineStock untracked() { return QuoteLineStock(Case::untracked, std::nullopt); }
    static QuoteLineStock unknown() { return QuoteLineStock(Case::unknown, std::nullopt); }
    // `available` against the quantity asked of it.
    static QuoteLineStock classify(const Decimal& available, const Decimal& requested);

    Case stockCase() const { return case_; }
    const std::optional<Decimal>& available() const { return available_; }
    bool needsAttention() const { return case_ == Case::out || case_ == Case::shortOfQuantity; }
    // "Only 3 ea available", "12 available", "Out of stock"; nothing when untracked or unknown.
    std::optional<std::string> label(std::string_view unit) const;
    // "2 lines out of stock · 1 line short of the quoted quantity"; nothing when no line needs attention.
    static std::optional<std::string> summary(const std::vector<QuoteLineStock>& stocks);

    friend bool operator==(const QuoteLineStock&, const QuoteLineStock&) = default;

private:
    QuoteLineStock(Case stockCase, std::optional<Decimal> available) : case_(stockCase), available_(available) {}
    Case case_;
    std::optional<Decimal> available_;
};

// Whether a line's figure is that of one store location or of all.
enum class QuoteStockScope { location, allLocations };

}  // namespace tarnel
