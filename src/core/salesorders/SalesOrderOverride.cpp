/*
 * Reads a recorded override and prepares the reason typed for a new one. kept() limits the raw
 * text as it is typed, while isValidReason() judges the normalized form, so extra blanks neither
 * help a short reason nor count against a long one.
 */
#include "core/salesorders/SalesOrderOverride.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace tarnel {

std::optional<SalesOrderOverride> SalesOrderOverride::read(const Json* value)
{
    if (value == nullptr || !value->is_object()) return std::nullopt;
    return SalesOrderOverride{SalesOrderJSON::text(JSONValue::member(*value, "by"), 254),
                              SalesOrderJSON::text(JSONValue::member(*value, "reason"), 500),
                              SalesOrderJSON::date(JSONValue::member(*value, "at"))};
}

std::string SalesOrderOverride::normalized(std::string_view reason)
{
    std::vector<std::string> words;
    std::u32string word;
    for (const char32_t scalar : text::scalars(reason)) {
        if (text::isWhitespaceOrNewline(scalar)) {
            // The check for an empty word is what collapses runs: the second of two spaces finds
            // nothing to push, so " a  b " ends as "a b".
            if (!word.empty()) words.push_back(text::utf8(word));
            word.clear();
        } else {
            word.push_back(scalar);
        }
    }
    // The last word has no white space after it to push it in the loop.
    if (!word.empty()) words.push_back(text::utf8(word));
    return text::joined(words, " ");
}

bool SalesOrderOverride::isValidReason(std::string_view reason)
{
    const std::string normal = normalized(reason);
    // The two limits use different units: three emoji meet the minimum as three graphemes, yet an
    // emoji outside the 16-bit range takes two or more units of the maximum.
    return text::graphemeCount(normal) >= minimumReason && text::utf16Length(normal) <= maximumReason;
}

std::string SalesOrderOverride::kept(std::string_view typed) { return text::firstGraphemes(typed, maximumReason); }

}  // namespace tarnel
