#include "core/planwright/PlanwrightText.h"

#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

constexpr std::size_t deepestAnswer = 512;

// Whether the arrays and objects of JSON text nest deeper than `limit`; brackets inside strings do not count.
bool nestsDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char character : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (character == '\\') {
                escaped = true;
            } else if (character == '"') {
                inString = false;
            }
        } else if (character == '"') {
            inString = true;
        } else if (character == '[' || character == '{') {
            if (++depth > limit) return true;
        } else if ((character == ']' || character == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::string prefixCharacters(std::string_view text, std::size_t count) {
    const std::u32string scalars = text::scalars(text);
    if (scalars.size() <= count) return std::string(text);
    return text::utf8(std::u32string_view(scalars).substr(0, count));
}

std::size_t characterCount(std::string_view text) { return text::scalars(text).size(); }

bool hasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 32 || byte == 127;
    });
}

std::string oneLine(std::string_view text) {
    std::u32string result;
    bool pendingBlank = false;
    for (const char32_t scalar : text::scalars(text)) {
        if (text::isWhitespaceOrNewline(scalar)) {
            pendingBlank = !result.empty();
            continue;
        }
        if (pendingBlank) result.push_back(U' ');
        pendingBlank = false;
        result.push_back(scalar);
    }
    return text::utf8(result);
}

std::optional<Json> parseAnswerJson(std::string_view text) {
    if (nestsDeeperThan(text, deepestAnswer)) return std::nullopt;
    return parseJson(text);
}

}  // namespace tarnel
