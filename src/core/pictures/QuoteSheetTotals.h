#pragma once

#include "core/common/Decimal.h"
#include "core/quote/QuoteDraft.h"
#include "core/storage/QuotePictureRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The totals a quote picture prints: the quote's own, with the picture's assembly fee and its
// picture-only tax in place of the Books tax when one is set.
struct QuoteSheetTotals {
    struct Tax {
        std::string label;
        std::optional<Decimal> amount;
        bool shown = false;
    };

    std::optional<Decimal> subtotal;
    std::optional<Decimal> discount;
    std::optional<std::string> discountLabel;
    Tax tax;
    Decimal delivery;
    std::optional<Decimal> assembly;
    std::optional<Decimal> total;  // none when a part cannot be worked out
    std::vector<std::string> errors;
};

// "MA Sales Tax" at "6.25": the built-in picture tax.
QuoteSheet::PictureTax maSalesPictureTax();

// Why a Books quote cannot carry the sheet's picture-only values, or nothing.
std::optional<std::string> booksBlocker(const QuoteSheet& sheet);

QuoteSheetTotals sheetTotals(const QuoteSheet& sheet, const QuoteDraft& draft);

}  // namespace tarnel
