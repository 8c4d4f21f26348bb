#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

// Strict readers and writers of the catalog's keyed stored forms. A missing required member or a
// member of the wrong type throws a nlohmann::json exception, which the snapshot reader treats as
// an unreadable file.
namespace tarnel::keyed {

[[noreturn]] void fail(const std::string& message);

const Json& required(const Json& object, std::string_view key);
// Nothing when the member is missing; a present member must have the right type.
const Json* optionalMember(const Json& object, std::string_view key);

std::string text(const Json& object, std::string_view key);
bool boolean(const Json& object, std::string_view key);
int integer(const Json& value);
int integer(const Json& object, std::string_view key);
Date date(const Json& value);
Date date(const Json& object, std::string_view key);
std::optional<Decimal> optionalDecimal(const Json& object, std::string_view key);
std::optional<bool> optionalBoolean(const Json& object, std::string_view key);
std::optional<std::string> optionalText(const Json& object, std::string_view key);

// Dates are seconds (with fraction) since 2001-01-01 00:00:00 UTC.
Json dateValue(Date date);
void putOptional(Json& object, std::string_view key, const std::optional<Decimal>& value);

// The text of a raw-value member; anything else fails.
const std::string& rawText(const Json& value);

// The exact raw text of an enumeration; any other text fails.
template <typename Enumeration>
Enumeration rawEnumeration(const Json& value, std::optional<Enumeration> (*fromRaw)(std::string_view))
{
    const std::string& raw = rawText(value);
    if (auto result = fromRaw(raw)) return *result;
    fail("unknown raw value \"" + raw + "\"");
}

// Non-empty text made of Unicode number characters only, as Zoho's identifiers are.
bool isNumberText(std::string_view text);

}  // namespace tarnel::keyed
