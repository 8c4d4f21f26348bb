#include "core/pictures/PictureQuote.h"

#include "core/common/Text.h"

namespace tarnel {

PictureQuote PictureQuote::make(const QuoteDraft& draft, const QuoteSheet& sheet,
                                const std::optional<std::string>& filledInNumber,
                                const std::optional<std::string>& currencyCode, int precision)
{
    std::optional<std::string> currency = currencyCode;
    if (!currency && draft.customer()) currency = draft.customer()->currencyCode;

    QuoteDraft carried = draft;
    carried.setLocation(std::nullopt);
    carried.priceList.reset();
    PictureQuote quote;
    quote.sheet = sheet;
    if (draft.customer()) {
        const std::string prospect = text::trimmed(sheet.prospectName);
        if (prospect.empty() || prospect == text::trimmed(draft.customer()->name))
            quote.sheet.prospectName.clear();
        else
            carried.setCustomer(std::nullopt);
    }
    if (sheet.customTax) {
        carried.setTax(std::nullopt);
        carried.setTaxExemption(std::nullopt);
    }
    quote.text = carried.legacyText(currency, precision);
    if (filledInNumber && !filledInNumber->empty() && *filledInNumber == sheet.number)
        quote.filledInNumber = filledInNumber;
    return quote;
}

}  // namespace tarnel
