/*
 * Picks the formatter by RecordInput::places; a value with exactly two still goes through
 * Format::amountText.
 */
#include "core/records/EditMoney.h"

#include "core/common/Format.h"
#include "core/records/RecordInput.h"

namespace tarnel::EditMoney {

std::string text(const Decimal& value)
{
    if (RecordInput::places(value) > 2) return value.toString();
    return Format::amountText(value);
}

}  // namespace tarnel::EditMoney
