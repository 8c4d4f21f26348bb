/*
 * Reads typed values out of Square JSON and answers a wrong type or range with nothing or a fixed
 * fallback. Most readers look a member up by key through JSONValue; optional, currency and target
 * build on text, so they see trimmed values. whole brings each form a JSON number can take under
 * the same magnitude limit. The identifier checks work on plain text, and target uses isBooksID to
 * refuse a claim whose id is malformed.
 */
#include "core/square/SquareJSON.h"

#include "core/common/Decimal.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tarnel {

// Any kind other than quote gives "invoice", so a new kind needs its own case both here and in
// squareClaimKindFromRaw.
std::string_view rawValue(SquareClaimKind kind) { return kind == SquareClaimKind::quote ? "quote" : "invoice"; }

std::optional<SquareClaimKind> squareClaimKindFromRaw(std::string_view raw)
{
    if (raw == "invoice") return SquareClaimKind::invoice;
    if (raw == "quote") return SquareClaimKind::quote;
    return std::nullopt;
}

}  // namespace tarnel

namespace tarnel::SquareJSON {

namespace {

constexpr std::size_t versionLimit = 200;

bool isASCIIAlphanumeric(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::optional<std::int64_t> bounded(std::int64_t value)
{
    if (value > largestWhole || value < -largestWhole) return std::nullopt;
    return value;
}

}  // namespace

std::string text(const Json& object, std::string_view key)
{
    auto value = JSONValue::string(object, key);
    return value ? text::trimmed(*value) : std::string();
}

std::optional<std::string> optional(const Json& object, std::string_view key)
{
    std::string value = text(object, key);
    if (value.empty()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> whole(const Json* value)
{
    if (value == nullptr || value->is_boolean()) return std::nullopt;
    // Must come before the signed test, because nlohmann::json also reports unsigned numbers as
    // integers. The limit is compared before the cast: 18446744073709551615 would otherwise turn
    // into -1 and pass.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(largestWhole)) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value->is_number_integer()) return bounded(value->get<std::int64_t>());
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // 3.0 gives 3 and 3.5 gives nothing. The cast below is defined only because NaN,
        // infinities and magnitudes over the limit have been turned away first.
        if (!std::isfinite(number) || std::trunc(number) != number) return std::nullopt;
        if (std::fabs(number) > static_cast<double>(largestWhole)) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    // A number kept as its own digits, beyond what a double carries exactly.
    if (!isJsonNumber(*value)) return std::nullopt;
    const auto number = JSONValue::number(value);
    // Rounding to no decimals changes a number only if it has a fraction: 12.00 equals its
    // rounding and passes, while 12.5 rounds to 12 and is refused.
    if (!number || number->roundedHalfEven(0) != *number) return std::nullopt;
    const auto integral = number->truncatedInt64();
    return integral ? bounded(*integral) : std::nullopt;
}

std::optional<std::int64_t> whole(const Json& object, std::string_view key)
{
    return whole(JSONValue::member(object, key));
}

bool flag(const Json& object, std::string_view key)
{
    const Json* value = JSONValue::member(object, key);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

std::optional<SquareClaimTarget> target(const Json* value)
{
    if (value == nullptr || !value->is_object()) return std::nullopt;
    const Json* kindValue = JSONValue::member(*value, "kind");
    if (kindValue == nullptr || !kindValue->is_string()) return std::nullopt;
    const auto kind = squareClaimKindFromRaw(kindValue->get_ref<const std::string&>());
    if (!kind) return std::nullopt;
    // The id is trimmed before the check, so " 123 " is accepted as "123", whereas the kind above
    // is compared untrimmed.
    std::string id = text(*value, "id");
    if (!isBooksID(id)) return std::nullopt;
    return SquareClaimTarget{*kind, std::move(id), optional(*value, "number")};
}

std::string currency(const Json& object)
{
    std::string code = text(object, "currency");
    // The size counts bytes, so a single three-byte character such as the euro sign gets this far;
    // the letter test in the loop then sends it to "USD". "eur" comes out as "EUR".
    if (code.size() != 3) return "USD";
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return "USD";
    }
    return code;
}

std::optional<std::string> version(const Json& object)
{
    // Spaces count as content, so a version of one space is returned as it is.
    auto value = JSONValue::string(object, "version");
    if (!value || value->empty()) return std::nullopt;
    // A character is at least one byte, so a short text needs no counting.
    if (value->size() > versionLimit && text::graphemeCount(*value) > versionLimit) return std::nullopt;
    return value;
}

bool isPaymentID(std::string_view text)
{
    return !text.empty() && text.size() <= 192 &&
           std::all_of(text.begin(), text.end(), [](char c) { return isASCIIAlphanumeric(c) || c == '_' || c == '-'; });
}

// Tests length and alphabet only, not where the dashes stand. Upper-case digits fail here, though
// SquareOperations::isKey accepts them.
bool isItemID(std::string_view text)
{
    return text.size() == 36 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-';
           });
}

// Forty digits do not fit a 64-bit integer, so these identifiers have to stay text.
bool isBooksID(std::string_view text)
{
    return !text.empty() && text.size() <= 40 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace tarnel::SquareJSON
