/*
 * Builds the quote that travels inside a picture, and sums such a quote up in one line. The draft
 * is copied, stripped of what the sheet replaces and turned into copy text, and the sheet goes
 * along beside it. The summary works backwards: it parses that text again to find the customer and
 * count the lines.
 */
#include "core/pictures/PictureQuote.h"

#include "core/common/Text.h"
#include "core/quote/QuoteTextImport.h"

#include <vector>

namespace tarnel {

PictureQuote PictureQuote::make(const QuoteDraft& draft, const QuoteSheet& sheet,
                                const std::optional<std::string>& filledInNumber,
                                const std::optional<std::string>& currencyCode, int precision)
{
    std::optional<std::string> currency = currencyCode;
    // Taken from the draft rather than the copy, which may lose its customer below.
    if (!currency && draft.customer()) currency = draft.customer()->currencyCode;

    QuoteDraft carried = draft;
    carried.setLocation(std::nullopt);
    carried.priceList.reset();
    PictureQuote quote;
    quote.sheet = sheet;
    // With the customer "Ann Lee", a prospect " Ann Lee " is cleared from the sheet, while "Bob"
    // takes the customer out of the text.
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
    // Compared without trimming; a number changed since it was filled in is dropped.
    if (filledInNumber && !filledInNumber->empty() && *filledInNumber == sheet.number)
        quote.filledInNumber = filledInNumber;
    return quote;
}

std::string PictureQuote::summary() const
{
    const QuoteTextImport imported = QuoteTextImport::read(text);
    std::vector<std::string> parts;
    std::string name = text::trimmed(sheet.prospectName);
    if (name.empty() && imported.customerName) name = text::trimmed(*imported.customerName);
    if (!name.empty()) parts.push_back(std::move(name));
    if (std::string project = text::trimmed(sheet.project); !project.empty()) parts.push_back(std::move(project));
    if (const std::string number = text::trimmed(sheet.number); !number.empty()) parts.push_back("Quote " + number);
    const std::size_t count = imported.lines.size();
    parts.push_back(std::to_string(count) + (count == 1 ? " item" : " items"));
    return text::joined(parts, " · ");
}

}  // namespace tarnel
