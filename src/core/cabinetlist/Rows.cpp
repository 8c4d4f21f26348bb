/*
 * Turns pasted list text into parts, each holding one item's text with what its row said about
 * quantity. Lines first become rows, where a quoted cell may run over several lines once a
 * comma-separated header has been seen. Rows are then taken in order, because a header decides how
 * the rows after it are divided into columns; headers, overlong rows, and greetings and totals
 * without a SKU go to the ignored list. What is left is split into items and counts on several
 * threads, and the results are joined in row order.
 */
#include "core/cabinetlist/Rows.h"

#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/ItemSplitting.h"
#include "core/cabinetlist/Pattern.h"
#include "core/cabinetlist/WorkingText.h"
#include "core/common/Processors.h"
#include "core/common/Text.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace tarnel::cabinetlist {

namespace {

// No line of a cabinet list runs this long; a row that does is a pasted document, not an item,
// and is set aside before the readers spend time on it.
constexpr std::size_t longestRow = 1'000;

const std::set<std::string, std::less<>>& headerWords()
{
    static const std::set<std::string, std::less<>> words{
        "qty",   "quantity", "qnty",  "count",      "sku",    "item",    "item #",   "item no", "code",  "part",
        "part #", "part no", "model", "description", "desc",  "name",    "product",  "price",   "unit price",
        "rate",  "total",    "amount", "ext",       "extended", "line total", "notes", "note",  "#",     "no",
        "size",  "dimensions", "color", "finish",   "each",   "list",    "list price", "cost"};
    return words;
}

const std::set<std::string, std::less<>>& quantityHeaders()
{
    static const std::set<std::string, std::less<>> words{"qty", "quantity", "qnty", "count"};
    return words;
}

const std::set<std::string, std::less<>>& priceHeaders()
{
    static const std::set<std::string, std::less<>> words{"price", "unit price", "rate", "total",      "amount", "ext",
                                                          "extended", "line total", "each", "list price", "cost", "list"};
    return words;
}

std::string cellKey(std::string_view cell)
{
    std::string key = foldedLower(cell);
    if (!key.empty() && (key.back() == ':' || key.back() == '.')) key = Pattern::headerEnd().replacing(key, "");
    return text::trimmed(key);
}

// Whether folded lower-case text holds an e-mail address, a web address or a phone number; each
// pattern is tried only on text that holds its telltale.
bool holdsContact(const std::string& lower)
{
    const auto digits = std::count_if(lower.begin(), lower.end(), [](char c) { return c >= '0' && c <= '9'; });
    return (lower.find('@') != std::string::npos && Pattern::email().found(lower)) ||
           ((lower.find("http") != std::string::npos || lower.find("www.") != std::string::npos) &&
            Pattern::url().found(lower)) ||
           (digits >= 10 && Pattern::phone().found(lower));
}

bool isContactCell(std::string_view cell) { return holdsContact(foldedLower(cell)); }

// Judges by shape only, without asking the catalog as namesCatalogSKU does.
bool holdsSKULikeToken(const std::string& cell)
{
    const std::vector<std::string> tokens = tokensOf(workingText(cell));
    return std::any_of(tokens.begin(), tokens.end(), [](const std::string& token) { return Pattern::skuToken().found(token); });
}

// Cell positions are lost here, so the result can't be matched against header columns.
std::vector<std::string> nonEmpty(const std::vector<std::string>& cells)
{
    std::vector<std::string> result;
    for (const std::string& cell : cells) {
        if (!cell.empty()) result.push_back(cell);
    }
    return result;
}

// The lines of a text, split at "\r\n", "\r" and "\n".
std::vector<std::string> linesOf(std::string_view text) { return text::splitLines(CabinetList::normalizedLines(text)); }

// Whether a line, scanned from the given state, ends inside a quoted cell.
bool endsInQuotes(std::string_view line, bool inQuotes)
{
    // A quote opens a cell only as its first character, spaces aside. In 36" base it is an inch
    // mark and changes nothing.
    bool atCellStart = !inQuotes;
    for (std::size_t index = 0; index < line.size(); ++index) {
        const char c = line[index];
        if (inQuotes) {
            if (c == '"') {
                if (index + 1 < line.size() && line[index + 1] == '"') {
                    ++index;
                } else {
                    inQuotes = false;
                }
            }
            continue;
        }
        if (c == ',') {
            atCellStart = true;
        } else if (c == '"' && atCellStart) {
            inQuotes = true;
            atCellStart = false;
        } else if (c != ' ') {
            atCellStart = false;
        }
    }
    return inQuotes;
}

// A row's cells: white space other than tabs cut from both ends, a table border dropped, then
// split at tabs, bars and wide gaps.
std::vector<std::string> cellsOf(const std::string& rowText)
{
    // A plain ASCII row without tabs, bars or wide gaps is one cell: most rows of a mail.
    const bool ascii = std::all_of(rowText.begin(), rowText.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && rowText.find_first_of("\t|\f") == std::string::npos && rowText.find("   ") == std::string::npos) {
        return {text::trimmed(rowText)};
    }
    const std::string edged = Pattern::tableBorder().replacing(Pattern::rowEdges().replacing(rowText, ""), "");
    std::vector<std::string> cells;
    for (const std::string& piece : Pattern::cells().split(edged)) cells.push_back(text::trimmed(piece));
    return cells;
}

// Keeps two divisions of the same row, one by tabs, bars and gaps and one by commas; partsOf picks
// between them once the header is known. cellsOf gets the untrimmed text because it makes its own
// cut, which spares tabs.
Row makeRow(int first, int last, const std::string& rowText, bool unclosed)
{
    Row row;
    row.row = first;
    row.last = last;
    row.text = text::trimmed(rowText);
    row.cells = cellsOf(rowText);
    row.commas = csvCells(row.text);
    row.unclosed = unclosed;
    return row;
}

// The text without a leading bullet or check box; only a row that starts with a bullet's
// character is searched.
std::string withoutBullet(const std::string& text)
{
    if (text.empty()) return text;
    const auto first = static_cast<unsigned char>(text.front());
    const bool mayBeBullet = first >= 0x80 || first == '-' || first == '*' || first == '>' || first == '[';
    return mayBeBullet ? Pattern::bullet().replacingFirst(text) : text;
}

// Row numbers must run 1, 2, 3 without a break, while rows without a number are passed over. Any
// other number, such as a first one of 4, makes the whole list unnumbered.
bool isNumberedList(const std::vector<Row>& rows)
{
    int expected = 1;
    for (const Row& row : rows) {
        const std::string plain = withoutBullet(row.text);
        if (plain.empty() || plain.front() < '0' || plain.front() > '9') continue;
        const auto match = Pattern::numbering().first(plain);
        if (!match) continue;
        if (countValue(match->group(1)) != expected) return false;
        ++expected;
    }
    // expected ends one past the last number seen, so two numbered rows are needed: 1 and 2 leave
    // it at 3, a lone 1 at 2.
    return expected > 2;
}

// The header state of a table pasted below its column titles.
struct Header {
    bool commaTable = false;
    // Zero until a header is seen, which keeps rows of two or more cells from being read by
    // column.
    std::size_t width = 0;
    std::optional<std::size_t> quantityColumn;
    std::set<std::size_t> priceColumns;
};

// Whether a greeting, sign-off or totals row names a catalog SKU after all.
bool namesCatalogSKU(const std::string& itemText, const SKUTest& isSKU)
{
    // Joins up to four neighbouring tokens, since a SKU may be written with gaps: the tokens W, 30
    // and 36 are tried as W30 and W3036. Windows without a digit are skipped, so a plain word
    // isn't looked up.
    const std::vector<std::string> tokens = tokensOf(workingText(itemText));
    for (std::size_t start = 0; start < tokens.size(); ++start) {
        std::string window;
        for (std::size_t length = 1; length <= 4 && start + length <= tokens.size(); ++length) {
            window += tokens[start + length - 1];
            if (hasDigit(window) && isSKU(window)) return true;
        }
    }
    return false;
}

}  // namespace

// Splits one line at commas outside quotes. In "36"" base",2 the doubled quote becomes one, giving
// the cells 36" base and 2. A quote that never closes takes in the rest of the line, commas
// included.
std::vector<std::string> csvCells(std::string_view line)
{
    std::vector<std::string> cells;
    std::size_t index = 0;
    while (true) {
        std::string cell;
        while (index < line.size() && line[index] == ' ') ++index;
        if (index < line.size() && line[index] == '"') {
            ++index;
            while (index < line.size()) {
                if (line[index] == '"') {
                    if (index + 1 < line.size() && line[index + 1] == '"') {
                        cell += '"';
                        index += 2;
                        continue;
                    }
                    ++index;
                    break;
                }
                cell += line[index++];
            }
        }
        while (index < line.size() && line[index] != ',') cell += line[index++];
        // Text between a closing quote and the comma stays in the cell. The loop ends after a
        // cell, not after a comma, so a closing comma gives one more empty cell and an empty line
        // gives one empty cell.
        cells.push_back(text::trimmed(cell));
        if (index >= line.size()) break;
        ++index;
    }
    return cells;
}

std::vector<Row> rowsOf(std::string_view text)
{
    const std::vector<std::string> lines = linesOf(text);
    const std::size_t count = lines.size();
    // A continuation line is scanned from inside quotes, whatever line opened them, so which later
    // line closes an open quote is the same for every opening line: find it once for all, from the
    // end, and a paste full of unclosed quotes is read in one pass.
    std::vector<std::size_t> nextCloser(count + 1, count);
    for (std::size_t index = count; index-- > 0;) {
        const bool closes = !lines[index].empty() && !endsInQuotes(lines[index], true);
        nextCloser[index] = closes ? index : nextCloser[index + 1];
    }

    std::vector<Row> rows;
    bool quoteAware = false;
    std::size_t index = 0;
    while (index < count) {
        const int number = static_cast<int>(index) + 1;
        std::optional<Row> row;
        if (quoteAware && endsInQuotes(lines[index], false)) {
            // nextCloser has one entry more than there are lines, so this lookup also works on the
            // last line, where it says that none closes.
            const std::size_t closer = nextCloser[index + 1];
            if (closer < count) {
                std::string joinedText = lines[index];
                for (std::size_t next = index + 1; next <= closer; ++next) {
                    if (lines[next].empty()) continue;
                    joinedText += ' ';
                    joinedText += lines[next];
                }
                if (!text::trimmed(joinedText).empty()) {
                    row = makeRow(number, static_cast<int>(closer) + 1, joinedText, false);
                }
                index = closer + 1;
            } else {
                // No later line closes the quote, so only this line is taken and marked as
                // unclosed; the lines after it are read as rows of their own.
                if (!text::trimmed(lines[index]).empty()) row = makeRow(number, number, lines[index], true);
                ++index;
            }
        } else {
            if (!text::trimmed(lines[index]).empty()) row = makeRow(number, number, lines[index], false);
            ++index;
        }
        if (!row) continue;
        // Quotes join lines only below a header that is split at commas. Before one, a quote at
        // the start of a line is ordinary text and must not swallow the rows after it.
        if (!quoteAware && row->cells.size() < 2 && isHeaderRow(row->commas)) quoteAware = true;
        rows.push_back(std::move(*row));
    }
    return rows;
}

// Titles must make up at least half of the filled cells: 2 of 4 pass, 2 of 5 don't. A digit in any
// cell rules the row out, since it then looks more like an item.
bool isHeaderRow(const std::vector<std::string>& cells)
{
    const std::vector<std::string> filled = nonEmpty(cells);
    if (filled.size() < 2) return false;  // two titles at least
    std::size_t titles = 0;
    for (const std::string& cell : filled) {
        if (hasDigit(cell) || Pattern::digit().found(cell)) return false;
        if (headerWords().contains(cellKey(cell))) ++titles;
    }
    return titles >= 2 && titles * 2 >= filled.size();
}

// Used for rows that no header explains. Contact cells go first, then k is set to where the
// closing run of number cells starts, and the cases below decide whether those numbers are
// dropped, kept or unclear.
ItemCells itemCells(const std::vector<std::string>& cells)
{
    std::vector<std::string> kept;
    for (const std::string& cell : cells) {
        if (!isContactCell(cell)) kept.push_back(cell);
    }
    const std::size_t n = kept.size();
    std::size_t k = n;
    while (k > 0 && Pattern::numberCell().found(kept[k - 1])) --k;
    const auto leadOf = [&kept](std::size_t end) {
        return std::vector<std::string>(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(end));
    };
    // A count already stands just before the closing numbers and a SKU-like cell follows the first
    // cell, so the closing numbers are dropped.
    if (k > 1 && k < n && Pattern::countCell().found(kept[k - 1])) {
        for (std::size_t index = 1; index < k; ++index) {
            if (holdsSKULikeToken(kept[index])) return {leadOf(k), std::nullopt};
        }
    }
    const bool leadNamesSKU = std::any_of(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(k), holdsSKULikeToken);
    // Without closing numbers, or without a SKU-like cell before them, there is no basis for
    // dropping a number, so all cells stay.
    if (k == 0 || k == n || !leadNamesSKU) return {kept, std::nullopt};
    // A small number in front is likely the count. Two or more closing numbers are then dropped,
    // but a single one stays in the item text.
    if (Pattern::smallNumber().found(kept[0])) {
        if (n - k > 1) return {leadOf(k), std::nullopt};
        return {kept, std::nullopt};
    }
    // The first closing number that isn't a price decides. A small number up to 9 joins the item
    // as its count; 10 or more is returned as unsure, which partsOf turns into a doubt.
    for (std::size_t index = k; index < n; ++index) {
        if (Pattern::priceCell().found(kept[index])) continue;
        std::vector<std::string> lead = leadOf(k);
        const auto value = countValue(kept[index]);
        if (Pattern::smallNumber().found(kept[index]) && value && *value < 10) {
            lead.push_back(kept[index]);
            return {lead, std::nullopt};
        }
        return {lead, kept[index]};
    }
    return {leadOf(k), std::nullopt};
}

std::vector<Part> partsOf(std::string_view text, std::vector<CabinetListIgnoredRow>& ignored, const SKUTest& isSKU)
{
    const std::vector<Row> rows = rowsOf(text);
    const bool numbered = isNumberedList(rows);
    Header header;
    // Each row's item text, as a part not yet split into its items.
    std::vector<Part> items;
    for (const Row& row : rows) {
        if (text::utf16Length(row.text) > longestRow) {
            ignored.push_back({row.row, row.text});
            continue;
        }
        const std::string lower = text::trimmed(foldedLower(row.text));
        std::vector<std::string> cells = row.cells;
        bool headerFromCommas = false;
        if (row.cells.size() < 2) {
            if (isHeaderRow(row.commas)) {
                cells = row.commas;
                headerFromCommas = true;
            } else if (header.commaTable && row.commas.size() >= 2 && row.commas.size() <= header.width) {
                // Commas divide an item row only in a comma table and when the cells fit its
                // width; otherwise they may be part of a description.
                cells = row.commas;
            }
        }
        if (isHeaderRow(cells)) {
            header = Header{};
            header.width = cells.size();
            for (std::size_t index = 0; index < cells.size(); ++index) {
                const std::string key = cellKey(cells[index]);
                if (quantityHeaders().contains(key)) header.quantityColumn = index;
                if (priceHeaders().contains(key)) header.priceColumns.insert(index);
            }
            header.commaTable = headerFromCommas;
            ignored.push_back({row.row, row.text});
            continue;
        }
        const std::vector<std::string> filled = nonEmpty(cells);
        std::string itemText = row.text;
        std::optional<std::string> contact;
        if (filled.size() < 2 && holdsContact(lower)) {
            itemText = Pattern::contact().replacing(row.text, " ");
            contact = row.text;
        }
        if (Pattern::totals().found(lower) || Pattern::greeting().found(lower)) {
            // A row that looks like a greeting or a total may still carry an item, so it is
            // ignored only when no catalog SKU is found in it.
            if (!namesCatalogSKU(itemText, isSKU)) {
                ignored.push_back({row.row, row.text});
                continue;
            }
            itemText = Pattern::greetingWords().replacing(itemText, "");
        }
        std::optional<std::string> doubt;
        if (row.unclosed) {
            doubt = "This row's quoted text never closes, so its columns couldn't be read. Check the quantity, then "
                    "pick the item.";
        }
        std::optional<int> columnQuantity;
        // With the titles Qty, Item and Price, the cells 2, W3036 and 150 give a column quantity
        // of 2 and the item text W3036. A row with more cells than titles isn't read by column,
        // because its positions can't be relied on.
        if (cells.size() >= 2 && cells.size() <= header.width) {
            std::vector<std::string> kept;
            for (std::size_t index = 0; index < cells.size(); ++index) {
                const std::string& cell = cells[index];
                if (header.quantityColumn == index) {
                    const std::string trimmedCell = text::trimmed(cell);
                    if (const auto count = Pattern::countCell().first(trimmedCell)) {
                        columnQuantity = countValue(count->group(1));
                    } else if (const auto word = Pattern::wordCell().first(foldedLower(trimmedCell))) {
                        // A word the pattern accepts must be a key of numberWords, as the found
                        // entry is used directly.
                        columnQuantity = numberWords().find(word->group(1))->second;
                    } else if (!trimmedCell.empty()) {
                        if (!doubt) {
                            doubt = "\u201C" + trimmedCell +
                                    "\u201D in the quantity column isn't a count. Check the quantity, then pick the item.";
                        }
                        kept.push_back(cell);
                    }
                } else if (header.priceColumns.contains(index)) {
                    continue;
                } else if (!isContactCell(cell)) {
                    kept.push_back(cell);
                }
            }
            itemText = text::joined(kept, " ");
        } else if (filled.size() >= 2) {
            const ItemCells item = itemCells(filled);
            itemText = text::joined(item.cells, " ");
            if (!row.unclosed && item.unsure) {
                doubt = "\u201C" + *item.unsure +
                        "\u201D could be the quantity or a price. Check the quantity, then pick the item.";
            }
        }
        items.push_back({row.row, std::move(itemText), columnQuantity, doubt, contact, row.text});
    }

    // Each row's items and counts are read on their own, apart from the rows around them.
    std::vector<std::vector<Part>> split(items.size());
    // Each call writes only to its own entry of split, which already has its full size, so no lock
    // is needed. isSKU may run on several threads at once and must allow that.
    eachOnThreads(items.size(), perThread, mostThreads, [&items, &split, numbered, &isSKU](std::size_t index) {
        const Part& row = items[index];
        // The bullet goes before the numbering, the same order in which isNumberedList looked at
        // the rows. In other lists a leading number stays, as it may be a count.
        std::string itemText = withoutBullet(row.text);
        if (numbered) itemText = Pattern::numbering().replacingFirst(itemText);
        for (const std::string& item : splitItems(itemText)) {
            std::vector<std::string> texts{item};
            // A quantity column has already settled the count, so numbers in the text are not
            // split off as counts then.
            if (!row.columnQuantity) texts = splitCounts(item, isSKU);
            for (std::string& partText : texts)
                split[index].push_back({row.row, std::move(partText), row.columnQuantity, row.doubt, row.contact, row.rowText});
        }
    });
    std::vector<Part> parts;
    // Entries are joined by row index, so the order doesn't depend on which thread finished first.
    for (std::vector<Part>& pieces : split) std::move(pieces.begin(), pieces.end(), std::back_inserter(parts));
    return parts;
}

}  // namespace tarnel::cabinetlist
