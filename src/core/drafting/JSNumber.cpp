/*
 * Writes a double as text and then reads that text back to make a decimal, so the decimal holds
 * the short digits a person would write and not the long binary expansion of the double.
 */
#include "core/drafting/JSNumber.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tarnel::JSNumber {

namespace {

std::string shortestText(double value, std::chars_format format)
{
    std::array<char, 400> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string string(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero compares equal to 0 as well, so it ends here and no "-0" is written.
    if (value == 0) {
        return "0";
    }
    double magnitude = std::fabs(value);
    std::string sign = value < 0 ? "-" : "";
    if (magnitude < 1e21 && magnitude >= 1e-4) {
        // Fixed notation in its shortest round-trip form: whole values come without a fraction.
        return sign + shortestText(magnitude, std::chars_format::fixed);
    }
    return sign + shortestText(magnitude, std::chars_format::scientific);
}

Decimal decimal(double value)
{
    if (auto parsed = Decimal::parse(string(value))) {
        return *parsed;
    }
    // Reached only when the text doesn't parse: NaN stays NaN, and any other value becomes a
    // default Decimal.
    return std::isnan(value) ? Decimal::nan() : Decimal();
}

}  // namespace tarnel::JSNumber
