/*
 * Checks and converts the single values of an order. The text functions hold the rules for
 * identifiers, amounts, statuses and notes; the functions taking a JSON value first check its type
 * and then apply those rules. A null pointer stands for a missing member. Failure is an empty
 * result, never an exception of their own, and the caller decides whether it fails the order; only
 * link tells absent from invalid.
 */
#include "core/shopify/ShopifyOrderJSON.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace tarnel::ShopifyOrderJSON {

namespace {

// The whole-text patterns [0-9]{1,30}, [0-9]{1,12}(\.[0-9]{1,4})? and [A-Za-z_]{1,40}, checked
// byte by byte: through ICU's matcher they took a fifth of a page's read. A byte outside the
// classes (any of a multi-byte character, a NUL) fails the text, as it fails the patterns.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isStatusCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// Lengths are in bytes. The lower bound also refuses empty text, for which all_of alone would be
// true.
bool wholly(std::string_view text, std::size_t shortest, std::size_t longest, bool (*in)(char))
{
    return text.size() >= shortest && text.size() <= longest && std::all_of(text.begin(), text.end(), in);
}

bool isIDText(std::string_view text) { return wholly(text, 1, 30, isDigit); }

// Split at the first point, so "1.2.3" fails on its fraction "2.3", and "12." and ".5" fail on an
// empty part. A sign is no digit, so negative amounts are refused.
bool isAmountText(std::string_view text)
{
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return wholly(text, 1, 12, isDigit);
    return wholly(text.substr(0, point), 1, 12, isDigit) && wholly(text.substr(point + 1), 1, 4, isDigit);
}

bool isStatusText(std::string_view text) { return wholly(text, 1, 40, isStatusCharacter); }

constexpr std::size_t longestNote = 1000;

}  // namespace

std::optional<std::string> idText(std::string_view text)
{
    if (!isIDText(text)) return std::nullopt;
    return std::string(text);
}

std::optional<Decimal> amountText(std::string_view text)
{
    // Has to come first: it bounds the loop to 12 + 4 digits and guarantees that each character
    // other than the point is a digit.
    if (!isAmountText(text)) return std::nullopt;
    // At most 16 digits fit an int64: the very digits `parse` keeps, without its text round trip
    // (a sixth of a page's read).
    std::int64_t coefficient = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (const char c : text) {
        if (c == '.') {
            inFraction = true;
            continue;
        }
        coefficient = coefficient * 10 + (c - '0');
        if (inFraction) ++fractionDigits;
    }
    // "653.13" arrives as coefficient 65313 with two fraction digits, that is 65313 times ten to
    // the power of -2.
    return Decimal::scaled(coefficient, -fractionDigits);
}

std::optional<std::string> statusText(std::string_view text)
{
    // Underscores alone match the pattern but would leave no words to show, so they count as no
    // status.
    if (!isStatusText(text) || text.find_first_not_of('_') == std::string_view::npos) return std::nullopt;
    return text::uppercased(text);
}

std::optional<std::string> noteText(std::string_view text)
{
    const std::string read = text::trimmed(text);
    if (read.empty()) return std::nullopt;
    // Trimmed first, so outer blanks do not use up the limit. The cut counts graphemes, not bytes,
    // and so splits no character.
    return text::firstGraphemes(read, longestNote);
}

std::optional<std::string> id(const Json* value)
{
    auto read = JSONValue::string(value);
    if (!read || !isIDText(*read)) return std::nullopt;
    return read;
}

std::optional<Decimal> amount(const Json* value)
{
    // Amounts must be JSON strings; a JSON number is refused, so no amount passes through binary
    // floating point.
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return amountText(value->get_ref<const std::string&>());
}

std::optional<std::string> status(const Json* value)
{
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return statusText(value->get_ref<const std::string&>());
}

std::optional<Date> date(const Json* value)
{
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return Date::fromInternetDateTime(value->get_ref<const std::string&>());
}

std::optional<bool> flag(const Json* value)
{
    // Only true and false count: 0 or "false" gives nothing, leaving the cancellation unknown
    // instead of denied.
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<std::string> note(const Json* value)
{
    const auto read = JSONValue::string(value);
    if (!read) return std::nullopt;
    return noteText(*read);
}

Link link(const Json* value, std::string_view label)
{
    if (value == nullptr || value->is_null()) return NoLink{};
    if (!value->is_object()) return InvalidLink{};
    auto linked = id(JSONValue::member(*value, "id"));
    if (!linked) return InvalidLink{};
    // A missing label does not invalidate the link; it is kept with an empty one.
    return ShopifyBooksLink{std::move(*linked), JSONValue::trimmedText(*value, label).value_or("")};
}

}  // namespace tarnel::ShopifyOrderJSON
