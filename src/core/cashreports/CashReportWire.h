#pragma once

#include "core/cashreports/CashReport.h"
#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/planwright/PlanwrightError.h"

#include <optional>
#include <string>
#include <string_view>

// How the report's records travel in the Planwright server's answers and bodies. Every reader
// throws `unreadableError()` for anything it cannot take, and never gives a partial record.
namespace tarnel::CashReport {

inline constexpr std::string_view unreadable =
    "The Planwright returned a Form 8300 answer Tarnel could not read. Try again.";
PlanwrightError unreadableError();

// The member as text (a number as its decimal text; anything else empty), trimmed. Never fails.
std::string text(const Json& object, std::string_view key);
// `text`, the empty text giving nothing.
std::optional<std::string> optional(const Json& object, std::string_view key);
// A free-text field exactly as sent: absent or null is empty, any other non-text is unreadable.
std::string field(const Json& object, std::string_view key);
// A whole number from 0 to 999,999,999 (a number or plain decimal text); nothing otherwise.
std::optional<long long> whole(const Json* value);
// Null for an absent value or null; the value when it is an object; unreadable otherwise.
const Json* object(const Json* value);

namespace detail {
template <class Enumeration>
Enumeration choice(const std::string& raw, Enumeration fallback)
{
    if (raw.empty()) return fallback;
    if (const auto found = fromRawValue<Enumeration>(raw)) return *found;
    throw unreadableError();
}
}  // namespace detail

// The case whose wire word is the field's text exactly; `fallback` when the field is empty.
template <class Enumeration>
Enumeration choice(const Json& object, std::string_view key, Enumeration fallback)
{
    return detail::choice(field(object, key), fallback);
}

Summary summaryFromJson(const Json& object);
Status statusFromJson(const Json& object);
Counted countedFromJson(const Json& object);
Person personFromJson(const Json& object);
OnBehalf onBehalfFromJson(const Json& object);
// These take the value under the parent's key, which may be absent (null pointer) or null.
Details detailsFromJson(const Json* value);
Address addressFromJson(const Json* value);
Tin tinFromJson(const Json* value, bool organization);
IDDocument idDocumentFromJson(const Json* value, IDType fallback);

// The save body's records: texts trimmed, numbers stripped, keys that do not apply left out.
Json toJson(const Tin& tin);
Json toJson(const Address& address);
Json toJson(const IDDocument& document);
Json toJson(const OnBehalf& party);
// `today` bounds the date of birth, which is sent as YYYY-MM-DD when it reads as one.
Json toJson(const Person& person, Date today);
Json toJson(const Details& details, Date today);

// The details with every person's date of birth in the form the editor shows.
Details forEditing(Details details);

}  // namespace tarnel::CashReport
