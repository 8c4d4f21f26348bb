#pragma once

#include "core/common/Decimal.h"
#include "core/quote/QuoteDiscount.h"
#include "core/quote/QuoteDraftLine.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The reader of the copy-text quote format (current, simple and legacy layouts) and the pieces the
// writers share with it. It only reads: names come back as names, for the caller to match.
// Every refusal is a TarnelError beginning "Unable to import quote. ".
struct QuoteTextImport {
    std::vector<QuoteDraftLine> lines;
    std::optional<std::string> customerName;
    std::optional<std::string> currencyCode;
    std::optional<std::string> locationName;
    std::optional<std::string> taxName;
    std::optional<Decimal> taxPercentage;
    std::optional<std::string> taxExemptionCode;
    Decimal shippingCharge;
    std::optional<QuoteDiscount> discount;
    std::set<std::string> linesWithoutUnits;  // lines read from the simple layout, which has no units

    // Reads a whole text; throws TarnelError.
    static QuoteTextImport read(std::string_view text);
    // How the line that follows the totals of Copy text begins when the picture asks another total.
    static constexpr std::string_view pictureNote = "Quote picture: ";

    // Pieces of the writers, undone by the reader.
    static std::string identity(const QuoteDraftLine& line);
    static std::string simpleIdentity(const QuoteDraftLine& line);
    static std::string unitText(std::string_view unit);
    static std::vector<std::string> indented(std::string_view description);
    static std::string simpleMoney(const std::optional<Decimal>& amount, std::string_view currency);

    friend bool operator==(const QuoteTextImport&, const QuoteTextImport&) = default;
};

}  // namespace tarnel
