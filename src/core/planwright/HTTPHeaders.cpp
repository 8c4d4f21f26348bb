/*
 * Keeps header fields in one ordered vector and finds them by a linear scan, so repeated names and
 * their order survive.
 */
#include "core/planwright/HTTPHeaders.h"

#include <algorithm>

namespace tarnel {

namespace {

char lowered(char character)
{
    // Only A to Z change, whatever the locale, so bytes above ASCII compare as they are.
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

}  // namespace

HTTPHeaders::HTTPHeaders(std::initializer_list<Field> fields)
{
    for (const auto& [name, value] : fields) add(name, value);
}

void HTTPHeaders::set(std::string_view name, std::string_view value)
{
    // The old fields go first and the new one is appended, so a replaced field moves to the end.
    std::erase_if(fields_, [&](const Field& field) { return sameName(field.first, name); });
    add(name, value);
}

void HTTPHeaders::add(std::string_view name, std::string_view value)
{
    fields_.emplace_back(std::string(name), std::string(value));
}

std::optional<std::string> HTTPHeaders::value(std::string_view name) const
{
    std::optional<std::string> combined;
    for (const auto& [fieldName, fieldValue] : fields_) {
        if (!sameName(fieldName, name)) continue;
        // Tests the optional, not its text, so an empty first value still counts: an empty value
        // and "b" give ", b".
        if (combined) {
            *combined += ", ";
            *combined += fieldValue;
        } else {
            combined = fieldValue;
        }
    }
    return combined;
}

bool HTTPHeaders::sameName(std::string_view left, std::string_view right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](char a, char b) { return lowered(a) == lowered(b); });
}

}  // namespace tarnel
