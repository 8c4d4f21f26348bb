/*
 * Reads the oldest layout of the copied quote text, given as split lines, into a QuoteTextImport.
 * Header lines are read from the top and the totals from the end, and what lies between them is
 * walked as numbered items, each with an optional description. The currency code is picked up
 * before any amount, because the money reader holds every amount to it. Item lines are cut at
 * their separators by legacyParts, which isLegacyItemLine also uses to recognize such a line.
 * Anything out of place goes to refuse, and the code after such a call relies on it not returning.
 */
#include "core/common/Text.h"
#include "core/quote/QuoteTextFields.h"

namespace tarnel::quotetext {

namespace {

constexpr std::string_view qtySeparator = " | Qty ";
constexpr std::string_view rateSeparator = " | Rate ";
constexpr std::string_view lineTotalSeparator = " | Line total ";

// Where the text after "<digits>. " starts, or nothing.
std::optional<std::size_t> numberedStart(std::string_view line)
{
    // For "12. Bolt" the digit run is 2 and the text starts at 4. A number without both the dot
    // and the space gives nothing.
    const std::size_t digits = digitRun(line, 0);
    if (digits == 0 || line.substr(digits, 2) != ". ") return std::nullopt;
    return digits + 2;
}

// Not provided|(?:[A-Za-z]{3} )?-?[0-9][0-9,]*(?:\.[0-9]+)?
bool isLegacyLineTotal(std::string_view total)
{
    if (total == "Not provided") return true;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::size_t at = 0;
    // "USD -1,250.50" passes: the code and its space move at to 4, the minus to 5, the digits and
    // comma to 10, and the fraction to 13, the size of the text. Where the commas stand is not
    // checked.
    if (total.size() >= 4 && letter(total[0]) && letter(total[1]) && letter(total[2]) && total[3] == ' ') at = 4;
    if (at < total.size() && total[at] == '-') ++at;
    if (digitRun(total, at) == 0) return false;
    while (at < total.size() && ((total[at] >= '0' && total[at] <= '9') || total[at] == ',')) ++at;
    if (at < total.size() && total[at] == '.') {
        const std::size_t fraction = digitRun(total, at + 1);
        if (fraction == 0) return false;
        at += 1 + fraction;
    }
    return at == total.size();
}

// The separators of ^([0-9]+)\. (.+) \| Qty (.+) \| Rate (.+) \| Line total (.+)$ as a
// backtracking engine places them: each part as long as the parts after it allow. Found by
// hand, in linear time, because a long line made of separators sends the engine into hours.
struct LegacyParts {
    std::size_t start;
    std::size_t qty;
    std::size_t rate;
    std::size_t lineTotal;
};

// Searches from the right, so separators repeated inside the name stay in the name. In "1. Bolt |
// Qty 2 | Rate 3 | Line total 6" the text starts at 3 and the separators are found at 24, 15 and
// 7.
std::optional<LegacyParts> legacyParts(std::string_view line)
{
    const auto start = numberedStart(line);
    const std::size_t size = line.size();
    // The extra 1 here and in the checks below keeps at least one character for each part. Each
    // check also comes before the subtraction that needs it, as these unsigned positions would
    // otherwise wrap around.
    if (!start || size < *start + lineTotalSeparator.size() + 1) return std::nullopt;
    const std::size_t lineTotal = line.rfind(lineTotalSeparator, size - lineTotalSeparator.size() - 1);
    if (lineTotal == std::string_view::npos || lineTotal < rateSeparator.size() + 1) return std::nullopt;
    const std::size_t rate = line.rfind(rateSeparator, lineTotal - rateSeparator.size() - 1);
    if (rate == std::string_view::npos || rate < qtySeparator.size() + 1) return std::nullopt;
    const std::size_t qty = line.rfind(qtySeparator, rate - qtySeparator.size() - 1);
    if (qty == std::string_view::npos || qty < *start + 1) return std::nullopt;
    return LegacyParts{*start, qty, rate, lineTotal};
}

constexpr std::string_view descriptionIndent = "   ";

// The legacy money reader: the quote's currency code, when it has one, must lead every amount.
std::optional<Decimal> legacyAmount(std::string_view written, const std::optional<std::string>& currency,
                                    const std::string& field, bool allowsMissing)
{
    // Tested before the currency, since "Not provided" carries no code. With USD, "USD 12.50" is
    // read as 12.50 and a bare "12.50" is refused.
    if (allowsMissing && written == "Not provided") return std::nullopt;
    if (currency) {
        const std::string prefix = *currency + " ";
        if (!written.starts_with(prefix)) refuse(field + " must use the quote's " + *currency + " currency.");
        written.remove_prefix(prefix.size());
    }
    return decimal(written, field);
}

// Deliberately looser than legacyParts: a number and one separator are enough. A damaged item line
// therefore starts an item of its own and is refused as incomplete, instead of vanishing into the
// description before it. The indent is tested on the untrimmed line, so an indented description
// line may look like an item.
bool isNextLegacyItem(const std::string& line)
{
    if (line.starts_with(descriptionIndent)) return false;
    const std::string trimmed = text::trimmed(line);
    if (!numberedStart(trimmed)) return false;
    for (std::string_view marker : {" | Qty ", " | Rate ", " | Line total "}) {
        if (trimmed.find(marker) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

bool isLegacyItemLine(std::string_view line)
{
    const auto parts = legacyParts(line);
    return parts && isLegacyLineTotal(line.substr(parts->lineTotal + lineTotalSeparator.size()));
}

void readLegacy(const std::vector<std::string>& lines, QuoteTextImport& import)
{
    // Holds import by reference and looks up the currency code at each call, so the Currency line
    // read below applies to all the amounts after it.
    const MoneyReader money = [&](std::string_view written, const std::string& field, bool allowsMissing) {
        return legacyAmount(written, import.currencyCode, field, allowsMissing);
    };
    // Eight lines also keep the fixed lookups in range: the optional header lines take index to 5
    // at most, and count - 5 is at least 3.
    if (lines.size() < 8 || text::trimmed(lines[0]) != "Quote") {
        refuse("Paste the complete text produced by Copy text, starting with Quote.");
    }
    auto customer = value(lines[1], "Customer: ");
    if (customer != "Not selected") import.customerName = std::move(customer);
    std::size_t index = 2;
    // The optional lines are accepted in this order only. One out of turn is left standing and
    // fails the "Items:" check. The price list is skipped and not kept.
    if (text::trimmed(lines[index]).starts_with("Currency: ")) import.currencyCode = value(lines[index++], "Currency: ");
    if (text::trimmed(lines[index]).starts_with("Location: ")) import.locationName = value(lines[index++], "Location: ");
    if (text::trimmed(lines[index]).starts_with("Price list: ")) ++index;
    while (index < lines.size() && text::trimmed(lines[index]).empty()) ++index;
    if (index >= lines.size() || text::trimmed(lines[index]) != "Items:") {
        refuse("The quote is missing its Items section.");
    }
    const std::size_t itemsStart = index + 1;

    const std::size_t count = lines.size();
    std::size_t subtotal = count - 4;
    if (text::trimmed(lines[count - 4]).starts_with("Discount: ")) {
        subtotal = count - 5;
        std::string written = value(lines[count - 4], "Discount: ");
        QuoteDiscount discount;
        // "10%" becomes a percentage of 10; without the sign the default kind of QuoteDiscount
        // stays. The sign has to go before the number is read.
        if (written.ends_with('%')) {
            discount.kind = QuoteDiscount::Kind::percentage;
            written.pop_back();
        }
        discount.value = decimal(written, "Discount");
        if (discount.kind == QuoteDiscount::Kind::percentage && discount.value > Decimal(100)) {
            refuse("Invalid discount.");
        }
        import.discount = discount;
    }
    // The blank line before the totals is required. Passing this check also means itemsEnd below
    // can't fall before itemsStart.
    if (itemsStart >= subtotal || !text::trimmed(lines[subtotal - 1]).empty()) {
        refuse("The quote is missing its complete totals section.");
    }
    // Read only so that a malformed amount is refused; the value is dropped, as are the estimated
    // total and the line totals.
    money(value(lines[subtotal], "Subtotal: "), "Subtotal", true);
    // Shipping and tax may come in either order. The shipping amount can be dereferenced because a
    // missing one is not allowed there.
    const bool shippingFirst = text::trimmed(lines[count - 3]).starts_with("Shipping: ");
    const std::string& shipping = lines[shippingFirst ? count - 3 : count - 2];
    const std::string& tax = lines[shippingFirst ? count - 2 : count - 3];
    import.shippingCharge = *money(value(shipping, "Shipping: "), "Shipping", false);
    readTax(text::trimmed(tax), import, money);
    money(value(lines[count - 1], "Estimated total: "), "Estimated total", true);

    const std::size_t itemsEnd = subtotal - 1;
    if (itemsEnd == itemsStart) refuse("The quote has no Items content.");
    // A lone "None" is a quote without items, accepted only after the totals have been read.
    if (itemsEnd == itemsStart + 1 && text::trimmed(lines[itemsStart]) == "None") return;

    std::size_t at = itemsStart;
    while (at < itemsEnd) {
        // The expected number comes from the lines already imported, so import must arrive with
        // none.
        const std::size_t number = import.lines.size() + 1;
        const std::string item = "Item " + std::to_string(number);
        const std::string written = text::trimmed(lines[at]);
        const auto parts = legacyParts(written);
        if (!parts) refuse(item + " is incomplete. Keep its name, quantity, rate, and line total.");
        const std::string_view line = written;
        // Compared as text, so "01." is refused where "1." is expected. The 2 takes off the dot
        // and space that start skips.
        if (line.substr(0, parts->start - 2) != std::to_string(number)) {
            refuse("Items must be numbered in order, starting at 1. Expected item " + std::to_string(number) + ".");
        }
        const std::string identity(line.substr(parts->start, parts->qty - parts->start));
        const std::string quantityText(
            line.substr(parts->qty + qtySeparator.size(), parts->rate - parts->qty - qtySeparator.size()));
        const std::string rateText(
            line.substr(parts->rate + rateSeparator.size(), parts->lineTotal - parts->rate - rateSeparator.size()));
        const std::string lineTotalText(line.substr(parts->lineTotal + lineTotalSeparator.size()));
        std::string sku;
        std::string name = identity;
        // Splits at the first dash: "A-1 — Bolt — long" gives the SKU "A-1" and the name "Bolt —
        // long". Without a dash the whole text is the name and the SKU stays empty.
        if (const auto split = identity.find(" — "); split != std::string::npos) {
            sku = identity.substr(0, split);
            name = identity.substr(split + std::string_view(" — ").size());
        }
        if (text::trimmed(name).empty()) refuse(item + " needs a name.");
        // The first space ends the number: "2 box of 10" is a quantity of 2 in the unit "box of
        // 10". With no space, substr takes the whole text and the unit is empty.
        const auto space = quantityText.find(' ');
        const Decimal quantity = decimal(std::string_view(quantityText).substr(0, space), item + " quantity");
        if (quantity.isZero()) refuse(item + " quantity must be greater than zero.");
        const std::string unit = space == std::string::npos ? std::string() : quantityText.substr(space + 1);
        const auto rate = money(rateText, item + " rate", true);
        money(lineTotalText, item + " line total", true);

        // Starting past the item's own line makes every round move forward, so the outer loop
        // ends.
        std::size_t next = at + 1;
        while (next < itemsEnd && !isNextLegacyItem(lines[next])) ++next;
        std::string description;
        if (next > at + 1) {
            // Only the first description line must be indented; it shows that the lines belong to
            // this item.
            if (!lines[at + 1].starts_with(descriptionIndent)) {
                refuse(item + "'s description or the following item is malformed. Paste the complete copied text.");
            }
            for (std::size_t part = at + 1; part < next; ++part) {
                if (part > at + 1) description += '\n';
                // Older texts wrote a description's further lines without the indent.
                const std::string& further = lines[part];
                // Takes off just the three spaces of the indent, so deeper indentation in a
                // description survives.
                description += further.starts_with(descriptionIndent) ? further.substr(descriptionIndent.size()) : further;
            }
        }
        import.lines.push_back(importedLine(std::move(name), std::move(sku), unit, quantity, rate, description));
        at = next;
    }
}

}  // namespace tarnel::quotetext
