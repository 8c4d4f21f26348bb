// The texts a document record shows of itself, and what its search looks through.
#include "core/documents/DocumentRecord.h"

#include "core/common/Format.h"
#include "core/common/Text.h"

namespace tarnel {

std::string DocumentRecord::displayNumber() const { return number.empty() ? "ID " + id : number; }

QuoteStage quoteStage(std::string_view status)
{
    // Books writes its statuses in lower case; an older cache may not have.
    return text::lowercased(status) == "invoiced" ? QuoteStage::invoiced : QuoteStage::open;
}

std::string documentStatusLabel(std::string_view status)
{
    if (status.empty()) return "Not provided";
    std::u32string label;
    bool wordStart = true;
    for (char32_t scalar : text::scalars(status)) {
        if (scalar == U'_') scalar = U' ';
        const std::string one = text::utf8(std::u32string(1, scalar));
        label += text::scalars(wordStart ? text::uppercased(one) : text::lowercased(one));
        wordStart = scalar == U' ';
    }
    return text::utf8(label);
}

std::string DocumentRecord::currencyLabel() const { return currency.empty() ? "Currency not provided" : currency; }

std::string DocumentRecord::formattedAmount(const std::optional<Decimal>& amount) const
{
    return Format::price(amount, currency, 2);
}

}  // namespace tarnel
