/*
 * Splits the typed text into words and lines, drops the empty ones and joins the rest on one line.
 * " 12  Elm St", an empty line and "Austin " become "12 Elm St, Austin", 17 scalars long.
 */
#include "core/customers/ShippingDestination.h"

#include "core/common/Text.h"

#include <vector>

namespace tarnel {

namespace {

bool isDestinationLineBreak(char32_t scalar)
{
    return scalar == U'\n' || scalar == U'\r' || scalar == U'\v' || scalar == U'\f' || scalar == U'\u0085' ||
           scalar == U'\u2028' || scalar == U'\u2029';
}

// Testing bytes is enough, since in UTF-8 the bytes of characters beyond ASCII are 128 or higher.
bool hasControl(std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> shippingDestination(std::string_view typed)
{
    std::vector<std::string> lines;
    std::u32string line;
    std::u32string word;
    const auto endWord = [&] {
        if (word.empty()) return;
        // The blank goes in before a further word, so a line never starts or ends with one.
        if (!line.empty()) line.push_back(U' ');
        line += word;
        word.clear();
    };
    const auto endLine = [&] {
        endWord();
        if (!line.empty()) lines.push_back(text::utf8(line));
        line.clear();
    };
    for (const char32_t scalar : text::scalars(typed)) {
        if (isDestinationLineBreak(scalar)) {
            endLine();
        } else if (scalar == U' ' || scalar == U'\t') {
            endWord();
        } else {
            word.push_back(scalar);
        }
    }
    // The last line has no break after it to end it.
    endLine();
    std::string joined;
    for (const std::string& each : lines) {
        if (!joined.empty()) joined += ", ";
        joined += each;
    }
    // Counted after joining, so the added commas and blanks count too.
    const std::size_t length = text::scalars(joined).size();
    if (length < 3 || length > shippingDestinationLimit || hasControl(joined)) return std::nullopt;
    return joined;
}

}  // namespace tarnel
