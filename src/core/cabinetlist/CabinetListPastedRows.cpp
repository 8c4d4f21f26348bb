/*
 * Turns pasted text into numbered rows and swaps a range of text lines for new ones. replacingRows
 * first brings the text to "\n" breaks, so its line numbers count the same way for each break
 * style, then cleans the new rows and joins old and new lines again.
 */
#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/Rows.h"
#include "core/common/Text.h"

#include <algorithm>

namespace tarnel {

std::vector<CabinetListPastedRow> CabinetList::pastedRows(std::string_view text)
{
    std::vector<CabinetListPastedRow> rows;
    for (const cabinetlist::Row& row : cabinetlist::rowsOf(text)) rows.push_back({row.row, row.last, row.text});
    return rows;
}

std::string CabinetList::normalizedLines(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\r') {
            result += '\n';
            // Skips the "\n" of a "\r\n" pair so the pair gives one break: "a\r\nb\rc" becomes
            // "a\nb\nc".
            if (index + 1 < text.size() && text[index + 1] == '\n') ++index;
        } else {
            result += text[index];
        }
    }
    return result;
}

std::optional<std::string> CabinetList::replacingRows(std::string_view text, int first, int last,
                                                      const std::vector<std::string>& rows)
{
    const std::vector<std::string> lines = text::splitLines(normalizedLines(text));
    std::vector<std::string> added;
    for (const std::string& row : rows) {
        std::string line;
        bool inBreak = false;
        for (char c : row) {
            if (c == '\r' || c == '\n') {
                // A run of breaks inside one row becomes a single space, so "a\r\n\nb" gives "a b"
                // and each row stays one text line.
                if (!inBreak) line += ' ';
                inBreak = true;
            } else {
                line += c;
                inBreak = false;
            }
        }
        const std::size_t begin = line.find_first_not_of(' ');
        // Trims spaces but not tabs; a row of tabs alone is still dropped as blank below.
        line = begin == std::string::npos ? std::string() : line.substr(begin, line.find_last_not_of(' ') - begin + 1);
        const bool blank = std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
        if (!blank) added.push_back(std::move(line));
    }
    // The range is 1-based and includes both ends.
    if (first < 1 || last < first || static_cast<std::size_t>(last) > lines.size() || added.empty()) return std::nullopt;
    std::vector<std::string> result(lines.begin(), lines.begin() + (first - 1));
    result.insert(result.end(), added.begin(), added.end());
    result.insert(result.end(), lines.begin() + last, lines.end());
    return text::joined(result, "\n");
}

}  // namespace tarnel
