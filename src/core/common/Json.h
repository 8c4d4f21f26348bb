#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class Decimal;

using Json = nlohmann::json;

// Parses JSON text. A number that a double cannot carry exactly (a decimal of more than 15
// significant digits, an integer beyond 64 bits) keeps its own digits as an exact-number node,
// which `isJsonNumber`, `jsonNumberText`, the JSONValue readers and `writeJson` understand.
// Gives nothing for text that is not one whole JSON value, and for one nested more than 512 deep.
std::optional<Json> parseJson(std::string_view text);

// Compact JSON text; exact-number nodes are written as their digits.
std::string writeJson(const Json& value);

// True for values `writeJson` writes faithfully: no binary values, no NaN or infinity.
bool isWritableJson(const Json& value);

// A JSON number with exactly the value of `value` (NaN gives null).
Json jsonNumber(const Decimal& value);

// True for integers, floating numbers and exact-number nodes; never for Booleans.
bool isJsonNumber(const Json& value);

// The shortest decimal text of a number node ("12", "12.5", "0.1"); nothing for other nodes.
std::optional<std::string> jsonNumberText(const Json& value);

// Keyed stored forms: a Decimal is a JSON number with its exact digits; reading accepts a number only.
void to_json(Json& json, const Decimal& value);
void from_json(const Json& json, Decimal& value);

}  // namespace tarnel
