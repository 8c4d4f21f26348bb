/*
 * Wraps Intel's decimal128 functions around a value that is held as two 64-bit words. Calls that
 * need the number join the words into a BID_UINT128, and results are split back into the same two
 * words. Text is first reduced to sign, digits and exponent, the form in which parse hands it to
 * the library and toString gets it back. The compound operators share one helper, which turns a
 * result that is not finite into NaN. Status flags are local to each call, and only truncatedInt64
 * reads them.
 */
#include "core/common/Decimal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

// Intel's library is built with values passed by value and the rounding mode and status flags
// passed explicitly, so no global state is shared between threads.
#define DECIMAL_CALL_BY_REFERENCE 0
// These settings must come before the library's headers, which choose the function signatures by
// them, and must match how the library was built.
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
extern "C" {
#include <bid_conf.h>
#include <bid_functions.h>
}

namespace tarnel {

namespace {

constexpr _IDEC_round halfEven = BID_ROUNDING_TO_NEAREST;

BID_UINT128 toBid(std::uint64_t low, std::uint64_t high)
{
    BID_UINT128 value;
    value.w[0] = low;
    value.w[1] = high;
    return value;
}

// Digits beyond the 34 that fit are rounded half to even without notice, since the flags are
// dropped. The copy is there because the library takes a pointer to writable characters.
BID_UINT128 fromDigits(const std::string& signDigitsExponent)
{
    _IDEC_flags flags = 0;
    std::string copy = signDigitsExponent;
    return bid128_from_string(copy.data(), halfEven, &flags);
}

bool isFinite(BID_UINT128 value) { return bid128_isFinite(value) != 0; }

}  // namespace

// Bits is private to Decimal, so the words are picked out at the place of use, inside members and
// friends.
#define TARNEL_BID(bits) toBid((bits).low, (bits).high)

Decimal::Decimal(std::int64_t value)
{
    const BID_UINT128 result = bid128_from_int64(value);
    bits_ = {result.w[0], result.w[1]};
}

// Digits from both sides of the point are collected into one integer, and the exponent makes up
// for the point. "-012.50e1" gives digits "01250", two of them fraction digits, and exponent 1; it
// reaches the library as "-1250E-1", which is -125.0.
std::optional<Decimal> Decimal::parse(std::string_view text)
{
    // Grammar: -?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    std::string digits;
    std::size_t integerDigits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') digits += text[at++], ++integerDigits;
    std::size_t fractionDigits = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') digits += text[at++], ++fractionDigits;
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass while "", "-" and "."
    // do not.
    if (integerDigits == 0 && fractionDigits == 0) return std::nullopt;
    long long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
        const std::size_t exponentStart = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Far beyond decimal128's range either way; clamp instead of overflowing.
            exponent = std::min<long long>(exponent * 10 + (text[at] - '0'), 100'000'000);
            ++at;
        }
        // An exponent mark needs at least one digit after it: "1e" and "1e+" are refused.
        if (at == exponentStart) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    // The whole text must be used up, so "1.2.3" and "12 " give nothing rather than their first
    // part.
    if (at != text.size()) return std::nullopt;

    // Drop leading zeros so long zero-padded texts keep their significant digits.
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    digits = firstSignificant == std::string::npos ? "0" : digits.substr(firstSignificant);
    exponent -= static_cast<long long>(fractionDigits);
    // Keep the exponent inside what the library parses; the value then rounds to zero or infinity.
    exponent = std::clamp<long long>(exponent, -100'000, 100'000);

    const BID_UINT128 value = fromDigits((negative ? "-" : "+") + digits + "E" + std::to_string(exponent));
    // Too large a value, such as "1e7000", has become infinity here and is refused; "1e-7000" is
    // finite, because it rounds to zero.
    if (!isFinite(value)) return std::nullopt;
    Decimal result;
    result.bits_ = {value.w[0], value.w[1]};
    return result;
}

// Only the exponent is moved, so the coefficient's digits stay: 1250 and -2 give 1250E-2. Rounding
// matters only when the exponent leaves the format's range.
Decimal Decimal::scaled(std::int64_t coefficient, int exponent)
{
    _IDEC_flags flags = 0;
    const BID_UINT128 value = bid128_scalbn(bid128_from_int64(coefficient), exponent, halfEven, &flags);
    Decimal result;
    result.bits_ = {value.w[0], value.w[1]};
    return result;
}

Decimal Decimal::nan()
{
    Decimal result;
    const BID_UINT128 value = bid128_nan("");
    result.bits_ = {value.w[0], value.w[1]};
    return result;
}

bool Decimal::isNaN() const { return bid128_isNaN(TARNEL_BID(bits_)) != 0; }
bool Decimal::isZero() const { return bid128_isZero(TARNEL_BID(bits_)) != 0; }

// The sign bit alone is not enough: zero can carry it, as after parsing "-0", and so can NaN.
bool Decimal::isNegative() const { return !isNaN() && !isZero() && bid128_isSigned(TARNEL_BID(bits_)) != 0; }

std::string Decimal::toString() const
{
    const BID_UINT128 value = TARNEL_BID(bits_);
    // Infinity is written as "NaN" too. The steps below need the digits and the 'E' that only a
    // finite value has.
    if (!isFinite(value)) return "NaN";
    char buffer[64] = {};
    _IDEC_flags flags = 0;
    bid128_to_string(buffer, value, &flags);
    // The library writes "[+-]digitsE[+-]exponent".
    const std::string raw(buffer);
    const bool negative = raw[0] == '-';
    const std::size_t e = raw.find('E');
    std::string digits = raw.substr(1, e - 1);
    long long exponent = std::stoll(raw.substr(e + 1));

    std::string plain;
    if (exponent >= 0) {
        plain = digits + std::string(static_cast<std::size_t>(exponent), '0');
    } else {
        const auto fraction = static_cast<std::size_t>(-exponent);
        // Pads so that at least one digit stands before the point. For 15E-3 the fraction is 3,
        // two zeros are put in front, and "0015" splits into "0.015".
        if (digits.size() <= fraction) digits.insert(0, fraction - digits.size() + 1, '0');
        plain = digits.substr(0, digits.size() - fraction) + "." + digits.substr(digits.size() - fraction);
        // The point stops this search, so zeros of the integer part survive: "100.00" becomes
        // "100." and then "100".
        plain.erase(plain.find_last_not_of('0') + 1);
        if (plain.back() == '.') plain.pop_back();
    }
    const std::size_t firstSignificant = plain.find_first_not_of('0');
    // Every form of zero ends here, before the sign is added, so negative zero is written "0".
    if (firstSignificant == std::string::npos) return "0";
    // Keeps the single zero before a point. The padding above ensures there is one, so the
    // subtraction cannot wrap.
    plain.erase(0, plain[firstSignificant] == '.' ? firstSignificant - 1 : firstSignificant);
    return negative ? "-" + plain : plain;
}

Decimal Decimal::roundedHalfEven(int places) const { return roundedTo(places, halfEven); }

Decimal Decimal::roundedHalfAwayFromZero(int places) const { return roundedTo(places, BID_ROUNDING_TIES_AWAY); }

// Gives the value the exponent of a quantum, 1E-2 for two places, and lets the mode settle what is
// cut off. Values that are not finite come back unchanged.
Decimal Decimal::roundedTo(int places, unsigned mode) const
{
    if (!isFinite(TARNEL_BID(bits_))) return *this;
    _IDEC_flags flags = 0;
    // Money is rounded to cents over and over: keep the common quanta ready.
    static const std::array<BID_UINT128, 9> quanta = [] {
        std::array<BID_UINT128, 9> made{};
        for (std::size_t at = 0; at < made.size(); ++at) made[at] = fromDigits("+1E-" + std::to_string(at));
        return made;
    }();
    // Places 0 to 8 come from the table. Others are built from text, and negative places round
    // left of the point: -2 makes "+1E2", which turns 1234 into 1200.
    const BID_UINT128 quantum = places >= 0 && places < static_cast<int>(quanta.size())
                                    ? quanta[static_cast<std::size_t>(places)]
                                    : fromDigits("+1E" + std::to_string(-places));
    const BID_UINT128 result = bid128_quantize(TARNEL_BID(bits_), quantum, static_cast<_IDEC_round>(mode), &flags);
    // Quantizing needs room for the extra digits; a value that large has no fraction to round.
    if (bid128_isNaN(result)) return *this;
    Decimal rounded;
    rounded.bits_ = {result.w[0], result.w[1]};
    return rounded;
}

std::optional<std::int64_t> Decimal::truncatedInt64() const
{
    _IDEC_flags flags = 0;
    const BID_SINT64 result = bid128_to_int64_int(TARNEL_BID(bits_), &flags);
    // The library raises this flag for NaN, infinity and values beyond 64 bits; the integer it
    // returns then means nothing.
    if (flags & BID_INVALID_EXCEPTION) return std::nullopt;
    return result;
}

double Decimal::toDouble() const
{
    _IDEC_flags flags = 0;
    return bid128_to_binary64(TARNEL_BID(bits_), halfEven, &flags);
}

Decimal Decimal::operator-() const
{
    // NaN keeps its bits. Negating zero sets its sign, which isNegative, toString and the
    // comparisons disregard.
    if (isNaN()) return *this;
    Decimal result;
    const BID_UINT128 value = bid128_negate(TARNEL_BID(bits_));
    result.bits_ = {value.w[0], value.w[1]};
    return result;
}

namespace {

// Results that leave the finite range (division by zero, overflow) become NaN: an amount is never infinite.
template <class Operation>
void apply(std::uint64_t& low, std::uint64_t& high, std::uint64_t otherLow, std::uint64_t otherHigh, Operation op)
{
    _IDEC_flags flags = 0;
    BID_UINT128 result = op(toBid(low, high), toBid(otherLow, otherHigh), &flags);
    // Looking at the result covers overflow and division by zero alike, without reading the flags:
    // 1 / 0 gives infinity, which is stored as NaN and stays NaN in later arithmetic.
    if (!isFinite(result)) result = bid128_nan("");
    low = result.w[0];
    high = result.w[1];
}

}  // namespace

// The four compound operators differ only in the library call they pass on. The binary operators
// in the header work on a copy through them, so the NaN rule holds there too.
Decimal& Decimal::operator+=(const Decimal& other)
{
    apply(bits_.low, bits_.high, other.bits_.low, other.bits_.high,
          [](BID_UINT128 a, BID_UINT128 b, _IDEC_flags* flags) { return bid128_add(a, b, halfEven, flags); });
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& other)
{
    apply(bits_.low, bits_.high, other.bits_.low, other.bits_.high,
          [](BID_UINT128 a, BID_UINT128 b, _IDEC_flags* flags) { return bid128_sub(a, b, halfEven, flags); });
    return *this;
}

Decimal& Decimal::operator*=(const Decimal& other)
{
    apply(bits_.low, bits_.high, other.bits_.low, other.bits_.high,
          [](BID_UINT128 a, BID_UINT128 b, _IDEC_flags* flags) { return bid128_mul(a, b, halfEven, flags); });
    return *this;
}

// A quotient that does not end is rounded to 34 digits, so 1 / 3 times 3 is not exactly 1.
Decimal& Decimal::operator/=(const Decimal& other)
{
    apply(bits_.low, bits_.high, other.bits_.low, other.bits_.high,
          [](BID_UINT128 a, BID_UINT128 b, _IDEC_flags* flags) { return bid128_div(a, b, halfEven, flags); });
    return *this;
}

// The bits must not be compared directly: 12.5 may be held as 125E-1 and 12.50 as 1250E-2, which
// are equal numbers with different words.
bool operator==(const Decimal& a, const Decimal& b)
{
    _IDEC_flags flags = 0;
    return bid128_quiet_equal(TARNEL_BID(a.bits_), TARNEL_BID(b.bits_), &flags) != 0;
}

std::partial_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    _IDEC_flags flags = 0;
    const BID_UINT128 x = TARNEL_BID(a.bits_);
    const BID_UINT128 y = TARNEL_BID(b.bits_);
    // This has to come first: NaN is neither less nor greater, so it would otherwise fall through
    // to equivalent.
    if (bid128_quiet_unordered(x, y, &flags)) return std::partial_ordering::unordered;
    if (bid128_quiet_less(x, y, &flags)) return std::partial_ordering::less;
    if (bid128_quiet_greater(x, y, &flags)) return std::partial_ordering::greater;
    return std::partial_ordering::equivalent;
}

}  // namespace tarnel

std::size_t std::hash<tarnel::Decimal>::operator()(const tarnel::Decimal& value) const noexcept
{
    // Equal values (12.5 and 12.50) share one plain text.
    return std::hash<std::string>{}(value.toString());
}
