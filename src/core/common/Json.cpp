#include "core/common/Json.h"

#include "core/common/Decimal.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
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

Json exactNumberNode(const std::string& digits)
{
    return Json::binary(std::vector<std::uint8_t>(digits.begin(), digits.end()), exactNumberSubtype);
}

bool isExactNumberNode(const Json& value)
{
    return value.is_binary() && value.get_binary().has_subtype() && value.get_binary().subtype() == exactNumberSubtype;
}

// Builds the document like nlohmann's own DOM parser, but keeps the digits of every number
// that a double would change.
class ExactNumberSax : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit ExactNumberSax(Json& document) : json_sax_dom_parser(document, false) {}

    bool start_object(std::size_t elements) { return enter() && json_sax_dom_parser::start_object(elements); }
    bool start_array(std::size_t elements) { return enter() && json_sax_dom_parser::start_array(elements); }
    bool end_object() { return leave() && json_sax_dom_parser::end_object(); }
    bool end_array() { return leave() && json_sax_dom_parser::end_array(); }

    bool number_float(double value, const std::string& text)
    {
        const auto written = Decimal::parse(text);
        const auto carried = Decimal::parse(shortestText(value));
        if (written && carried && *written == *carried) return json_sax_dom_parser::number_float(value, text);
        Json::binary_t exact(std::vector<std::uint8_t>(text.begin(), text.end()), exactNumberSubtype);
        return json_sax_dom_parser::binary(exact);
    }

private:
    bool enter() { return ++depth_ <= maximumJsonNesting; }
    bool leave()
    {
        --depth_;
        return true;
    }
    std::size_t depth_ = 0;
};

void write(const Json& value, std::string& out)
{
    if (isExactNumberNode(value)) {
        out.append(value.get_binary().begin(), value.get_binary().end());
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ',';
            first = false;
            out += Json(key).dump();
            out += ':';
            write(member, out);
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
    } else {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

std::optional<Json> parseJson(std::string_view text)
{
    Json root;
    ExactNumberSax sax(root);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
    if (!ok || sax.is_errored()) return std::nullopt;
    return root;
}

bool isWritableJson(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::binary:
        return false;
    case Json::value_t::number_float:
        return std::isfinite(value.get<double>());
    case Json::value_t::object:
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

}  // namespace tarnel
