#include "core/common/JsonNumber.h"

#include "core/common/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tarnel::JsonNumber {

namespace {

struct Shape {
    bool integral = true;  // neither fraction nor exponent
    bool zero = true;      // every digit is 0
    std::size_t integerDigits = 0;
    std::size_t significant = 0;  // digits from the first non-zero one
};

bool isDigit(char character) { return character >= '0' && character <= '9'; }

// JSON's number grammar; nothing for anything else.
std::optional<Shape> shapeOf(std::string_view token)
{
    Shape shape;
    std::size_t at = 0;
    const auto digits = [&](bool integer) {
        const std::size_t start = at;
        while (at < token.size() && isDigit(token[at])) {
            if (token[at] != '0') shape.zero = false;
            if (!shape.zero) ++shape.significant;
            if (integer) ++shape.integerDigits;
            ++at;
        }
        return at - start;
    };
    if (at < token.size() && token[at] == '-') ++at;
    if (at >= token.size()) return std::nullopt;
    if (token[at] == '0') {
        ++at;
        shape.integerDigits = 1;
    } else if (digits(true) == 0) {
        return std::nullopt;
    }
    if (at < token.size() && token[at] == '.') {
        ++at;
        shape.integral = false;
        if (digits(false) == 0) return std::nullopt;
    }
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        ++at;
        shape.integral = false;
        if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
        const std::size_t start = at;
        while (at < token.size() && isDigit(token[at])) ++at;
        if (at == start) return std::nullopt;
    }
    if (at != token.size()) return std::nullopt;
    return shape;
}

bool hasExponent(std::string_view token) { return token.find_first_of("eE") != std::string_view::npos; }

// The parser reads a number that is no 64-bit integer as a double and refuses it when that is not
// finite.
bool finiteAsDouble(std::string_view token)
{
    const std::string copy(token);
    return std::isfinite(std::strtod(copy.c_str(), nullptr));
}

std::optional<std::int64_t> signedInteger(std::string_view token)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> unsignedInteger(std::string_view token)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

// A zero with fraction or exponent is read as the double ±0, whose text is "0" or "-0".
Decimal zeroOf(std::string_view token)
{
    return Decimal::parse(Decimal::parse(token.front() == '-' ? "-0" : "0")->toString()).value();
}

// The digits of a short plain number straight into a coefficient; nothing for long or exponent forms.
std::optional<Decimal> plainDecimal(std::string_view token)
{
    if (token.size() > 18 || hasExponent(token)) return std::nullopt;
    std::int64_t coefficient = 0;
    int exponent = 0;
    bool fraction = false;
    std::size_t at = token.front() == '-' ? 1 : 0;
    for (; at < token.size(); ++at) {
        if (token[at] == '.') {
            fraction = true;
            continue;
        }
        coefficient = coefficient * 10 + (token[at] - '0');
        if (fraction) --exponent;
    }
    return Decimal::scaled(token.front() == '-' ? -coefficient : coefficient, exponent);
}

}  // namespace

bool accepts(std::string_view token)
{
    const auto shape = shapeOf(token);
    if (!shape) return false;
    // Only a long integer or an exponent can leave a double's range.
    if (hasExponent(token) || shape->integerDigits > 300) return finiteAsDouble(token);
    return true;
}

Decimal value(std::string_view token)
{
    const Shape shape = shapeOf(token).value();
    if (shape.integral) {
        if (const auto integer = signedInteger(token)) return Decimal(*integer);
    } else if (shape.zero) {
        return zeroOf(token);
    }
    if (auto plain = plainDecimal(token)) return *plain;
    return Decimal::parse(token).value();
}

std::string text(std::string_view token)
{
    const Shape shape = shapeOf(token).value();
    if (shape.integral) {
        if (const auto integer = signedInteger(token)) return std::to_string(*integer);
        if (const auto integer = unsignedInteger(token)) return std::to_string(*integer);
    }
    return value(token).toString();
}

std::optional<Decimal> lenientValue(std::string_view token)
{
    const Decimal read = value(token);
    if (!fitsJson(read)) return std::nullopt;
    return read;
}

std::optional<Date> date(std::string_view token)
{
    const Shape shape = shapeOf(token).value();
    // A plain number of at most 34 significant digits is the very value the text of the parsed
    // number gives, and the nearest double of one value is one double.
    const bool plain = !hasExponent(token) && shape.significant <= 34 && !shape.zero;
    const std::string digits = plain ? std::string(token) : text(token);
    double seconds = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return Date::fromReferenceSeconds(seconds);
}

}  // namespace tarnel::JsonNumber
