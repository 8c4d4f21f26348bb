#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/shopify/ShopifyOrder.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The strict readers of the Shopify orders answer. Each takes one value that may be missing (null
// pointer) and never throws; nothing is guessed.
namespace tarnel::ShopifyOrderJSON {

// 1 to 30 ASCII digits, from a text or a number's digits.
std::optional<std::string> id(const Json* value);
// Only a JSON text of at most 12 integer digits and an optional point with 1 to 4 digits.
std::optional<Decimal> amount(const Json* value);
// Only a JSON text of 1 to 40 letters and "_" with at least one letter, upper-cased.
std::optional<std::string> status(const Json* value);
// Only a JSON text in the internet date-time form, with or without fractional seconds.
std::optional<Date> date(const Json* value);
// Only a JSON true or false.
std::optional<bool> flag(const Json* value);
// Trimmed, at most 1000 characters; nothing when empty.
std::optional<std::string> note(const Json* value);

// What a link member reads as: no link (missing or null), a link, or invalid.
struct NoLink {};
struct InvalidLink {};
using Link = std::variant<NoLink, ShopifyBooksLink, InvalidLink>;
Link link(const Json* value, std::string_view label);

// The same checks of a JSON text's own characters, for the fast page reader.
std::optional<std::string> idText(std::string_view text);
std::optional<Decimal> amountText(std::string_view text);
std::optional<std::string> statusText(std::string_view text);
std::optional<std::string> noteText(std::string_view text);

}  // namespace tarnel::ShopifyOrderJSON
