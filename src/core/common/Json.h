#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class Decimal;

using Json = nlohmann::json;
// A JSON value whose objects keep their keys in the order they were put in: for the stored forms
// that write their keys in a given order. Readers of those forms still take `Json`.
using OrderedJson = nlohmann::ordered_json;

// Parses JSON text. A number that a double cannot carry exactly (a decimal of more than 15
// significant digits, an integer beyond 64 bits) keeps its own digits as an exact-number node,
// which `isJsonNumber`, `jsonNumberText`, the JSONValue readers and `writeJson` understand.
// Gives nothing for text that is not one whole JSON value, and for one nested more than 512 deep.
std::optional<Json> parseJson(std::string_view text);
// The same, giving nothing where an object names a key twice: read as the last, the others would be
// lost without a word. For what this program wrote itself, which never repeats one.
std::optional<Json> parseJsonOnce(std::string_view text);
// The same, keeping every object's keys in the order of the text.
std::optional<OrderedJson> parseOrderedJson(std::string_view text);

// Compact JSON text, the one writer of every body and file: exact-number nodes are written as
// their digits, floating numbers in their shortest form that reads back the same, and ill-formed
// UTF-8 as U+FFFD, so whatever it writes `parseJson` reads back unchanged. A number that does not
// fit JSON (`fitsJson`) throws std::out_of_range instead of giving text its reader would refuse.
std::string writeJson(const Json& value);
std::string writeJson(const OrderedJson& value);

// True when the JSON number of `value` reads back: it is finite and within a double's range, beyond
// which the reader refuses the whole text. Readers of outside numbers refuse any other value, so
// that no store is handed a number it could not read again.
bool fitsJson(const Decimal& value);

// True for values `writeJson` writes faithfully: exact numbers that fit a double's range but no
// other binary values, no NaN or infinity, no text that is not UTF-8 (which writing would replace).
bool isWritableJson(const Json& value);

// A JSON number with exactly the value of `value` (NaN gives null).
Json jsonNumber(const Decimal& value);

// True for integers, floating numbers and exact-number nodes; never for Booleans.
bool isJsonNumber(const Json& value);

// The shortest decimal text of a number node ("12", "12.5", "0.1"); nothing for other nodes.
std::optional<std::string> jsonNumberText(const Json& value);
// The nearest double of a number node (exact-number nodes included); nothing for other nodes and
// for a number beyond a double's range.
std::optional<double> jsonDouble(const Json& value);

// Keyed stored forms: a Decimal is a JSON number with its exact digits; reading accepts a number only.
void to_json(Json& json, const Decimal& value);
void from_json(const Json& json, Decimal& value);

}  // namespace tarnel
