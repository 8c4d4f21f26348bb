#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Error.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Strict readers of our own keyed stored forms: a required key must be present with a value of its
// type; an optional key may be missing or null. Anything else throws `StoredFormError`, which makes
// the whole stored record unreadable. Keys nobody asks for are ignored.
namespace tarnel::stored {

// Says what the stored form lacked; the store that reads it shows the user its own sentence.
class StoredFormError : public Error {
public:
    explicit StoredFormError(std::string what) : Error(ErrorKind::unreadable, std::move(what)) {}
};

// Throws unless `value` is a JSON object.
const Json& object(const Json& value);
// The value under `key` of an object; throws when the key is missing.
const Json& required(const Json& object, std::string_view key);
// The value under `key`, or nothing when the key is missing or null.
const Json* optional(const Json& object, std::string_view key);

std::string text(const Json& value);
bool boolean(const Json& value);
Decimal decimal(const Json& value);
// A whole number that fits an int, written as an integer or as an integral decimal.
int integer(const Json& value);
Date date(const Json& value);
const Json& array(const Json& value);

inline std::string text(const Json& object, std::string_view key) { return text(required(object, key)); }
inline bool boolean(const Json& object, std::string_view key) { return boolean(required(object, key)); }
inline Decimal decimal(const Json& object, std::string_view key) { return decimal(required(object, key)); }
inline Date date(const Json& object, std::string_view key) { return date(required(object, key)); }

std::optional<std::string> optionalText(const Json& object, std::string_view key);
std::optional<bool> optionalBoolean(const Json& object, std::string_view key);
std::optional<Decimal> optionalDecimal(const Json& object, std::string_view key);

// A list of texts (an array of JSON strings).
std::vector<std::string> texts(const Json& value);

// An enumeration written as its raw text; any other text is unreadable.
template <class Enumeration, class FromRaw>
Enumeration enumeration(const Json& value, FromRaw fromRaw)
{
    const auto read = fromRaw(text(value));
    if (!read) throw StoredFormError("unknown raw value");
    return *read;
}

// A list of records, each read with `read`. The JSON type is a template parameter so that the
// loop is compiled where the full header is included (Json is only declared here).
template <class Record, class Read, class AnyJson>
std::vector<Record> records(const AnyJson& value, Read read)
{
    const AnyJson& elements = array(value);
    std::vector<Record> result;
    result.reserve(elements.size());
    for (const AnyJson& element : elements) result.push_back(read(element));
    return result;
}

// A function object that decodes a record with its from_json; usable where only the forward
// declaration of Json is known, instantiated where the full header is.
template <class Record>
struct Decoded {
    template <class AnyJson>
    Record operator()(const AnyJson& json) const
    {
        return json.template get<Record>();
    }
};
template <class Record>
inline constexpr Decoded<Record> decoded{};

// A date as a JSON number of seconds since 2001-01-01 00:00:00 UTC.
Json dateJson(Date date);

// Puts `value` under `key` only when it is present.
void putOptional(Json& object, std::string_view key, const std::optional<std::string>& value);
void putOptional(Json& object, std::string_view key, const std::optional<bool>& value);
void putOptional(Json& object, std::string_view key, const std::optional<Decimal>& value);

}  // namespace tarnel::stored
