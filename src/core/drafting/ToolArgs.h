#pragma once

#include "core/common/Json.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tarnel {

// One named value of a proposal's customer details or charges.
class ToolValue {
public:
    static ToolValue text(std::string value) { return ToolValue(std::move(value)); }
    static ToolValue number(double value) { return ToolValue(value); }
    static ToolValue boolean(bool value) { return ToolValue(value); }

    // The payload of a text value / a number value only.
    std::optional<std::string> string() const;
    std::optional<double> number() const;
    std::optional<bool> boolean() const;
    // Non-empty text, a number neither zero nor NaN, or true.
    bool isTruthy() const;
    // The text itself, a number as script engines write it, or "true" / "false".
    std::string text() const;
    Json json() const;

    // Numbers compare as doubles: NaN equals nothing, 0 equals -0.
    friend bool operator==(const ToolValue& a, const ToolValue& b);

private:
    explicit ToolValue(std::string value) : payload_(std::move(value)) {}
    explicit ToolValue(double value) : payload_(value) {}
    explicit ToolValue(bool value) : payload_(value) {}

    std::variant<std::string, double, bool> payload_;
};

// Named values in the order each name was first set. Equality ignores that order.
class ToolArgs {
public:
    ToolArgs() = default;
    // A name given twice keeps the place of its first pair and the value of its last.
    explicit ToolArgs(const std::vector<std::pair<std::string, ToolValue>>& pairs);

    std::optional<ToolValue> operator[](std::string_view name) const;
    // A new name goes to the end; a present name keeps its place.
    void set(const std::string& name, ToolValue value);
    // Removes the name; the others keep their order.
    void remove(std::string_view name);
    // `set` with a value, `remove` without.
    void set(const std::string& name, std::optional<ToolValue> value);

    bool has(std::string_view name) const;
    bool isEmpty() const { return keys_.empty(); }
    std::size_t count() const { return keys_.size(); }
    const std::vector<std::string>& keys() const { return keys_; }
    std::vector<std::pair<std::string, ToolValue>> entries() const;
    Json json() const;

    friend bool operator==(const ToolArgs& a, const ToolArgs& b) { return a.values_ == b.values_; }

private:
    std::vector<std::string> keys_;
    std::map<std::string, ToolValue, std::less<>> values_;
};

}  // namespace tarnel
