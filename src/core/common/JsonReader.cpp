/*
 * Reads values from simdjson's On-Demand cursor into scalars, texts, numbers and member tables,
 * and throws JsonReaderGiveUp when the full reader has to decide. The cursor moves forward and
 * does not fully validate what it jumps over, so values nobody wants still go through `skip`.
 * `readMembers` looks up each key and hands its value to `skip`, `scalar` or `readNested`, which
 * recurse with a growing depth that `enter` limits. Texts and number tokens are views, not copies,
 * and last only as long as the parser's buffers.
 */
#include "core/common/JsonReader.h"

#include "core/common/Json.h"
#include "core/common/JsonNumber.h"

#include <cstring>
#include <limits>

namespace tarnel::JsonReader {

namespace {

std::string_view trimmedToken(std::string_view token)
{
    // A raw token can carry the blanks that follow it, as in `12 ` before a closing brace; the
    // exact checks on numbers and null would refuse those.
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r')) {
        token.remove_suffix(1);
    }
    return token;
}

// simdjson refuses lone surrogates itself; this also refuses any text that unescaping made ill-formed.
void checkUnescaped(std::string_view text)
{
    // Surrogates encode as 0xED and then a byte from 0xA0: ED A0 80 (U+D800) is refused, ED 9F BF
    // (U+D7FF) passes. Texts without 0xED skip the loop.
    if (std::memchr(text.data(), '\xED', text.size()) == nullptr) return;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (static_cast<unsigned char>(text[at]) == 0xED && static_cast<unsigned char>(text[at + 1]) >= 0xA0) {
            throw JsonReaderGiveUp{};
        }
    }
}

}  // namespace

JsonScalar scalar(od::value value, int depth)
{
    JsonScalar read;
    switch (value.type()) {
    case od::json_type::null:
        if (!isNull(value)) throw JsonReaderGiveUp{};
        read.kind = JsonScalar::Kind::null;
        break;
    case od::json_type::boolean:
        read.kind = JsonScalar::Kind::boolean;
        read.truth = value.get_bool();
        break;
    case od::json_type::number:
        read.kind = JsonScalar::Kind::number;
        read.text = numberToken(value);
        break;
    case od::json_type::string:
        read.kind = JsonScalar::Kind::string;
        read.text = text(value);
        break;
    case od::json_type::object:
        read.kind = JsonScalar::Kind::object;
        skip(value, depth);
        break;
    case od::json_type::array:
        read.kind = JsonScalar::Kind::array;
        // Holds until an element disproves it, so an empty list counts as objects only.
        read.objectsOnly = true;
        enter(depth);
        for (auto element : value.get_array()) {
            od::value item = element.value();
            read.empty = false;
            if (item.type() != od::json_type::object) read.objectsOnly = false;
            skip(item, depth + 1);
        }
        break;
    }
    return read;
}

namespace {

// A nested key's object, or each object of its list, into members of its own table.
void readNested(JsonMembers::Slot& slot, const JsonKeyTable& table, od::value value, int depth)
{
    slot.nested.clear();
    if (slot.value.kind == JsonScalar::Kind::object) {
        slot.nested.emplace_back(table);
        readMembers(slot.nested.back(), value.get_object(), depth + 1);
        return;
    }
    // A list that holds anything but objects reads as no list at all: check it, keep nothing.
    bool objectsOnly = true;
    enter(depth);
    for (auto element : value.get_array()) {
        od::value item = element.value();
        if (objectsOnly && item.type() == od::json_type::object) {
            slot.nested.emplace_back(table);
            // Two levels down, the list and the object itself, since `readMembers` counts its own
            // object in the depth.
            readMembers(slot.nested.back(), item.get_object(), depth + 2);
            slot.value.empty = false;
        } else {
            // From the first element that is no object, later ones are only checked; those already
            // read are dropped below.
            objectsOnly = false;
            slot.value.empty = false;
            skip(item, depth + 1);
        }
    }
    slot.value.objectsOnly = objectsOnly;
    if (!objectsOnly) slot.nested.clear();
}

}  // namespace

void Parser::skipByteOrderMark(const char*& data, std::size_t& size, std::size_t& capacity)
{
    // The full parser passes over a byte order mark at the start, and refuses a broken one.
    if (size == 0 || data[0] != '\xEF') return;
    if (size < 3 || data[1] != '\xBB' || data[2] != '\xBF') throw JsonReaderGiveUp{};
    // All three move together, so the padding room behind the text stays as large as it was.
    data += 3;
    size -= 3;
    capacity -= 3;
}

std::string_view key(simdjson::simdjson_result<od::field>& field)
{
    const std::string_view name = field.unescaped_key();
    checkUnescaped(name);
    return name;
}

void enter(int depth)
{
    // `depth` containers are already open: 511 lets the 512th open, 512 throws.
    if (depth >= maximumNesting) throw JsonReaderGiveUp{};
}

void skip(od::value value, int depth)
{
    switch (value.type()) {
    case od::json_type::object:
        enter(depth);
        for (auto field : value.get_object()) {
            key(field);
            skip(field.value(), depth + 1);
        }
        break;
    case od::json_type::array:
        enter(depth);
        for (auto element : value.get_array()) skip(element.value(), depth + 1);
        break;
    default:
        scalar(value, depth);
        break;
    }
}

std::string_view text(od::value value)
{
    const std::string_view read = value.get_string();
    checkUnescaped(read);
    return read;
}

std::string ownedText(od::value value) { return std::string(text(value)); }

bool boolean(od::value value) { return value.get_bool(); }

bool isNull(od::value value)
{
    if (value.type() != od::json_type::null) return false;
    // The type is judged from the first letter, so a token such as `nul` gets this far and only
    // the comparison refuses it.
    if (trimmedToken(value.raw_json_token()) != "null") throw JsonReaderGiveUp{};
    return true;
}

std::string_view numberToken(od::value value)
{
    if (value.type() != od::json_type::number) throw JsonReaderGiveUp{};
    const std::string_view token = trimmedToken(value.raw_json_token());
    if (!JsonNumber::accepts(token)) throw JsonReaderGiveUp{};
    return token;
}

Decimal decimal(od::value value)
{
    const Decimal read = JsonNumber::value(numberToken(value));
    if (!fitsJson(read)) throw JsonReaderGiveUp{};
    return read;
}

int integer(od::value value)
{
    const Decimal number = decimal(value);
    const auto whole = number.truncatedInt64();
    // Truncating 3.5 gives 3, which no longer equals the number, so fractions give up; 2147483648
    // passes that test and fails the range of int.
    if (!whole || Decimal(*whole) != number || *whole < std::numeric_limits<int>::min() ||
        *whole > std::numeric_limits<int>::max()) {
        throw JsonReaderGiveUp{};
    }
    return static_cast<int>(*whole);
}

Date date(od::value value)
{
    const auto read = JsonNumber::date(numberToken(value));
    if (!read) throw JsonReaderGiveUp{};
    return *read;
}

void readMembers(JsonMembers& members, od::object object, int depth)
{
    // `depth` already includes this object, while `enter` wants the containers around it.
    enter(depth - 1);
    members.clear();
    for (auto field : object) {
        const std::string_view name = key(field);
        od::value value = field.value();
        const int position = members.table().find(name);
        // An unknown key's value is still checked in full, but a repeat of such a key goes
        // unnoticed.
        if (position < 0) {
            skip(value, depth);
            continue;
        }
        JsonMembers::Slot& slot = members.slot(position);
        if (slot.present) throw JsonReaderGiveUp{};  // the full reader keeps the last; rare enough to leave to it
        slot.present = true;
        const JsonKeyTable* nested = members.table().nested(position);
        const auto type = value.type().value();
        // Null or a plain value under a nested key goes to `scalar` instead. `readNested` goes by
        // the kind, so it is set before the call.
        if (nested != nullptr && (type == od::json_type::object || type == od::json_type::array)) {
            slot.value = JsonScalar{};
            slot.value.kind = type == od::json_type::object ? JsonScalar::Kind::object : JsonScalar::Kind::array;
            readNested(slot, *nested, value, depth);
        } else {
            slot.value = scalar(value, depth);
        }
    }
}

}  // namespace tarnel::JsonReader
