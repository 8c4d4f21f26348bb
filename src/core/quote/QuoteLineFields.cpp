#include "core/quote/QuoteLineFields.h"

#include "core/common/LocalNumber.h"
#include "core/common/Text.h"

namespace tarnel {

std::optional<Decimal> quantityFieldValue(std::string_view text, std::string_view locale)
{
    return readLocalNumber(text, locale);
}

RateFieldEdit rateFieldEdit(std::string_view text, std::string_view locale)
{
    if (text::trimmed(text).empty()) return {RateFieldEdit::Kind::remove, std::nullopt};
    if (auto rate = readLocalNumber(text, locale)) return {RateFieldEdit::Kind::set, rate};
    return {RateFieldEdit::Kind::keep, std::nullopt};
}

}  // namespace tarnel
