#include "core/shopify/ShopifyOrderJSON.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel::ShopifyOrderJSON {

namespace {

// The fixed patterns, compiled once and shared by every thread.
const text::Regex& idPattern()
{
    static const text::Regex kept = *text::Regex::compile("[0-9]{1,30}");
    return kept;
}
const text::Regex& amountPattern()
{
    static const text::Regex kept = *text::Regex::compile("[0-9]{1,12}(\\.[0-9]{1,4})?");
    return kept;
}
const text::Regex& statusPattern()
{
    static const text::Regex kept = *text::Regex::compile("[A-Za-z_]{1,40}");
    return kept;
}

constexpr std::size_t longestNote = 1000;

}  // namespace

std::optional<std::string> id(const Json* value)
{
    auto read = JSONValue::string(value);
    if (!read || !idPattern().matchesWholly(*read)) return std::nullopt;
    return read;
}

std::optional<Decimal> amount(const Json* value)
{
    if (value == nullptr || !value->is_string()) return std::nullopt;
    const auto& read = value->get_ref<const std::string&>();
    if (!amountPattern().matchesWholly(read)) return std::nullopt;
    return Decimal::parse(read);
}

std::optional<std::string> status(const Json* value)
{
    if (value == nullptr || !value->is_string()) return std::nullopt;
    const auto& read = value->get_ref<const std::string&>();
    if (!statusPattern().matchesWholly(read) || read.find_first_not_of('_') == std::string::npos) return std::nullopt;
    return text::uppercased(read);
}

std::optional<Date> date(const Json* value)
{
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return Date::fromInternetDateTime(value->get_ref<const std::string&>());
}

std::optional<bool> flag(const Json* value)
{
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<std::string> note(const Json* value)
{
    const auto read = JSONValue::trimmedText(value);
    if (!read || read->empty()) return std::nullopt;
    return text::firstGraphemes(*read, longestNote);
}

Link link(const Json* value, std::string_view label)
{
    if (value == nullptr || value->is_null()) return NoLink{};
    if (!value->is_object()) return InvalidLink{};
    auto linked = id(JSONValue::member(*value, "id"));
    if (!linked) return InvalidLink{};
    return ShopifyBooksLink{std::move(*linked), JSONValue::trimmedText(*value, label).value_or("")};
}

}  // namespace tarnel::ShopifyOrderJSON
