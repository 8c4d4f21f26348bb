#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// A base-10 number for every amount and quantity (IEEE 754 decimal128: 34 significant digits).
// Never use binary floating point for money.
class Decimal {
public:
    constexpr Decimal() = default;  // zero
    Decimal(std::int64_t value);    // NOLINT(google-explicit-constructor): integers are exact
    Decimal(int value) : Decimal(static_cast<std::int64_t>(value)) {}

    // Plain POSIX decimal text: optional minus, digits with an optional point, optional exponent
    // ("12.50", "-.5", "5.", "1e3", "1.5E-2"). Anything else (plus sign, grouping, spaces, "nan",
    // "inf") gives nothing.
    static std::optional<Decimal> parse(std::string_view text);
    static Decimal nan();
    // `coefficient` × 10^`exponent` with those very digits, as `parse` gives them ("12.50" is
    // 1250 and -2), without going through text.
    static Decimal scaled(std::int64_t coefficient, int exponent);

    bool isNaN() const;
    bool isZero() const;
    bool isNegative() const;  // strictly below zero

    // Plain text without exponent or trailing fraction zeros: "12.5", "1000", "-0.015"; NaN gives "NaN".
    std::string toString() const;

    // Rounded to `places` fraction digits, halves to even (2.345 → 2.34, 2.355 → 2.36).
    Decimal roundedHalfEven(int places) const;
    // Rounded to `places` fraction digits, halves away from zero (2.345 → 2.35, -2.5 → -3 at 0).
    Decimal roundedHalfAwayFromZero(int places) const;
    // The integral part, the fraction dropped toward zero; nothing for NaN or out of range.
    std::optional<std::int64_t> truncatedInt64() const;
    // Nearest binary double, for places that only draw (never for money arithmetic).
    double toDouble() const;

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other);
    Decimal& operator-=(const Decimal& other);
    Decimal& operator*=(const Decimal& other);
    Decimal& operator/=(const Decimal& other);
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    friend Decimal operator/(Decimal a, const Decimal& b) { return a /= b; }

    // Numeric comparison: 12.5 == 12.50. NaN is unordered and equal to nothing.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::partial_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    Decimal roundedTo(int places, unsigned mode) const;

    struct Bits {
        std::uint64_t low = 0;
        std::uint64_t high = 0x3040000000000000ULL;  // +0E+0
    };
    Bits bits_;
};

}  // namespace tarnel

template <>
struct std::hash<tarnel::Decimal> {
    std::size_t operator()(const tarnel::Decimal& value) const noexcept;
};
