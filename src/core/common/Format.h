#pragma once

#include "core/common/Decimal.h"

#include <optional>
#include <string>
#include <string_view>

// Money, quantity and amount texts shown to the user or put on the pasteboard.
namespace tarnel::Format {

// The user's locale at the moment of the call (LC_ALL / LC_NUMERIC / LANG), as an ICU locale id.
std::string currentLocale();

// Decimal style, at most six fraction digits, halves to even: 1.5, 0.123457, 1,000,000.
std::string quantity(const Decimal& value);
std::string quantity(const Decimal& value, std::string_view locale);

// Two fraction digits after rounding halves to even, in the currency's style ($1,234.50);
// decimal style for an empty currency code; "Not provided" without a value. The organization's
// price precision is passed by callers but never changes the text.
std::string price(const std::optional<Decimal>& value, std::string_view currency, int precision);
std::string price(const std::optional<Decimal>& value, std::string_view currency, std::string_view locale);

// The amount in the currency's style with exactly `fractionDigits` fraction digits, for `locale`,
// from its exact digits; nothing when ICU gives no text (a code that is no currency code).
std::optional<std::string> currencyText(const Decimal& value, std::string_view currency, int fractionDigits,
                                        std::string_view locale);

// Two places, halves to even: every quote total goes through this.
Decimal roundedAmount(const Decimal& value);

// The minor digits of an ISO 4217 currency (USD 2, JPY 0, BHD 3); 2 for an empty or unknown code.
int currencyDigits(std::string_view currency);

// Plain amount for fields and machine-readable text: 12 → "12.00", -3 → "-3.00", 12.345 → "12.34".
std::string amountText(const Decimal& value);

}  // namespace tarnel::Format
