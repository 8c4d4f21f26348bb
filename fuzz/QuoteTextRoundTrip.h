#pragma once

#include "core/common/TarnelError.h"
#include "core/quote/QuoteDraft.h"
#include "core/quote/QuoteTextImport.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel::fuzzing {

inline std::optional<QuoteTextImport> readQuoteText(std::string_view text)
{
    try {
        return QuoteTextImport::read(text);
    } catch (const TarnelError&) {
        return std::nullopt;
    }
}

// The draft the quote model makes of an import whose names match nothing.
inline QuoteDraft draftOf(const QuoteTextImport& read)
{
    QuoteDraft draft(read.lines, read.customerName ? std::optional(BooksQuoteCustomer::unresolved(*read.customerName, read.currencyCode))
                                                   : std::nullopt);
    if (read.taxName) draft.setTax(BooksTax::unresolved(*read.taxName, read.taxPercentage, std::nullopt));
    if (read.taxExemptionCode) draft.setTaxExemption(BooksTaxExemption::unresolved(*read.taxExemptionCode, std::nullopt));
    if (read.locationName) draft.location = BooksLocation::unresolved(*read.locationName, std::nullopt);
    draft.discount = read.discount;
    draft.shippingCharge = read.shippingCharge;
    return draft;
}

// Equal but for the lines' new identities and which lines came without units.
inline bool sameQuote(const QuoteTextImport& a, const QuoteTextImport& b)
{
    if (a.lines.size() != b.lines.size()) return false;
    for (std::size_t index = 0; index < a.lines.size(); ++index) {
        QuoteDraftLine left = a.lines[index];
        left.sourceItemID = b.lines[index].sourceItemID;
        if (!(left == b.lines[index])) return false;
    }
    return a.customerName == b.customerName && a.currencyCode == b.currencyCode && a.locationName == b.locationName &&
           a.taxName == b.taxName && a.taxPercentage == b.taxPercentage && a.taxExemptionCode == b.taxExemptionCode &&
           a.shippingCharge == b.shippingCharge && a.discount == b.discount;
}

// A currency that amounts can carry in front of them: absent, or three letters.
inline bool writableCurrency(const std::optional<std::string>& currency)
{
    if (!currency) return true;
    if (currency->size() != 3) return false;
    for (char c : *currency) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// Writing what was read and reading it back must keep the quote: the first write settles what the
// text cannot carry (amounts to cents), after which write → read gives the same quote.
template <class Write>
void requireRoundTrip(const QuoteTextImport& first, Write write)
{
    if (!writableCurrency(first.currencyCode)) return;
    const auto second = readQuoteText(write(draftOf(first)));
    if (!second) std::abort();
    const auto third = readQuoteText(write(draftOf(*second)));
    if (!third || !sameQuote(*second, *third)) std::abort();
}

}  // namespace tarnel::fuzzing
