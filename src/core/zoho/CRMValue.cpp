/*
 * Reads a JSON value as text, then lets it through only when isID finds nothing but ASCII digits.
 */
#include "core/zoho/CRMValue.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

namespace tarnel::CRMValue {

bool isID(std::string_view text) { return text::isASCIIDigits(text); }

std::optional<std::string> id(const Json* value)
{
    auto text = JSONValue::string(value);
    if (!text || !isID(*text)) return std::nullopt;
    return text;
}

}  // namespace tarnel::CRMValue
