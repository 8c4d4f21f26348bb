/*
 * Checks values of catalog records: one function narrows a stored number to an int or throws, the
 * other tests identifier text.
 */
#include "core/catalog/KeyedForm.h"

#include "core/common/Decimal.h"
#include "core/common/Text.h"
#include "core/storage/StoredJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace tarnel::keyed {

int integer(const Json& value)
{
    const Decimal number = stored::decimal(value);
    const auto whole = number.truncatedInt64();
    // Comparing with the original catches a lost fraction (12.0 passes, 12.5 becomes 12 and
    // throws), and the range is tested in 64 bits, before the cast.
    if (!whole || Decimal(*whole) != number || *whole < std::numeric_limits<int>::min()
        || *whole > std::numeric_limits<int>::max()) {
        throw stored::StoredFormError("expected an integer");
    }
    return static_cast<int>(*whole);
}

bool isNumberText(std::string_view text)
{
    // `all_of` is true for an empty range, so empty text is refused first.
    if (text.empty()) return false;
    const std::u32string scalars = text::scalars(text);
    return std::all_of(scalars.begin(), scalars.end(), [](char32_t scalar) { return text::isNumberCharacter(scalar); });
}

}  // namespace tarnel::keyed
