#pragma once

#include "core/common/Decimal.h"
#include "core/quote/QuoteDraft.h"
#include "core/storage/QuotePictureRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The totals a quote picture prints: the quote's own, with the picture's assembly fee and its
// picture-only tax in place of the Books tax when one is set.
struct QuoteSheetTotals {
    struct Tax {
        std::string label;
        std::optional<Decimal> amount;
        bool shown = false;

        friend bool operator==(const Tax&, const Tax&) = default;
    };

    std::optional<Decimal> subtotal;
    std::optional<Decimal> discount;
    std::optional<std::string> discountLabel;
    Tax tax;
    Decimal delivery;
    std::optional<Decimal> assembly;
    std::optional<Decimal> total;  // none when a part cannot be worked out
    std::vector<std::string> errors;

    // An assembly fee as typed, in cents: blank is 0; one leading "$" and commas that group
    // thousands before the point are allowed. Nothing for any other text or a negative number.
    static std::optional<Decimal> feeAmount(std::string_view text);
    // A tax rate as typed, in percent from 0 to 100, one trailing "%" allowed; blank is no rate.
    static std::optional<Decimal> percentage(std::string_view text);

    friend bool operator==(const QuoteSheetTotals&, const QuoteSheetTotals&) = default;
};

// "MA Sales Tax" at "6.25": the built-in picture tax.
QuoteSheet::PictureTax maSalesPictureTax();

// Whether a sheet holds anything typed apart from its picture-only tax.
bool hasContent(const QuoteSheet& sheet);

// Why a Books quote cannot carry the sheet's picture-only values, or nothing.
std::optional<std::string> booksBlocker(const QuoteSheet& sheet);

// Never fails: bad input comes back in `errors`, in the order discount, tax rate, assembly fee.
QuoteSheetTotals sheetTotals(const QuoteSheet& sheet, const QuoteDraft& draft);

// What the quote's text says after its own totals where the picture asks the customer for another
// total: its tax and fee and that total, amounts as "USD 12.00". None when it adds neither.
std::optional<std::string> pictureTotalNote(const QuoteSheet& sheet, const QuoteDraft& draft,
                                            const std::string& currency);

}  // namespace tarnel
