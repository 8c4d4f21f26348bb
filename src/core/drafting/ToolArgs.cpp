/*
 * Stores named values that are each text, a number or a boolean, and gives them back as typed
 * values, text or JSON. ToolArgs holds the names in a list, for their order, and the values in a
 * map, for lookup by name. Both must hold the same names: set and remove change the two together,
 * and entries and json rely on it when they look up each listed name without checking the result.
 */
#include "core/drafting/ToolArgs.h"

#include "core/drafting/JSNumber.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace tarnel {

// Nothing is converted: a number or boolean gives no value here, while text() writes any kind out.
std::optional<std::string> ToolValue::string() const
{
    if (const auto* value = std::get_if<std::string>(&payload_)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<double> ToolValue::number() const
{
    if (const auto* value = std::get_if<double>(&payload_)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<bool> ToolValue::boolean() const
{
    if (const auto* value = std::get_if<bool>(&payload_)) {
        return *value;
    }
    return std::nullopt;
}

bool ToolValue::isTruthy() const
{
    if (const auto* value = std::get_if<std::string>(&payload_)) {
        return !value->empty();
    }
    if (const auto* value = std::get_if<double>(&payload_)) {
        // NaN differs from 0, so it needs its own test to count as false.
        return *value != 0 && !std::isnan(*value);
    }
    // Text and number are ruled out by now; std::get would throw if the payload held either.
    return std::get<bool>(payload_);
}

std::string ToolValue::text() const
{
    if (const auto* value = std::get_if<std::string>(&payload_)) {
        return *value;
    }
    if (const auto* value = std::get_if<double>(&payload_)) {
        return JSNumber::string(*value);
    }
    return std::get<bool>(payload_) ? "true" : "false";
}

Json ToolValue::json() const
{
    if (const auto* value = std::get_if<std::string>(&payload_)) {
        return *value;
    }
    if (const auto* value = std::get_if<double>(&payload_)) {
        return *value;
    }
    return std::get<bool>(payload_);
}

bool operator==(const ToolValue& a, const ToolValue& b)
{
    // Values of different kinds are unequal, so the text "1" doesn't match the number 1.
    return a.payload_ == b.payload_;  // double's == already treats NaN and signed zeros so
}

ToolArgs::ToolArgs(const std::vector<std::pair<std::string, ToolValue>>& pairs)
{
    for (const auto& pair : pairs) {
        set(pair.first, pair.second);
    }
}

std::optional<ToolValue> ToolArgs::operator[](std::string_view name) const
{
    auto found = values_.find(name);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void ToolArgs::set(const std::string& name, ToolValue value)
{
    auto found = values_.find(name);
    if (found != values_.end()) {
        // keys_ is left alone, which is how a name set again keeps its place.
        found->second = std::move(value);
        return;
    }
    keys_.push_back(name);
    values_.emplace(name, std::move(value));
}

void ToolArgs::set(const std::string& name, std::optional<ToolValue> value)
{
    if (value) {
        set(name, std::move(*value));
    } else {
        remove(name);
    }
}

void ToolArgs::remove(std::string_view name)
{
    auto found = values_.find(name);
    if (found == values_.end()) {
        return;
    }
    values_.erase(found);
    // The search can't miss, as the name was in the map; erasing end() would be undefined.
    keys_.erase(std::find(keys_.begin(), keys_.end(), name));
}

bool ToolArgs::has(std::string_view name) const { return values_.find(name) != values_.end(); }

std::vector<std::pair<std::string, ToolValue>> ToolArgs::entries() const
{
    std::vector<std::pair<std::string, ToolValue>> result;
    result.reserve(keys_.size());
    for (const auto& key : keys_) {
        result.emplace_back(key, values_.find(key)->second);
    }
    return result;
}

Json ToolArgs::json() const
{
    // Starting from an object makes empty arguments {} rather than null.
    Json result = Json::object();
    for (const auto& key : keys_) {
        result[key] = values_.find(key)->second.json();
    }
    return result;
}

}  // namespace tarnel
