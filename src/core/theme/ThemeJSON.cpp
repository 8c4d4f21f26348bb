/*
 * Builds theme JSON trees from text or from the project's Json values, compares them and writes
 * them back out. Parsing goes through parseJson and then fromJson, which copies the nodes
 * recursively into this type's variant and gives up on the whole tree at the first value it can't
 * hold. Objects are maps ordered by UTF16KeyLess, so the writers get the canonical key order just
 * by iterating. Both writers recurse over the tree and leave quoting and number formatting to
 * ThemeJSONWriter, so the two ways of producing canonical text agree.
 */
#include "core/theme/ThemeJSON.h"

#include "core/common/Text.h"
#include "core/theme/ThemeJSONWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tarnel {

namespace {

// The code point starting at `i` in well-formed UTF-8, and how many bytes it takes.
char32_t codePointAt(std::string_view text, std::size_t i, std::size_t& length)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // A lead byte with nothing after it is returned as it stands, so the reads below stay inside
    // the text. In each branch length is at least 1 and at most what is left, which keeps the
    // caller's loop moving and within bounds.
    if (lead < 0x80 || i + 1 >= text.size()) {
        length = 1;
        return lead;
    }
    if (lead < 0xE0) {
        length = 2;
        return (char32_t(lead & 0x1F) << 6) | (byte(i + 1) & 0x3F);
    }
    // A four-byte lead with fewer than four bytes left also lands here; with only two left, the
    // lead byte alone is returned.
    if (lead < 0xF0 || i + 3 >= text.size()) {
        length = std::min<std::size_t>(3, text.size() - i);
        if (length < 3) return lead;
        return (char32_t(lead & 0x0F) << 12) | (char32_t(byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
    }
    length = 4;
    return (char32_t(lead & 0x07) << 18) | (char32_t(byte(i + 1) & 0x3F) << 12) | (char32_t(byte(i + 2) & 0x3F) << 6) |
           (byte(i + 3) & 0x3F);
}

// The first UTF-16 code unit a code point is written with: what orders it against another.
std::uint32_t leadingUnit(char32_t c) { return c >= 0x10000 ? 0xD800 + ((c - 0x10000) >> 10) : c; }

void appendCanonical(std::string& out, const ThemeJSON& value)
{
    if (const auto* object = value.object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : *object) {
            if (!first) out += ',';
            first = false;
            ThemeJSONWriter::appendQuoted(out, key);
            out += ':';
            appendCanonical(out, member);
        }
        out += '}';
    } else if (const auto* array = value.array()) {
        out += '[';
        bool first = true;
        for (const auto& element : *array) {
            if (!first) out += ',';
            first = false;
            appendCanonical(out, element);
        }
        out += ']';
    } else if (const auto* text = value.string()) {
        ThemeJSONWriter::appendQuoted(out, *text);
    } else if (const auto number = value.number()) {
        ThemeJSONWriter::appendNumber(out, *number);
    } else if (const auto flag = value.boolean()) {
        // flag is an optional: the branch asks whether a bool is held and *flag gives its value,
        // so a stored false is written as false and not as null.
        out += *flag ? "true" : "false";
    } else {
        out += "null";
    }
}

void appendPretty(std::string& out, const ThemeJSON& value, const std::string& indent)
{
    // indent is what already stands before the line this value began on; the caller has written
    // that line's start, so only the members and the closing bracket are indented here. With an
    // empty indent, {"a":[1]} puts "a" after two spaces, 1 after four, and the inner bracket after
    // two.
    const std::string inner = indent + "  ";
    if (const auto* object = value.object(); object && !object->empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, member] : *object) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            ThemeJSONWriter::appendQuoted(out, key);
            out += ": ";
            appendPretty(out, member, inner);
        }
        out += '\n';
        out += indent;
        out += '}';
    } else if (const auto* array = value.array(); array && !array->empty()) {
        out += "[\n";
        bool first = true;
        for (const auto& element : *array) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            appendPretty(out, element, inner);
        }
        out += '\n';
        out += indent;
        out += ']';
    } else {
        // Scalars come here, and so do empty containers, which stay on one line as {} or [].
        appendCanonical(out, value);
    }
}

}  // namespace

bool UTF16KeyLess::operator()(std::string_view a, std::string_view b) const
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // Shortcut for equal ASCII characters. Both sides advance by one whole character, so i and
        // j still stand at the start of one when the decoding below is needed.
        if (a[i] == b[j] && static_cast<unsigned char>(a[i]) < 0x80) {
            ++i;
            ++j;
            continue;
        }
        std::size_t lengthA = 1;
        std::size_t lengthB = 1;
        const char32_t ca = codePointAt(a, i, lengthA);
        const char32_t cb = codePointAt(b, j, lengthB);
        if (ca != cb) {
            const auto unitA = leadingUnit(ca);
            const auto unitB = leadingUnit(cb);
            // U+1F600 starts with the unit D83D and so sorts before U+FF5E, although its code
            // point and its UTF-8 bytes are greater. Plain byte order would put these two the
            // other way round.
            if (unitA != unitB) return unitA < unitB;
            return ca < cb;  // same high surrogate: the low ones follow code point order
        }
        i += lengthA;
        j += lengthB;
    }
    // Only ill-formed UTF-8 can read as the same scalars; its bytes keep the order strict.
    if (i == a.size() && j == b.size()) return a < b;
    // One key is a prefix of the other, and the shorter comes first.
    return i == a.size();
}

ThemeJSON ThemeJSON::fromBool(bool value)
{
    ThemeJSON json;
    json.value_ = value;
    return json;
}

ThemeJSON ThemeJSON::fromNumber(double value)
{
    ThemeJSON json;
    json.value_ = value;
    return json;
}

ThemeJSON ThemeJSON::fromString(std::string value)
{
    ThemeJSON json;
    json.value_ = std::move(value);
    return json;
}

ThemeJSON ThemeJSON::fromArray(Array value)
{
    ThemeJSON json;
    json.value_ = std::move(value);
    return json;
}

ThemeJSON ThemeJSON::fromObject(Object value)
{
    ThemeJSON json;
    json.value_ = std::move(value);
    return json;
}

std::optional<ThemeJSON> ThemeJSON::parse(std::string_view text)
{
    const auto parsed = parseJson(text);
    if (!parsed) return std::nullopt;
    return fromJson(*parsed);
}

std::optional<ThemeJSON> ThemeJSON::parse(std::span<const std::uint8_t> bytes)
{
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<ThemeJSON> ThemeJSON::fromJson(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return ThemeJSON();
    case Json::value_t::boolean:
        return fromBool(value.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
        // An integer node beyond 2^53 takes the nearest double: 9007199254740993 becomes
        // 9007199254740992.
        const double number = value.get<double>();
        if (value.is_number_float() && !std::isfinite(number)) return std::nullopt;
        return fromNumber(number);
    }
    case Json::value_t::string:
        return fromString(value.get<std::string>());
    case Json::value_t::array: {
        Array elements;
        elements.reserve(value.size());
        for (const auto& element : value) {
            auto converted = fromJson(element);
            // One element that can't be converted fails the whole array, and through the recursion
            // the whole document.
            if (!converted) return std::nullopt;
            elements.push_back(std::move(*converted));
        }
        return fromArray(std::move(elements));
    }
    case Json::value_t::object: {
        Object members;
        for (const auto& [key, member] : value.items()) {
            auto converted = fromJson(member);
            if (!converted) return std::nullopt;
            members.insert_or_assign(key, std::move(*converted));
        }
        return fromObject(std::move(members));
    }
    case Json::value_t::binary: {
        // A number the reader kept as its own digits because a double would change it; one
        // beyond a double's range reads as infinite, which the canonical text writes as null.
        if (const auto digits = jsonNumberText(value)) return fromNumber(std::strtod(digits->c_str(), nullptr));
        // Binary data that isn't a kept number has no counterpart in this type.
        return std::nullopt;
    }
    case Json::value_t::discarded:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> ThemeJSON::number() const
{
    if (const auto* value = std::get_if<double>(&value_)) return *value;
    return std::nullopt;
}

std::optional<bool> ThemeJSON::boolean() const
{
    if (const auto* value = std::get_if<bool>(&value_)) return *value;
    return std::nullopt;
}

const ThemeJSON* ThemeJSON::member(std::string_view key) const
{
    const auto* members = object();
    if (!members) return nullptr;
    const auto found = members->find(key);
    // Null means either that this is no object or that the key is absent. The pointer leads into
    // this value's own map, so it must not outlive the value or the removal of that member.
    return found == members->end() ? nullptr : &found->second;
}

std::string ThemeJSON::canonical() const
{
    std::string out;
    appendCanonical(out, *this);
    return out;
}

std::string ThemeJSON::pretty(std::string_view indent) const
{
    std::string out;
    appendPretty(out, *this, std::string(indent));
    return out;
}

bool operator==(const ThemeJSON& a, const ThemeJSON& b)
{
    // Values of different kinds are unequal, so the dereferences of b below can rely on b holding
    // the same kind as a.
    if (a.value_.index() != b.value_.index()) return false;
    if (const auto* text = a.string()) return text::canonicallyEquivalent(*text, *b.string());
    if (const auto* members = a.object()) {
        const auto* others = b.object();
        if (members->size() != others->size()) return false;
        for (const auto& [key, member] : *members) {
            // Keys are looked up by UTF16KeyLess and must match exactly, while text values match
            // by canonical equivalence: é as one code point or as e with a combining accent is
            // equal as a value but not as a key. With the sizes equal, finding each member of a in
            // b proves the key sets the same.
            const auto other = others->find(key);
            if (other == others->end() || !(member == other->second)) return false;
        }
        return true;
    }
    // Arrays compare element by element through this same operator, so texts inside them also
    // match by canonical equivalence.
    return a.value_ == b.value_;
}

}  // namespace tarnel
