/*
 * Turns pasted quote text into a QuoteTextImport, or throws TarnelError at the first thing it
 * can't accept, so a caller never gets half a quote. The entry point, read, evens out line ends,
 * then hands the text to the legacy reader if a line has that shape, or else replaces no-break
 * spaces and calls readCurrent. That takes the heading from the top, the totals from the bottom
 * and the items between them last. The currency code is shared along this path: the first amount
 * that names a currency settles it when the heading didn't, and later amounts must agree.
 */
#include "core/quote/QuoteTextImport.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/quote/QuoteTextFields.h"

#include <map>

namespace tarnel {

namespace quotetext {

namespace {

// ^[+-]?[0-9]+(?:\.[0-9]+)?(?:[eE][+-]?[0-9]+)?$, checked by hand: it runs for every amount.
bool isPlainNumber(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t run = digitRun(text, at);
    if (run == 0) return false;
    at += run;
    if (at < text.size() && text[at] == '.') {
        // Digits are required on both sides of the point, so "5." and ".5" both fail.
        run = digitRun(text, at + 1);
        if (run == 0) return false;
        at += 1 + run;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        run = digitRun(text, at);
        if (run == 0) return false;
        at += run;
    }
    // Anything left over fails the match: "12.50 USD" stops at 5 of 9 characters.
    return at == text.size();
}

struct TaxLineParts {
    std::string name;
    std::string rate;
    std::string amount;
};

// ^Tax \((.+), (.+)\): (.+)$ as a backtracking engine splits it (the name as long as it can be),
// found by hand in linear time.
std::optional<TaxLineParts> taxLineParts(std::string_view line)
{
    constexpr std::string_view lead = "Tax (";
    // Eight is the least that can follow the lead: one character of name, ", ", one of rate, "): "
    // and one of amount. The check also keeps the subtraction below from wrapping around.
    if (!line.starts_with(lead) || line.size() < lead.size() + 8) return std::nullopt;
    // Searching back from size - 4 leaves at least one character for the amount after the three of
    // "): ".
    const std::size_t close = line.rfind("): ", line.size() - 4);
    if (close == std::string_view::npos || close < lead.size() + 4) return std::nullopt;
    // The last comma before the bracket divides name from rate, so a name may hold commas: "Tax
    // (State, County, 8%): $4.00" gives "State, County", "8%" and "$4.00". Starting at close - 3
    // leaves the rate at least one character.
    const std::size_t comma = line.rfind(", ", close - 3);
    if (comma == std::string_view::npos || comma < lead.size() + 1) return std::nullopt;
    return TaxLineParts{std::string(line.substr(lead.size(), comma - lead.size())),
                        std::string(line.substr(comma + 2, close - comma - 2)), std::string(line.substr(close + 3))};
}

}  // namespace

std::size_t digitRun(std::string_view text, std::size_t at)
{
    // An `at` at or past the end gives 0, which callers rely on when they look beyond a final
    // point, comma or exponent letter.
    std::size_t count = 0;
    while (at + count < text.size() && text[at + count] >= '0' && text[at + count] <= '9') ++count;
    return count;
}

void refuse(const std::string& sentence) { throw TarnelError("Unable to import quote. " + sentence); }

std::string value(std::string_view line, std::string_view prefix)
{
    const std::string trimmed = text::trimmed(line);
    // The line is trimmed but the prefix isn't, so a bare "Total: " shrinks to "Total:", no longer
    // matches and is refused as incomplete.
    if (trimmed.starts_with(prefix)) {
        std::string rest = text::trimmed(std::string_view(trimmed).substr(prefix.size()));
        if (!rest.empty()) return rest;
    }
    refuse("The " + text::trimmed(prefix) + " line is missing or incomplete.");
}

Decimal decimal(std::string_view text, const std::string& field)
{
    if (isPlainNumber(text)) {
        // A minus sign passes the shape check, so "-5" gets this far and is turned down by the
        // sign test. Only a leading plus is cut off before parsing.
        const auto parsed = Decimal::parse(text.starts_with('+') ? text.substr(1) : text);
        if (parsed && !parsed->isNaN() && !parsed->isNegative()) return *parsed;
    }
    refuse(field + " must be a number of zero or greater.");
}

void readTax(std::string_view line, QuoteTextImport& import, const MoneyReader& money)
{
    constexpr std::string_view exempt = "Tax: Exempt (";
    // This must come before the plain "Tax: " case, which has the same beginning and would try to
    // read the exemption as an amount.
    if (line.starts_with(exempt) && line.ends_with(")") && line.size() > exempt.size()) {
        std::string code(line.substr(exempt.size(), line.size() - exempt.size() - 1));
        if (text::trimmed(code).empty()) refuse("The tax exemption code is missing.");
        import.taxExemptionCode = std::move(code);
        return;
    }
    if (const auto parts = taxLineParts(line)) {
        import.taxName = parts->name;
        const std::string& rate = parts->rate;
        // An unknown rate keeps the tax name and leaves the percentage unset.
        if (rate != "rate not provided") {
            if (!rate.ends_with('%')) refuse("The tax percentage is missing or invalid.");
            import.taxPercentage = decimal(std::string_view(rate).substr(0, rate.size() - 1), "Tax percentage");
        }
        // The amount is checked and may settle the currency, but isn't stored; the import carries
        // only the tax's name and percentage.
        money(parts->amount, "Tax", true);
        return;
    }
    // What remains is an unnamed tax, which is accepted only as zero and leaves the import's tax
    // fields untouched.
    const auto amount = money(value(line, "Tax: "), "Tax", false);
    if (amount && !amount->isZero()) refuse("A tax amount needs the tax name and percentage from Copy text.");
}

QuoteDraftLine importedLine(std::string name, std::string sku, std::string unit, Decimal quantity,
                            std::optional<Decimal> rate, std::string description)
{
    return QuoteDraftLine{"import-" + randomUUIDText(), std::nullopt, std::move(name), std::move(sku),
                          std::move(description), std::move(unit), quantity, rate};
}

bool beginsWithWhitespace(std::string_view line)
{
    if (line.empty()) return false;
    // Four bytes hold the longest UTF-8 character, so the first one is whole without decoding the
    // entire line.
    const auto scalars = text::scalars(line.substr(0, std::min<std::size_t>(line.size(), 4)));
    return !scalars.empty() && text::isWhitespaceOrNewline(scalars.front());
}

}  // namespace quotetext

namespace {

using quotetext::refuse;

constexpr std::string_view noBreakSpace = "\u00A0";
constexpr std::string_view missingTotals = "The quote is missing its totals, such as its Total line.";

// An item line whose match runs longer than any real one is not an item line: a hostile line
// of repeated separators would otherwise keep the engine busy for minutes.
constexpr int itemMatchLimit = 200;

// The patterns of the copy text. Lines are cut at line feeds only, so "." matches every other
// character, line separators and form feeds included: whatever a name holds reads back.
const text::Regex& quoteForRule()
{
    static const text::Regex rule = *text::Regex::compile("(?s)^Quote[ \u00A0]+for[ \u00A0]+(.*)$");
    return rule;
}

bool isASCIILetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ^([A-Za-z]{3}) (.+)$: a currency code and the amount after it.
std::optional<std::pair<std::string, std::string>> currencyAndAmount(std::string_view text)
{
    // Five characters are the least: three letters, a space and one character of amount. The
    // code's case is kept here, and currentAmount evens it out.
    if (text.size() < 5 || !isASCIILetter(text[0]) || !isASCIILetter(text[1]) || !isASCIILetter(text[2]) ||
        text[3] != ' ') {
        return std::nullopt;
    }
    return std::pair{std::string(text.substr(0, 3)), std::string(text.substr(4))};
}

// ^[0-9]{1,3}(,[0-9]{3})+(\.[0-9]+)?$: thousands grouped correctly.
bool isGroupedNumber(std::string_view text)
{
    const std::size_t lead = quotetext::digitRun(text, 0);
    if (lead == 0 || lead > 3) return false;
    std::size_t at = lead;
    std::size_t groups = 0;
    while (at < text.size() && text[at] == ',') {
        // `at` stands on a comma, and the run after it must be exactly three digits: "1,234"
        // passes, while "12,34" and "1,2345" don't. The step of 4 covers the comma and its digits.
        if (quotetext::digitRun(text, at + 1) != 3) return false;
        at += 4;
        ++groups;
    }
    // A number without commas isn't grouped; it needs no change before quotetext::decimal reads
    // it.
    if (groups == 0) return false;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = quotetext::digitRun(text, at + 1);
        if (fraction == 0) return false;
        at += 1 + fraction;
    }
    return at == text.size();
}

const text::Regex& quotedUnitItemRule()
{
    static const text::Regex rule = *text::Regex::compile(R"((?s)^([0-9]+)\. (.+): (\S+) ("(?:[^"]|"")*") × (.+?)(?: = (.+))?$)", false, itemMatchLimit);
    return rule;
}

// The unit may be absent here, which leaves group 4 unset, and it can't contain a quotation mark.
const text::Regex& plainUnitItemRule()
{
    static const text::Regex rule = *text::Regex::compile(R"((?s)^([0-9]+)\. (.+): (\S+)(?: ([^"]+?))? × (.+?)(?: = (.+))?$)", false, itemMatchLimit);
    return rule;
}

// The unnumbered form, such as "1 × B36_WSx @ $343.00": the leading figure is the quantity, not an
// item number. Groups 1 to 4 are quantity, identity, rate and line total, and there is no unit.
const text::Regex& simpleItemRule()
{
    static const text::Regex rule = *text::Regex::compile(R"((?s)^([0-9][^ ]*) × ("(?:[^"]|"")*"|[^"].*?)(?: @ (.+?))?(?: = (.+))?$)", false, itemMatchLimit);
    return rule;
}

bool isIndented(std::string_view line) { return line.starts_with(' ') || line.starts_with('\t'); }

// The current and simple layouts' money reader: "$" or a currency code may name the currency,
// which the import learns from the first amount when the heading named none.
std::optional<Decimal> currentAmount(std::string_view written, std::optional<std::string>& currency,
                                     const std::string& field, bool allowsMissing)
{
    // Where a missing amount isn't allowed, "Not provided" falls through and is refused as not
    // being a number.
    if (allowsMissing && written == "Not provided") return std::nullopt;
    std::optional<std::string> named;
    std::string amount(written);
    if (written.starts_with('$')) {
        // A dollar sign always means USD, so "$5.00" is refused in a quote whose currency is CAD.
        named = "USD";
        amount = written.substr(1);
    } else if (auto split = currencyAndAmount(written)) {
        named = std::move(split->first);
        amount = std::move(split->second);
    }
    if (named) {
        if (currency) {
            // Codes are compared without regard to case, so a heading with "usd" accepts "USD
            // 5.00".
            if (text::uppercased(*named) != text::uppercased(*currency)) {
                refuse(field + " must use the quote's " + *currency + " currency.");
            }
        } else {
            currency = text::uppercased(*named);
        }
    }
    // Commas go only when the grouping is right: "1,250.00" becomes "1250.00", while "12,50" keeps
    // its comma and is refused as a number.
    if (isGroupedNumber(amount)) amount = text::replacedAll(amount, ",", "");
    return quotetext::decimal(amount, field);
}

std::string unquoted(const std::string& text)
{
    if (text.size() < 2 || !text.starts_with('"') || !text.ends_with('"')) return text;
    const std::string inside = text.substr(1, text.size() - 2);
    // With the doubled marks gone, a remaining mark means the outer pair doesn't enclose one
    // single text, as in "A" or "B", so it is returned unchanged. A well-formed "6"" pipe" becomes
    // 6" pipe.
    if (text::replacedAll(inside, "\"\"", "").find('"') != std::string::npos) return text;
    return text::replacedAll(inside, "\"\"", "\"");
}

// Takes off at most three spaces, so deeper indentation inside a description survives: five
// leading spaces leave two.
std::string unindented(std::string_view line)
{
    std::size_t spaces = 0;
    while (spaces < 3 && spaces < line.size() && line[spaces] == ' ') ++spaces;
    return std::string(line.substr(spaces));
}

std::string unreadableItem(std::size_t number, const std::string& line)
{
    return "Item " + std::to_string(number) + ", “" + line +
           "”, needs its quantity and SKU, like “1 × B36_WSx @ $343.00”. Indent the lines of a description.";
}

// The pieces of an item line as written, before any of them is checked. One line may yield two of
// these when both numbered patterns match.
struct ItemParts {
    std::string identity;
    std::string quantity;
    std::string unit;
    std::optional<std::string> rate;
    std::optional<std::string> lineTotal;
};

std::optional<std::string> nonEmptyGroup(const std::optional<std::string>& group)
{
    if (!group || group->empty()) return std::nullopt;
    return group;
}

// Reads the identity in one of three forms: a name followed by " (no SKU)", a SKU and a name
// around " — ", or a bare text that serves as both. Errors name the item by `number`. `currency`
// may be changed even when a later part throws, so the caller passes a copy.
QuoteDraftLine itemFromParts(const ItemParts& parts, std::size_t number, std::optional<std::string>& currency)
{
    const std::string item = "Item " + std::to_string(number);
    std::string name;
    std::string sku;
    bool named = false;
    constexpr std::string_view noSKU = " (no SKU)";
    constexpr std::string_view separator = " — ";
    if (parts.identity.ends_with(noSKU)) {
        const std::string before = parts.identity.substr(0, parts.identity.size() - noSKU.size());
        const std::string inside = unquoted(before);
        // An unquoted separator wins over the suffix: "A — B" (no SKU) in quotation marks is a
        // name with no SKU, but A — B (no SKU) without them has SKU "A" and the name "B (no SKU)".
        if (inside != before || before.find(separator) == std::string::npos) {
            name = inside;
            named = true;
        }
    }
    if (!named) {
        // The split is at the first separator, so a name may contain more of them but a SKU can't.
        const auto split = parts.identity.find(separator);
        if (split != std::string::npos) {
            sku = parts.identity.substr(0, split);
            name = parts.identity.substr(split + separator.size());
        } else {
            sku = name = parts.identity;
        }
    }
    if (text::trimmed(name).empty()) refuse(item + " needs a name.");
    const Decimal quantity = quotetext::decimal(parts.quantity, item + " quantity");
    if (quantity.isZero()) refuse(item + " quantity must be greater than zero.");
    std::optional<Decimal> rate;
    if (parts.rate) rate = currentAmount(*parts.rate, currency, item + " rate", true);
    // The line total is checked for its form and currency, then dropped; it isn't compared with
    // quantity times rate.
    if (parts.lineTotal) currentAmount(*parts.lineTotal, currency, item + " line total", true);
    return quotetext::importedLine(std::move(name), std::move(sku), parts.unit, quantity, rate, "");
}

struct ReadItem {
    QuoteDraftLine line;
    bool simple = false;
};

// Collects every numbered reading of the line, quoted unit first, and falls back to the simple
// form only when there is none. The first reading that itemFromParts accepts is returned, and
// `currency` changes only then.
ReadItem readItemLine(const std::string& line, std::size_t number, std::optional<std::string>& currency)
{
    std::vector<ItemParts> candidates;
    bool simple = false;
    std::optional<std::string> numbered;
    // Every item pattern needs " × "; only the quoted-unit one needs a quotation mark.
    const bool multiplied = line.find(" × ") != std::string::npos;
    const bool quoted = line.find('"') != std::string::npos;
    for (const text::Regex* rule : {&quotedUnitItemRule(), &plainUnitItemRule()}) {
        if (!multiplied || (rule == &quotedUnitItemRule() && !quoted)) continue;
        const auto groups = rule->wholeMatchGroups(line);
        if (!groups) continue;
        if (!numbered) numbered = *(*groups)[1];
        const std::string unit = (*groups)[4] ? unquoted(*(*groups)[4]) : std::string();
        candidates.push_back(ItemParts{*(*groups)[2], *(*groups)[3], unit, *(*groups)[5], nonEmptyGroup((*groups)[6])});
    }
    // The number is compared as text, so "01." is refused where "1." is expected. This runs before
    // the amounts are read, so a wrong number is reported first.
    if (numbered && *numbered != std::to_string(number)) {
        refuse("Items must be numbered in order, starting at 1. Expected item " + std::to_string(number) + ".");
    }
    if (candidates.empty()) {
        const auto groups = multiplied ? simpleItemRule().wholeMatchGroups(line) : std::nullopt;
        if (!groups) refuse(unreadableItem(number, line));
        simple = true;
        candidates.push_back(ItemParts{unquoted(*(*groups)[2]), *(*groups)[1], "", nonEmptyGroup((*groups)[3]),
                                       nonEmptyGroup((*groups)[4])});
    }
    std::optional<TarnelError> firstFailure;
    for (const ItemParts& parts : candidates) {
        // Each attempt works on its own copy: a reading can learn a currency from its rate and
        // then fail on its line total, and that currency must not bind the next attempt.
        std::optional<std::string> tried = currency;
        try {
            QuoteDraftLine read = itemFromParts(parts, number, tried);
            currency = std::move(tried);
            return ReadItem{std::move(read), simple};
        } catch (const TarnelError& error) {
            if (!firstFailure) firstFailure = error;
        }
    }
    // Reached only when every candidate failed, and there is at least one, so an error is set. The
    // first is reported because it belongs to the preferred reading.
    throw *firstFailure;
}

bool isTotalsLine(std::string_view line)
{
    // Indented lines belong to descriptions, so an indented "Total: " there never counts as the
    // quote's own total.
    if (line.empty() || quotetext::beginsWithWhitespace(line)) return false;
    for (std::string_view prefix :
         {"Subtotal: ", "Discount: ", "Tax: ", "Tax (", "Shipping: ", "Total: ", "Estimated total: "}) {
        if (line.starts_with(prefix)) return true;
    }
    return false;
}

std::optional<QuoteDiscount> readDiscount(std::string_view line)
{
    std::string written = quotetext::value(line, "Discount: ");
    // Texts copied by an earlier build gave a percentage's amount beside it: "10% (USD 284.00)";
    // the amount follows from the percentage.
    if (const auto open = written.find("% ("); open != std::string::npos && written.ends_with(')'))
        written.erase(open + 1);
    QuoteDiscount discount;
    if (written.ends_with('%')) {
        discount.kind = QuoteDiscount::Kind::percentage;
        written.pop_back();
    }
    discount.value = quotetext::decimal(written, "Discount");
    // Negative values were already refused by decimal, so a percentage ends up between 0 and 100,
    // both allowed.
    if (discount.kind == QuoteDiscount::Kind::percentage && discount.value > Decimal(100)) refuse("Invalid discount.");
    return discount;
}

void readTotals(const std::vector<std::string>& lines, std::size_t first, QuoteTextImport& import)
{
    // Each amount is read against the import's own currency code, so a currency learned from one
    // totals line binds the next. Shipping dereferences the result, which holds because
    // currentAmount, when nothing may be missing, either returns an amount or throws.
    const quotetext::MoneyReader money = [&](std::string_view text, const std::string& field, bool allowsMissing) {
        return currentAmount(text, import.currencyCode, field, allowsMissing);
    };
    std::map<std::string, bool> seen;
    for (std::size_t index = first; index < lines.size(); ++index) {
        const std::string line = text::trimmed(lines[index]);
        // Named, exempt and plain tax lines share one key, so a quote can have only one of them.
        // Other keys are the text before the colon.
        std::string key = line.starts_with("Tax") ? "Tax" : line.substr(0, line.find(':'));
        // "Total" and "Estimated total" fill the same slot, so a quote with both is refused.
        const std::string counted = key == "Estimated total" ? "Total" : key;
        if (seen[counted]) refuse("The quote has more than one " + key + " line.");
        seen[counted] = true;
        if (key == "Subtotal") {
            money(quotetext::value(line, "Subtotal: "), "Subtotal", true);
        } else if (key == "Discount") {
            import.discount = readDiscount(line);
        } else if (key == "Shipping") {
            import.shippingCharge = *money(quotetext::value(line, "Shipping: "), "Shipping", false);
        } else if (key == "Tax") {
            quotetext::readTax(line, import, money);
        } else {
            // Only the totals remain here. Like the subtotal, their amount is checked and may
            // settle the currency, but isn't stored.
            money(quotetext::value(line, key + ": "), key, true);
        }
    }
}

QuoteTextImport readCurrent(const std::vector<std::string>& lines)
{
    QuoteTextImport import;
    // The name in the first line is provisional: a later "Customer: " line replaces it, or clears
    // it when it says "Not selected".
    if (text::trimmed(lines[0]).starts_with("Quote for ")) import.customerName = quotetext::value(lines[0], "Quote for ");
    std::size_t headingEnd = 1;
    for (; headingEnd < lines.size(); ++headingEnd) {
        const std::string line = text::trimmed(lines[headingEnd]);
        // The first blank line ends the heading. Until then unknown lines are refused, while a
        // "Price list: " line is accepted and ignored.
        if (line.empty()) break;
        if (line.starts_with("Customer: ")) {
            auto name = quotetext::value(line, "Customer: ");
            import.customerName = name == "Not selected" ? std::nullopt : std::optional(std::move(name));
        } else if (line.starts_with("Currency: ")) {
            import.currencyCode = quotetext::value(line, "Currency: ");
        } else if (line.starts_with("Location: ")) {
            import.locationName = quotetext::value(line, "Location: ");
        } else if (!line.starts_with("Price list: ")) {
            refuse("Line " + std::to_string(headingEnd + 1) + ", “" + line +
                   "”, isn't part of a quote's heading. Leave a blank line before the items.");
        }
    }
    if (headingEnd >= lines.size()) refuse(std::string(missingTotals));

    std::size_t totals = lines.size();
    while (totals > 0 && isTotalsLine(lines[totals - 1])) --totals;
    if (totals == lines.size()) refuse(std::string(missingTotals));
    if (!text::trimmed(lines[totals - 1]).empty()) refuse("Leave a blank line before the quote's totals.");
    const std::string& last = lines.back();
    if (!last.starts_with("Total: ") && !last.starts_with("Estimated total: ")) {
        refuse("The quote's totals end without its Total line. Copy the whole quote, including Total.");
    }
    // Totals come before the items so their currency already applies: after "Total: USD 284.00",
    // an item rate of "CAD 5.00" is refused even without a currency in the heading.
    readTotals(lines, totals, import);

    std::size_t start = headingEnd + 1;
    while (start < totals && text::trimmed(lines[start]).empty()) ++start;
    if (start < totals && text::trimmed(lines[start]) == "Items:") ++start;
    std::vector<std::string> written;
    for (std::size_t index = start; index < totals; ++index) {
        if (!text::trimmed(lines[index]).empty()) written.push_back(text::trimmed(lines[index]));
    }
    // "None" means no items only when it is the sole text between heading and totals; beside other
    // lines it is read as an item and refused.
    if (written.empty() || written == std::vector<std::string>{"None"}) return import;

    std::size_t index = start;
    while (index < totals) {
        const std::string line = text::trimmed(lines[index]);
        if (line.empty()) {
            ++index;
            continue;
        }
        const std::size_t number = import.lines.size() + 1;
        // Indented lines directly below an item were consumed with it, so one found here has no
        // item to describe.
        if (isIndented(lines[index])) refuse(unreadableItem(number, line));
        ReadItem item = readItemLine(line, number, import.currencyCode);
        ++index;
        std::vector<std::string> description;
        while (index < totals) {
            const std::string& next = lines[index];
            if (isIndented(next)) {
                // One tab or up to three spaces mark the line as description; whatever follows
                // them is part of the text.
                description.push_back(next.starts_with('\t') ? next.substr(1) : unindented(next));
                ++index;
                continue;
            }
            if (!text::trimmed(next).empty()) break;
            // Blank lines belong to the description only when an indented line follows them.
            std::size_t ahead = index + 1;
            while (ahead < totals && text::trimmed(lines[ahead]).empty()) ++ahead;
            if (ahead >= totals || !isIndented(lines[ahead])) break;
            // Blank lines inside a description are kept, so its paragraphs stay apart.
            for (; index < ahead; ++index) {
                const std::string& blank = lines[index];
                description.push_back(!isIndented(blank)        ? std::string()
                                      : blank.starts_with('\t') ? blank.substr(1)
                                                                : unindented(blank));
            }
        }
        for (std::size_t part = 0; part < description.size(); ++part) {
            if (part > 0) item.line.description += '\n';
            item.line.description += description[part];
        }
        // The identity must be read before the line is moved into the import. It is recorded
        // because the simple form has no place for a unit.
        if (item.simple) import.linesWithoutUnits.insert(item.line.sourceItemID);
        import.lines.push_back(std::move(item.line));
    }
    return import;
}

}  // namespace

QuoteTextImport QuoteTextImport::read(std::string_view text)
{
    // The pair is replaced first; otherwise each "\r\n" would become two line feeds and add blank
    // lines, which separate the quote's sections.
    std::string unified = text::replacedAll(text::replacedAll(std::string(text), "\r\n", "\n"), "\r", "\n");
    std::vector<std::string> lines = text::splitLines(text::trimmed(unified));
    // The picture's total said after the quote's is no part of the quote.
    if (lines.size() > 2 && lines.back().starts_with(pictureNote) && text::trimmed(lines[lines.size() - 2]).empty()) {
        lines.resize(lines.size() - 2);
    }
    // Rewrites a heading with no-break or repeated spaces to the plain "Quote for " that the
    // checks here and in readCurrent look for.
    if (const auto groups = quoteForRule().wholeMatch(lines[0])) lines[0] = "Quote for " + (*groups)[1];
    const std::string heading = text::trimmed(lines[0]);
    if (heading != "Quote" && !heading.starts_with("Quote for ")) {
        refuse("Paste the complete text produced by Copy text, starting with Quote.");
    }

    for (const std::string& line : lines) {
        // A cheap search for "Qty" spares most lines the full test. Indented lines are skipped so
        // that a description can't switch the layout.
        if (line.empty() || quotetext::beginsWithWhitespace(line) || line.find("Qty") == std::string::npos) continue;
        // One matching line decides for the whole text, and readLegacy gets the lines with their
        // no-break spaces still in place.
        if (quotetext::isLegacyItemLine(text::trimmed(text::replacedAll(line, noBreakSpace, " ")))) {
            QuoteTextImport import;
            quotetext::readLegacy(lines, import);
            return import;
        }
    }

    std::vector<std::string> normalised{lines[0]};
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        std::size_t indentEnd = 0;
        while (indentEnd < line.size()) {
            if (line[indentEnd] == ' ' || line[indentEnd] == '\t') {
                ++indentEnd;
            } else if (std::string_view(line).substr(indentEnd).starts_with(noBreakSpace)) {
                // Steps over the whole UTF-8 sequence, not just one byte of it.
                indentEnd += noBreakSpace.size();
            } else {
                break;
            }
        }
        // isIndented knows only plain spaces and tabs, so a line indented with no-break spaces
        // would otherwise be taken for an item.
        const std::string indentation = text::replacedAll(line.substr(0, indentEnd), noBreakSpace, " ");
        const std::string rest = line.substr(indentEnd);
        // In unindented lines the spaces become plain because the item patterns and prefixes
        // expect them. Indented lines are description text and keep their inner no-break spaces.
        normalised.push_back(indentation + (indentEnd == 0 ? text::replacedAll(rest, noBreakSpace, " ") : rest));
    }
    return readCurrent(normalised);
}

}  // namespace tarnel
