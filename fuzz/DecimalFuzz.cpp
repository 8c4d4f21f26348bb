// Decimal text (amounts typed or read from answers): whatever parses prints as text that parses
// back to the same value, and every format of it can be made.
#include "fuzz/FuzzCheck.h"

#include "core/common/Decimal.h"
#include "core/common/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarnel::Decimal;
    using tarnel::fuzz::require;

    const auto value = Decimal::parse(tarnel::fuzz::text(data, size));
    if (!value) return 0;
    require(!value->isNaN(), "parsing never gives NaN");

    const std::string text = value->toString();
    const auto reread = Decimal::parse(text);
    require(reread && *reread == *value, "the printed text reads back as the same value");
    require(reread->toString() == text, "printing is stable");

    const auto amount = Decimal::parse(tarnel::Format::amountText(*value));
    require(amount && *amount == tarnel::Format::roundedAmount(*value), "the amount text is the rounded amount");

    (void)tarnel::Format::quantity(*value, "en_US_POSIX");
    (void)tarnel::Format::quantity(*value, "de_DE");
    (void)tarnel::Format::price(*value, "USD", "en_US");
    (void)tarnel::Format::price(*value, "", "fr_CA");
    (void)value->roundedHalfEven(2);
    (void)value->truncatedInt64();
    (void)value->toDouble();
    return 0;
}
