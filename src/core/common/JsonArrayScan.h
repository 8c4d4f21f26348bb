#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tarnel {

// Where one array lies in a JSON text, and its elements, as views into that text.
struct JsonArrayPlace {
    std::size_t open = 0;   // of its "["
    std::size_t close = 0;  // of its "]"
    std::vector<std::string_view> elements;
};

// The array that is the value of `key` in the top-level object of `text`, found by a scan of the
// text's structure without parsing any value, so that a large array can be parsed in parts.
// Nothing when the text is not shaped so: not one object, the key missing, given twice or written
// with an escape, its value not an array, an element empty, nesting deeper than `parseJson`
// takes, or the text cut short. Whatever it finds holds only where the text is valid JSON: the
// caller still parses every part.
std::optional<JsonArrayPlace> findTopLevelArray(std::string_view text, std::string_view key);

}  // namespace tarnel
