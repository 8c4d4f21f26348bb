/*
 * Breaks a quote's texts into lines, adds up the heights those lines need and spreads the quote's
 * rows over pages. The work starts in pages: row wraps and sizes each quote line, closingHeight
 * sizes the totals and note, and a running y then decides where each page ends. No state is kept
 * between calls. Line counts, and so heights and page breaks, follow from the widths the measure
 * callback returns, so it has to measure with the fonts that are later drawn.
 */
#include "core/pictures/QuotePictureLayout.h"

#include "core/common/Text.h"
#include "core/pictures/QuotePicturePapers.h"

#include <algorithm>

namespace tarnel {
namespace {

constexpr std::string_view ellipsis = "…";

// A character here is a whole grapheme, which may hold several scalars; the first one decides.
bool isSpace(const std::string& character)
{
    const std::u32string scalars = text::scalars(character);
    return !scalars.empty() && text::isWhitespaceOrNewline(scalars.front());
}

bool endsClause(const std::string& character)
{
    return character == "." || character == "," || character == ";" || character == ":";
}

std::string joinedCharacters(const std::vector<std::string>& characters, std::size_t from, std::size_t count)
{
    std::string joined;
    for (std::size_t i = from; i < from + count; ++i) joined += characters[i];
    return joined;
}

// The words of one paragraph, each as its characters.
std::vector<std::vector<std::string>> words(std::string_view paragraph)
{
    // The last entry is the word being filled. A new one opens only after a non-empty word, so
    // runs of white space make no empty words, and a blank paragraph gives none at all.
    std::vector<std::vector<std::string>> found(1);
    for (std::string& character : text::graphemes(paragraph)) {
        if (isSpace(character)) {
            if (!found.back().empty()) found.emplace_back();
        } else {
            found.back().push_back(std::move(character));
        }
    }
    if (found.back().empty()) found.pop_back();
    return found;
}

void wrapParagraph(std::string_view paragraph, double width, QuotePictureFont font,
                   const QuotePictureLayout::Measure& measure, std::vector<std::string>& lines)
{
    std::string current;
    for (const std::vector<std::string>& word : words(paragraph)) {
        const std::string whole = joinedCharacters(word, 0, word.size());
        const std::string candidate = current.empty() ? whole : current + " " + whole;
        if (measure(candidate, font) <= width) {
            current = candidate;
            continue;
        }
        // The word doesn't fit behind the current line, so that line is done and the word starts a
        // new one, cut into pieces only if it is too wide by itself.
        if (!current.empty()) lines.push_back(current);
        std::size_t start = 0;
        std::string remainder = whole;
        while (measure(remainder, font) > width) {
            const std::size_t left = word.size() - start;
            // One character is taken even when it is wider than the line, so each pass shortens
            // the word and the loop ends.
            std::size_t n = 1;
            if (left >= 3) {
                // The whole remainder is already known to be too wide, so the search starts one
                // character shorter and takes the longest piece that fits. With room for three
                // characters, "abcdefg" gives "abc" and "def", and "g" is left over.
                for (std::size_t tried = left - 1; tried >= 2; --tried) {
                    if (measure(joinedCharacters(word, start, tried), font) <= width) {
                        n = tried;
                        break;
                    }
                }
            }
            lines.push_back(joinedCharacters(word, start, n));
            start += n;
            remainder = joinedCharacters(word, start, word.size() - start);
        }
        // The tail stays open, so the next word can still join it on the same line.
        current = remainder;
    }
    // Pushed even when empty: a blank paragraph keeps its place as an empty line.
    lines.push_back(current);
}

}  // namespace

std::vector<std::string> QuotePictureLayout::wrap(std::string_view source, double lineWidth, QuotePictureFont font,
                                                  const Measure& measure, std::size_t limit)
{
    std::string normalized(source);
    // Windows line ends become a bare "\n" before the split. Erasing the "\r" leaves the "\n" at
    // the same index, where the search goes on.
    for (std::size_t at = normalized.find("\r\n"); at != std::string::npos; at = normalized.find("\r\n", at))
        normalized.erase(at, 1);
    std::vector<std::string> lines;
    for (const std::string& paragraph : text::splitLines(normalized))
        wrapParagraph(paragraph, lineWidth, font, measure, lines);
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    // At least one line is kept, because the cut below writes into lines.back().
    limit = std::max<std::size_t>(limit, 1);
    if (lines.size() <= limit) return lines;

    lines.resize(limit);
    std::vector<std::string> last = text::graphemes(lines.back());
    // Whole graphemes are dropped, so an accented letter or emoji is never cut in half. If not
    // even the ellipsis fits, the line is the ellipsis alone.
    while (!last.empty() && measure(joinedCharacters(last, 0, last.size()) + std::string(ellipsis), font) > lineWidth)
        last.pop_back();
    // A cut sentence ends in the ellipsis alone, never a full stop or comma before it.
    while (!last.empty() && (isSpace(last.back()) || endsClause(last.back()))) last.pop_back();
    lines.back() = joinedCharacters(last, 0, last.size()) + std::string(ellipsis);
    return lines;
}

QuotePictureLayout::Row QuotePictureLayout::row(const QuotePicture::Line& line, const Measure& measure)
{
    Row row;
    row.line = line;
    row.title = wrap(line.title, textWidth, QuotePictureFont::bold, measure, 2);
    std::vector<std::string> parts;
    for (const std::string* part : {&line.detail, &line.description}) {
        if (!part->empty()) parts.push_back(*part);
    }
    // Detail and description share the five lines, detail first, so a long detail can push the
    // description out.
    row.description = wrap(text::joined(parts, "\n"), textWidth, QuotePictureFont::small, measure, 5);
    const double text = LineHeight::body * static_cast<double>(row.title.size()) +
                        LineHeight::small * static_cast<double>(row.description.size());
    // The photo sets the least height: one title and one description line need 56, so the row is
    // 112 + 28 = 140. Two and five lines need 190 and give 218.
    row.height = std::max(text, Column::photo) + 28;
    return row;
}

std::vector<std::string> QuotePictureLayout::noteLines(const QuotePicture& picture, const Measure& measure)
{
    if (picture.note.empty()) return {};
    return wrap(picture.note, width - 2 * margin, QuotePictureFont::small, measure, noteLineLimit);
}

double QuotePictureLayout::closingHeight(const QuotePicture& picture, const Measure& measure)
{
    // Five totals take 220 + 94 = 314; a note of three lines adds 78 + 66 and makes it 458.
    double height = 44 * static_cast<double>(picture.totals.size()) + 30 + 64;
    if (const std::size_t notes = noteLines(picture, measure).size(); notes > 0)
        height += LineHeight::small * static_cast<double>(notes) + 66;
    return height;
}

double QuotePictureLayout::companyExtra(const QuotePicture& picture)
{
    // headerFirst already has room for five company lines; seven add 2 * 26 = 52.
    const std::size_t lines = pictureLines(picture.company).size();
    return LineHeight::small * static_cast<double>(lines > 5 ? lines - 5 : 0);
}

double QuotePictureLayout::factsExtra(const QuotePicture& picture)
{
    // Two facts fit in headerFirst, and each further one adds 32.
    const std::size_t facts = picture.facts().size();
    return factHeight * static_cast<double>(facts > 2 ? facts - 2 : 0);
}

double QuotePictureLayout::headerHeight(const QuotePicture& picture)
{
    return headerFirst + companyExtra(picture) + factsExtra(picture);
}

std::vector<QuotePictureLayout::Page> QuotePictureLayout::pages(const QuotePicture& picture, const Measure& measure,
                                                                QuotePicturePaper paper)
{
    std::vector<Row> rows;
    rows.reserve(picture.lines.size());
    for (const QuotePicture::Line& line : picture.lines) rows.push_back(row(line, measure));
    const double closing = closingHeight(picture, measure);
    const auto fixedHeight = pageHeight(paper);
    // Rows and totals must end above the footer. Long paper has no fixed height, so it breaks at
    // 13000 - 70 = 12930.
    const double bottom = fixedHeight.value_or(longPageLimit) - footer;

    std::vector<Page> finished;
    Page current;
    double y = headerHeight(picture) + tableHeader;
    // Reads y for the height of a long page, so call it before y is reset for the next page.
    const auto finish = [&] {
        current.first = finished.empty();
        current.height = fixedHeight.value_or(y + footer);
        finished.push_back(std::move(current));
        current = Page{};
    };
    for (Row& next : rows) {
        // A page takes its first row whatever its height, so no page is closed without rows.
        if (!current.rows.empty() && y + next.height > bottom) {
            finish();
            y = headerNext + tableHeader;
        }
        y += next.height;
        current.rows.push_back(std::move(next));
    }
    // The totals block is never split. When it moves to a page of its own there are no rows, so no
    // table header is counted.
    if (!current.rows.empty() && y + closing > bottom) {
        finish();
        y = headerNext;
    }
    current.first = finished.empty();
    current.last = true;
    // Only long paper uses the minimum: 1100 when this is the sole page, 600 when it follows
    // others.
    current.height = fixedHeight.value_or(std::max(y + closing + footer, finished.empty() ? 1100.0 : 600.0));
    finished.push_back(std::move(current));
    return finished;
}

}  // namespace tarnel
