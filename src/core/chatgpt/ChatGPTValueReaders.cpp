/*
 * Reads single values of a ChatGPT command strictly: a missing value or one of the wrong type
 * gives none and is never converted. expectation() builds on the string and identifier readers,
 * and prefix() cuts text by the same UTF-16 measure that expectation() uses for its limits.
 */
#include "core/chatgpt/ChatGPTCommand.h"
#include "core/chatgpt/ChatGPTEnvelope.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

std::optional<int> ChatGPTCommand::whole(const Json* value, int max)
{
    const auto number = ChatGPTEnvelope::safeInteger(value);
    if (!number || *number < 1 || *number > max) return std::nullopt;
    // The range check above makes the narrowing lossless, as max is itself an int.
    return static_cast<int>(*number);
}

std::optional<bool> ChatGPTCommand::boolean(const Json* value)
{
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<std::string> ChatGPTCommand::string(const Json* value)
{
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

bool ChatGPTCommand::isIdentifier(std::string_view text)
{
    // Empty text passes, so a caller that needs at least one character must check the length
    // itself, as expectation() does.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::optional<ChatGPTExpect> ChatGPTCommand::expectation(const Json* value)
{
    if (value == nullptr || !value->is_object()) return std::nullopt;
    // One unknown key refuses the whole object, even when id and title are fine.
    for (const auto& [key, _] : value->items())
        if (key != "id" && key != "title") return std::nullopt;
    const auto id = value->contains("id") ? string(&value->at("id")) : std::nullopt;
    const auto title = value->contains("title") ? string(&value->at("title")) : std::nullopt;
    if (!id || !title) return std::nullopt;
    const auto idLength = text::utf16Length(*id);
    if (idLength < 1 || idLength > 40 || !isIdentifier(*id)) return std::nullopt;
    // Only the upper end is checked: an empty title is allowed, an empty id is not.
    if (text::utf16Length(*title) > 200) return std::nullopt;
    return ChatGPTExpect{*id, *title};
}

std::string ChatGPTCommand::prefix(std::string_view text, std::size_t limit)
{
    std::u32string kept;
    std::size_t units = 0;
    for (const auto scalar : text::scalars(text)) {
        // A character above U+FFFF counts as two units and is never split: with a limit of 3, two
        // letters followed by such a character keep just the two letters.
        units += scalar > 0xFFFF ? 2 : 1;
        if (units > limit) break;
        kept.push_back(scalar);
    }
    return text::utf8(kept);
}

}  // namespace tarnel
