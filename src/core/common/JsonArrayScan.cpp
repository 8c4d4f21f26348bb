/*
 * Walks the text once, tracking only strings and bracket depth, to find where one top-level
 * member's array starts, ends and divides into elements. Depth 1 is directly inside the outer
 * object, depth 2 directly inside the wanted array. The elements are views into the input, so the
 * text must outlive the result. A shape the scan refuses gives nothing rather than a partial
 * result.
 */
#include "core/common/JsonArrayScan.h"

#include "core/common/Json.h"

namespace tarnel {

namespace {

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

// For the key a, the text {"a":[1,2]} gives open 5, elements 1 and 2, and close 9. The scan runs
// on past the array to the end of the text, so a later repeat of the key or a missing closing
// brace still turns the result into nothing.
std::optional<JsonArrayPlace> findTopLevelArray(std::string_view text, std::string_view key)
{
    std::optional<JsonArrayPlace> found;
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    bool stringHadEscape = false;
    std::size_t stringStart = 0;
    std::string_view lastKeyText;   // the last string closed at the top level
    bool lastKeyHadEscape = false;
    bool valueOfKeyNext = false;    // after "<key>":, until that value starts
    bool collecting = false;        // inside the array found
    std::size_t elementStart = 0;
    // The view keeps any whitespace around the element; one that is only whitespace is refused.
    const auto endElement = [&](std::size_t end) {
        const std::string_view element = text.substr(elementStart, end - elementStart);
        if (isBlank(element)) return false;
        found->elements.push_back(element);
        return true;
    };
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '{') return std::nullopt;
    for (std::size_t index = first; index < text.size(); ++index) {
        const char character = text[index];
        // Brackets, commas and colons inside a string are plain text. The character after a
        // backslash is passed over, so an escaped quote does not end the string.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (character == '\\') {
                escaped = true;
                stringHadEscape = true;
            } else if (character == '"') {
                inString = false;
                if (depth == 1) {
                    lastKeyText = text.substr(stringStart, index - stringStart);
                    lastKeyHadEscape = stringHadEscape;
                }
            }
            continue;
        }
        switch (character) {
        case '"':
            if (depth == 1) valueOfKeyNext = false;
            inString = true;
            stringHadEscape = false;
            stringStart = index + 1;
            break;
        case ':':
            if (depth == 1) {
                // Keys are compared as written, and an escape could spell the same name in other
                // characters, so any escaped top-level key ends the scan.
                if (lastKeyHadEscape) return std::nullopt;
                valueOfKeyNext = lastKeyText == key;
                if (valueOfKeyNext && found) return std::nullopt;  // the key twice
            }
            break;
        case '[':
        case '{':
            if (depth == 1 && valueOfKeyNext) {
                if (character != '[') return std::nullopt;
                found = JsonArrayPlace{index, 0, {}};
                collecting = true;
                elementStart = index + 1;
            }
            if (depth == 1) valueOfKeyNext = false;
            if (++depth > maximumJsonNesting) return std::nullopt;
            break;
        case ']':
        case '}':
            // The depth is unsigned: lowering it below zero would wrap around.
            if (depth == 0) return std::nullopt;
            // The depth is not lowered yet, so 2 means the bracket closes the wanted array itself.
            if (collecting && depth == 2) {
                if (character != ']') return std::nullopt;
                // "[]" has no element; any other blank element is a stray comma.
                const bool empty = found->elements.empty() && isBlank(text.substr(elementStart, index - elementStart));
                if (!empty && !endElement(index)) return std::nullopt;
                found->close = index;
                collecting = false;
            }
            --depth;
            break;
        case ',':
            // Deeper commas belong to an element: [[1,2],3] divides into [1,2] and 3.
            if (collecting && depth == 2) {
                if (!endElement(index)) return std::nullopt;
                elementStart = index + 1;
            }
            if (depth == 1) valueOfKeyNext = false;
            break;
        default:
            // A value other than an array or object (a number, true, false, null) after the key.
            if (depth == 1 && valueOfKeyNext && character != ' ' && character != '\t' && character != '\r' &&
                character != '\n')
                valueOfKeyNext = false;
            break;
        }
    }
    if (inString || depth != 0 || !found || collecting) return std::nullopt;
    return found;
}

}  // namespace tarnel
