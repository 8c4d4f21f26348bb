/*
 * Both fields share one locale-aware number reader; they differ in what an empty result means to
 * the caller.
 */
#include "core/quote/QuoteLineFields.h"

#include "core/common/LocalNumber.h"

namespace tarnel {

std::optional<Decimal> quantityFieldValue(std::string_view text, std::string_view locale)
{
    return readLocalNumber(text, locale);
}

std::optional<Decimal> rateFieldValue(std::string_view text, std::string_view locale)
{
    return readLocalNumber(text, locale);
}

}  // namespace tarnel
