/*
 * Turns a theme into text and back. A theme goes out either as indented JSON for a file or as a
 * share code, which is the prefix followed by Base64URL of the canonical JSON. Reading looks for a
 * share code first and parses the whole text as JSON when there is none; both routes end in the
 * same normalization.
 */
#include "core/theme/Theme.h"

#include "core/common/Text.h"
#include "core/theme/Base64URL.h"
#include "core/theme/ThemeJSON.h"

#include <unicode/utf8.h>

namespace tarnel {

namespace {

constexpr std::size_t shortestCodeRun = 8;
constexpr std::size_t longestCodeRun = 520000;

// The run of alphabet characters after the first share prefix that is followed by at least eight.
std::optional<std::string_view> shareCodeRun(std::string_view text)
{
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(Theme::sharePrefix, from);
        if (at == std::string_view::npos) return std::nullopt;
        const std::size_t start = at + Theme::sharePrefix.size();
        // A run longer than the limit is cut there, not refused.
        std::size_t end = start;
        while (end < text.size() && end - start < longestCodeRun && Base64URL::isAlphabetCharacter(text[end])) ++end;
        if (end - start >= shortestCodeRun) return text.substr(start, end - start);
        // Steps one character past the start of the rejected prefix, so a later one, even one
        // overlapping it, is still found.
        from = at + 1;
    }
}

bool isWellFormedUTF8(const std::vector<std::uint8_t>& bytes)
{
    const auto length = static_cast<int32_t>(bytes.size());
    // U8_NEXT advances i itself and sets c negative on an ill-formed sequence.
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes.data(), i, length, c);
        if (c < 0) return false;
    }
    return true;
}

}  // namespace

std::string Theme::file() const { return json(false).pretty() + "\n"; }

std::string Theme::shareCode() const
{
    const std::string canonical = json(false).canonical();
    return std::string(sharePrefix) +
           Base64URL::encode(std::span(reinterpret_cast<const std::uint8_t*>(canonical.data()), canonical.size()));
}

std::optional<Theme> Theme::fromText(std::string_view text)
{
    // UTF-8 text has no more UTF-16 units than bytes, so the count is needed just when the bytes
    // exceed the limit.
    if (text.size() > maxImportLength && text::utf16Length(text) > maxImportLength) return std::nullopt;
    std::optional<ThemeJSON> json;
    if (const auto run = shareCodeRun(text)) {
        const auto bytes = Base64URL::decode(*run);
        // Once a code run is found, a failure to decode is final; the text is not retried as JSON.
        if (!bytes || !isWellFormedUTF8(*bytes)) return std::nullopt;
        json = ThemeJSON::parse(std::span<const std::uint8_t>(*bytes));
    } else {
        json = ThemeJSON::parse(text::trimmed(text));
    }
    if (!json) return std::nullopt;
    auto theme = normalized(*json);
    if (!theme) return std::nullopt;
    // Replaces whatever id the text carried.
    theme->id = importedID;
    return theme;
}

}  // namespace tarnel
