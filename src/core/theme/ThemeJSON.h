#pragma once

#include "core/common/Json.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnel {

// Orders object keys by their UTF-16 code units, as the canonical text lists them.
struct UTF16KeyLess {
    bool operator()(std::string_view a, std::string_view b) const;
    using is_transparent = void;
};

// The JSON value of themes and appearance settings, with its exact canonical and pretty texts
// (other editions read and write the same characters).
class ThemeJSON {
public:
    using Array = std::vector<ThemeJSON>;
    using Object = std::map<std::string, ThemeJSON, UTF16KeyLess>;

    ThemeJSON() = default;  // null
    static ThemeJSON fromBool(bool value);
    static ThemeJSON fromNumber(double value);
    static ThemeJSON fromString(std::string value);
    static ThemeJSON fromArray(Array value);
    static ThemeJSON fromObject(Object value);

    // One JSON value of any kind from its text or UTF-8 bytes; nothing when it is not JSON.
    static std::optional<ThemeJSON> parse(std::string_view text);
    static std::optional<ThemeJSON> parse(std::span<const std::uint8_t> bytes);
    // From a value read by the project's JSON reader or built in code (an exact-number node
    // becomes its double); nothing when it holds a number that is not finite or a binary value.
    static std::optional<ThemeJSON> fromJson(const Json& value);

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    const Object* object() const { return std::get_if<Object>(&value_); }
    const Array* array() const { return std::get_if<Array>(&value_); }
    const std::string* string() const { return std::get_if<std::string>(&value_); }
    std::optional<double> number() const;
    std::optional<bool> boolean() const;
    // The member under `key` when this is an object that has one.
    const ThemeJSON* member(std::string_view key) const;

    std::string canonical() const;
    std::string pretty(std::string_view indent = {}) const;

    // Numbers by value, texts when canonically equivalent, objects by key set and values.
    friend bool operator==(const ThemeJSON& a, const ThemeJSON& b);

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

}  // namespace tarnel
