#include "core/common/Json.h"

#include "core/common/Decimal.h"
#include "core/common/JsonReader.h"

#include <nlohmann/json.hpp>

#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tarnel {

namespace {

// Copying, comparing and writing a document recurse once per level: a damaged file or a hostile
// answer nested deeper than any real one is refused instead of running the stack out.
constexpr std::size_t maximumJsonNesting = 512;

// Binary subtype that marks an exact-number node: its bytes are the number's own JSON digits.
constexpr std::uint8_t exactNumberSubtype = 0xDE;

std::string shortestText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The shortest text that reads back as the same double, and still reads as a floating number:
// "100.0" rather than "100", which a reader would take for an integer.
std::string floatingText(double value)
{
    if (!std::isfinite(value)) return "null";
    std::string text = shortestText(value);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

Json exactNumberNode(const std::string& digits)
{
    return Json::binary(std::vector<std::uint8_t>(digits.begin(), digits.end()), exactNumberSubtype);
}

bool isExactNumberNode(const Json& value)
{
    return value.is_binary() && value.get_binary().has_subtype() && value.get_binary().subtype() == exactNumberSubtype;
}

// Whether a double is sure to carry a number written without exponent: 15 significant digits or
// fewer come back from the nearest double's shortest text. Below 1e15 (where that text prints a
// large integral double with all its exact digits) and above 1e-40 the double is normal. Saves
// parsing the number twice as a decimal for the common prices and quantities.
bool fitsDoubleSurely(std::string_view text)
{
    if (text.size() > 40) return false;
    std::size_t integerDigits = 0;
    std::size_t significant = 0;
    std::size_t trailingZeros = 0;
    bool fraction = false;
    for (const char character : text) {
        if (character == '-') continue;
        if (character == '.') {
            fraction = true;
            continue;
        }
        if (character < '0' || character > '9') return false;  // an exponent
        if (!fraction) ++integerDigits;
        if (significant == 0 && character == '0') continue;
        ++significant;
        trailingZeros = character == '0' ? trailingZeros + 1 : 0;
    }
    return integerDigits <= 15 && significant - trailingZeros <= 15;
}

// Builds the document through the library's public SAX interface, keeping the digits of every
// number that a double would change.
template <class Document>
class ExactDocumentBuilder final : public Document::json_sax_t {
public:
    using Integer = typename Document::number_integer_t;
    using Unsigned = typename Document::number_unsigned_t;
    using Float = typename Document::number_float_t;
    using String = typename Document::string_t;
    using Binary = typename Document::binary_t;

    explicit ExactDocumentBuilder(Document& root, bool uniqueKeys = false) : root_(root), uniqueKeys_(uniqueKeys) {}

    bool null() override { return place(Document(nullptr)); }
    bool boolean(bool value) override { return place(Document(value)); }
    bool number_integer(Integer value) override { return place(Document(value)); }
    bool number_unsigned(Unsigned value) override { return place(Document(value)); }
    bool number_float(Float value, const String& text) override
    {
        if (fitsDoubleSurely(text)) return place(Document(value));
        const auto written = Decimal::parse(text);
        const auto carried = Decimal::parse(shortestText(value));
        if (written && carried && *written == *carried) return place(Document(value));
        return place(Document::binary(std::vector<std::uint8_t>(text.begin(), text.end()), exactNumberSubtype));
    }
    bool string(String& value) override { return place(Document(std::move(value))); }
    // JSON text has no binary values.
    bool binary(Binary& /*value*/) override { return false; }
    bool start_object(std::size_t /*elements*/) override { return open(Document::object()); }
    bool key(String& name) override
    {
        if (uniqueKeys_ && open_.back()->contains(name)) return false;
        member_ = &(*open_.back())[std::move(name)];
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t /*elements*/) override { return open(Document::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const typename Document::exception& /*error*/) override
    {
        return false;
    }

private:
    // Puts a value where the text has it: the root, the next element of an array, or the member
    // of the key just read. Containers above stay unchanged until their child is closed, so the
    // pointers kept to them stay valid.
    bool place(Document&& value)
    {
        if (open_.empty()) {
            placed_ = &root_;
        } else if (open_.back()->is_array()) {
            open_.back()->push_back(Document());
            placed_ = &open_.back()->back();
        } else {
            placed_ = member_;
        }
        *placed_ = std::move(value);
        return true;
    }
    bool open(Document&& container)
    {
        if (open_.size() >= maximumJsonNesting) return false;
        place(std::move(container));
        open_.push_back(placed_);
        return true;
    }
    bool close()
    {
        open_.pop_back();
        return true;
    }

    Document& root_;
    bool uniqueKeys_;
    std::vector<Document*> open_;
    Document* member_ = nullptr;
    Document* placed_ = nullptr;
};

// The number token `nlohmann`'s lexer would hand the builder, handed over the same way: integers
// that fit 64 bits as integers (unsigned when not negative), every other number as its double and
// its own text.
template <class Builder>
void placeNumber(Builder& builder, std::string_view token)
{
    const char* const end = token.data() + token.size();
    if (token.find_first_of(".eE") == std::string_view::npos) {
        if (token.front() == '-') {
            std::int64_t integer = 0;
            const auto read = std::from_chars(token.data(), end, integer);
            if (read.ec == std::errc() && read.ptr == end) {
                builder.number_integer(integer);
                return;
            }
        } else {
            std::uint64_t whole = 0;
            const auto read = std::from_chars(token.data(), end, whole);
            if (read.ec == std::errc() && read.ptr == end) {
                builder.number_unsigned(whole);
                return;
            }
        }
    }
    double value = 0;
    const auto read = std::from_chars(token.data(), end, value);
    // Beyond a double's range either way: the full parser decides.
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) throw JsonReaderGiveUp{};
    std::string text(token);
    builder.number_float(value, text);
}

template <class Builder>
void placeValue(Builder& builder, JsonReader::od::value value)
{
    namespace od = JsonReader::od;
    switch (value.type()) {
    case od::json_type::object: {
        od::object object = value.get_object();
        if (!builder.start_object(0)) throw JsonReaderGiveUp{};
        for (auto field : object) {
            std::string name(JsonReader::key(field));
            if (!builder.key(name)) throw JsonReaderGiveUp{};
            placeValue(builder, field.value());
        }
        builder.end_object();
        break;
    }
    case od::json_type::array: {
        od::array array = value.get_array();
        if (!builder.start_array(0)) throw JsonReaderGiveUp{};
        for (auto element : array) placeValue(builder, element.value());
        builder.end_array();
        break;
    }
    case od::json_type::string: {
        std::string text(JsonReader::text(value));
        builder.string(text);
        break;
    }
    case od::json_type::number:
        placeNumber(builder, JsonReader::numberToken(value));
        break;
    case od::json_type::boolean:
        builder.boolean(JsonReader::boolean(value));
        break;
    case od::json_type::null:
        if (!JsonReader::isNull(value)) throw JsonReaderGiveUp{};
        builder.null();
        break;
    }
}

// The document of an object or array text read over simdjson's On-Demand API into the same
// builder, which is several times faster than the library's own lexer on the answers and files
// we read; nothing for any text it leaves to the full parser (a scalar, a byte order mark, a
// number beyond a double, any text it refuses), which then decides.
template <class Document>
std::optional<Document> fastDocument(std::string_view text, bool uniqueKeys)
{
    namespace od = JsonReader::od;
    const std::size_t start = text.find_first_not_of(" \t\n\r");
    if (start == std::string_view::npos || (text[start] != '{' && text[start] != '[')) return std::nullopt;
    try {
        const simdjson::padded_string padded(text);
        od::parser parser;
        od::document document = parser.iterate(padded);
        Document root;
        ExactDocumentBuilder<Document> builder(root, uniqueKeys);
        placeValue(builder, document.get_value());
        if (document.current_location().error() == simdjson::SUCCESS) return std::nullopt;  // more text
        return root;
    } catch (const JsonReaderGiveUp&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class Document>
std::optional<Document> parseDocument(std::string_view text, bool uniqueKeys = false)
{
    // The parser takes a NUL byte for the end of the input and would accept whatever follows it;
    // JSON text never holds one.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    if (auto fast = fastDocument<Document>(text, uniqueKeys)) return fast;
    Document root;
    ExactDocumentBuilder<Document> builder(root, uniqueKeys);
    if (!Document::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
    return root;
}

void appendHex4(std::string& out, unsigned value)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\u00";
    out += digits[(value >> 4U) & 0xFU];
    out += digits[value & 0xFU];
}

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped; an ill-formed
// byte sequence becomes U+FFFD, so the text written is always text a reader accepts.
void appendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0;
    while (at < length) {
        const std::int32_t start = at;
        UChar32 scalar = 0;
        U8_NEXT(text.data(), at, length, scalar);
        if (scalar < 0) {
            out += "\xEF\xBF\xBD";
        } else if (scalar == '"') {
            out += "\\\"";
        } else if (scalar == '\\') {
            out += "\\\\";
        } else if (scalar == '\n') {
            out += "\\n";
        } else if (scalar == '\r') {
            out += "\\r";
        } else if (scalar == '\t') {
            out += "\\t";
        } else if (scalar == '\b') {
            out += "\\b";
        } else if (scalar == '\f') {
            out += "\\f";
        } else if (scalar < 0x20) {
            appendHex4(out, static_cast<unsigned>(scalar));
        } else {
            out.append(text.data() + start, static_cast<std::size_t>(at - start));
        }
    }
    out += '"';
}

// Text that `appendQuoted` writes unchanged.
bool isWellFormedUTF8(std::string_view text)
{
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0;
    while (at < length) {
        UChar32 scalar = 0;
        U8_NEXT(text.data(), at, length, scalar);
        if (scalar < 0) return false;
    }
    return true;
}

template <class Document>
void write(const Document& value, std::string& out)
{
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto member = value.begin(); member != value.end(); ++member) {
            if (!first) out += ',';
            first = false;
            appendQuoted(out, member.key());
            out += ':';
            write(member.value(), out);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            write(element, out);
        }
        out += ']';
    } else if (value.is_string()) {
        appendQuoted(out, value.template get_ref<const std::string&>());
    } else if (value.is_boolean()) {
        out += value.template get<bool>() ? "true" : "false";
    } else if (value.is_number_unsigned()) {
        out += std::to_string(value.template get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        out += std::to_string(value.template get<std::int64_t>());
    } else if (value.is_number_float()) {
        out += floatingText(value.template get<double>());
    } else if (value.is_binary()) {
        const auto& bytes = value.get_binary();
        if (!bytes.has_subtype() || bytes.subtype() != exactNumberSubtype) {
            throw std::invalid_argument("binary JSON values have no text form");
        }
        const std::string digits(bytes.begin(), bytes.end());
        // Only numbers made in code can be out of range: text that held one was refused when read.
        if (const auto number = Decimal::parse(digits); !number || !fitsJson(*number)) {
            throw std::out_of_range("A number too large to be stored could not be written.");
        }
        out += digits;
    } else {
        out += "null";
    }
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) { return parseDocument<Json>(text); }

std::optional<Json> parseJsonOnce(std::string_view text) { return parseDocument<Json>(text, true); }

std::optional<OrderedJson> parseOrderedJson(std::string_view text) { return parseDocument<OrderedJson>(text); }

bool isWritableJson(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::binary: {
        // Only an exact number made in code can be too large: text that held one was refused when read.
        if (!isJsonNumber(value)) return false;
        const auto number = Decimal::parse(std::string(value.get_binary().begin(), value.get_binary().end()));
        return number && fitsJson(*number);
    }
    case Json::value_t::number_float:
        return std::isfinite(value.get<double>());
    case Json::value_t::string:
        return isWellFormedUTF8(value.get_ref<const std::string&>());
    case Json::value_t::object:
        for (auto member = value.begin(); member != value.end(); ++member) {
            if (!isWellFormedUTF8(member.key()) || !isWritableJson(member.value())) return false;
        }
        return true;
    case Json::value_t::array:
        for (const auto& element : value) {
            if (!isWritableJson(element)) return false;
        }
        return true;
    default:
        return true;
    }
}

std::string writeJson(const Json& value)
{
    std::string out;
    write(value, out);
    return out;
}

std::string writeJson(const OrderedJson& value)
{
    std::string out;
    write(value, out);
    return out;
}

bool fitsJson(const Decimal& value) { return !value.isNaN() && std::isfinite(value.toDouble()); }

Json jsonNumber(const Decimal& value)
{
    if (value.isNaN()) return nullptr;
    const std::string digits = value.toString();
    if (value.roundedHalfEven(0) == value) {
        if (const auto integer = value.truncatedInt64(); integer && Decimal(*integer) == value) return *integer;
    }
    double carried = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), carried);
    if (const auto back = Decimal::parse(shortestText(carried)); back && *back == value) return carried;
    return exactNumberNode(digits);
}

bool isJsonNumber(const Json& value) { return value.is_number() || isExactNumberNode(value); }

std::optional<std::string> jsonNumberText(const Json& value)
{
    if (value.is_number_integer()) {
        return value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                          : std::to_string(value.get<std::int64_t>());
    }
    std::string text;
    if (value.is_number_float()) {
        text = shortestText(value.get<double>());
    } else if (isExactNumberNode(value)) {
        text.assign(value.get_binary().begin(), value.get_binary().end());
    } else {
        return std::nullopt;
    }
    const auto parsed = Decimal::parse(text);
    if (!parsed) return std::nullopt;  // inf or nan never come from JSON text
    return parsed->toString();
}

void to_json(Json& json, const Decimal& value) { json = jsonNumber(value); }

void from_json(const Json& json, Decimal& value)
{
    const auto text = jsonNumberText(json);
    const auto parsed = text ? Decimal::parse(*text) : std::nullopt;
    if (!parsed)
        throw Json::type_error::create(302, "type must be number, but is " + std::string(json.type_name()), &json);
    value = *parsed;
}

std::optional<double> jsonDouble(const Json& value)
{
    if (value.is_number()) {
        return value.get<double>();
    }
    auto digits = jsonNumberText(value);
    if (!digits) {
        return std::nullopt;
    }
    double number = 0;
    auto result = std::from_chars(digits->data(), digits->data() + digits->size(), number);
    if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace tarnel
