/*
 * Writes the small pieces of the copied quote text: item identities, units, indented descriptions
 * and simple-layout money. Names and units that contain the format's own separators are put in
 * double quotes, so that the reader can tell them from the structure around them. simpleIdentity
 * builds on identity and may quote its result a second time.
 */
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/quote/QuoteTextImport.h"

namespace tarnel {

namespace {

constexpr std::string_view emDashSeparator = " — ";

// Inner quotes are doubled: 5" pipe becomes "5"" pipe".
std::string doubleQuoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

bool holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::string QuoteTextImport::identity(const QuoteDraftLine& line)
{
    if (!line.sku.empty()) {
        // A name equal to the SKU is written once, unless that text could be taken for a SKU and
        // name pair or for an item without a SKU.
        if (line.name == line.sku && !holds(line.name, emDashSeparator) && !line.name.ends_with(" (no SKU)")) {
            return line.sku;
        }
        return line.sku + std::string(emDashSeparator) + line.name;
    }
    // Unquoted, a name such as "A — B" would read as SKU "A" and name "B".
    const bool needsQuotes = holds(line.name, emDashSeparator) || line.name.starts_with('"');
    return (needsQuotes ? doubleQuoted(line.name) : line.name) + " (no SKU)";
}

std::string QuoteTextImport::simpleIdentity(const QuoteDraftLine& line)
{
    std::string written = identity(line);
    // The separator that follows the identity makes a trailing " @" or " =" one of its own.
    if (written.starts_with('"') || holds(written, " @ ") || holds(written, " = ") || written.ends_with(" @") ||
        written.ends_with(" =")) {
        return doubleQuoted(written);
    }
    return written;
}

std::string QuoteTextImport::unitText(std::string_view unit)
{
    // " × " follows the unit, so a unit ending in " ×" would end early when read.
    if (unit.starts_with('"') || holds(unit, ": ") || holds(unit, "\"") || holds(unit, " × ") || holds(unit, " = ") ||
        unit.ends_with(" ×")) {
        return doubleQuoted(unit);
    }
    return std::string(unit);
}

std::vector<std::string> QuoteTextImport::indented(std::string_view description)
{
    std::string unified;
    unified.reserve(description.size());
    // Turns both "\r\n" and a lone "\r" into one "\n" before splitting.
    for (std::size_t at = 0; at < description.size(); ++at) {
        if (description[at] == '\r') {
            unified += '\n';
            if (at + 1 < description.size() && description[at + 1] == '\n') ++at;
        } else {
            unified += description[at];
        }
    }
    std::vector<std::string> lines;
    if (unified.empty()) return lines;
    for (const std::string& line : text::splitLines(unified)) lines.push_back("   " + line);
    return lines;
}

std::string QuoteTextImport::simpleMoney(const std::optional<Decimal>& amount, std::string_view currency)
{
    if (!amount) return "Not provided";
    const std::string plain = Format::amountText(*amount);
    const auto point = plain.find('.');
    std::string integer = plain.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : plain.substr(point);
    const bool negative = integer.starts_with('-');
    // The minus is set aside because grouping counts characters: "-123" would otherwise become
    // "-,123".
    if (negative) integer.erase(0, 1);
    std::string grouped;
    for (std::size_t at = 0; at < integer.size(); ++at) {
        // For "1234567" commas go in before positions 1 and 4, giving "1,234,567".
        if (at > 0 && (integer.size() - at) % 3 == 0) grouped += ',';
        grouped += integer[at];
    }
    grouped = (negative ? "-" : "") + grouped + fraction;
    // The sign follows the symbol, as in "$-5.00".
    if (text::uppercased(currency) == "USD") return "$" + grouped;
    if (!currency.empty()) return std::string(currency) + " " + grouped;
    return grouped;
}

}  // namespace tarnel
