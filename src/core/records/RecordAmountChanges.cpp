/*
 * Works out what an edit does to a record's amounts, so the user can confirm it before saving.
 * amountChanges() first asks linesChange() and chargesChange() whether anything differs, then
 * builds rows for lines, removed lines and charges, and finally the two totals. amount() prices a
 * line for both the rows and the subtotal, which keeps them in agreement. Lines are matched to the
 * loaded record by line ID.
 */
#include "core/common/Text.h"
#include "core/records/RecordInput.h"
#include "core/records/RecordView.h"

#include <set>

namespace tarnel {

namespace {

// Counted in graphemes and including the ellipsis: a longer label keeps its first 59.
constexpr std::size_t labelLimit = 60;

// The side of a discount row: its amount, or its text when percentages are involved.
struct DiscountSide {
    std::optional<Decimal> amount;
    std::string text;
};

// No discount gives zero and "None", a flat one its value and no text, and a percentage no amount
// but a text such as "12.5%".
DiscountSide discountSide(const std::optional<RecordCharges::Discount>& discount)
{
    if (!discount) return {Decimal(), "None"};
    if (!discount->percent) return {discount->value, ""};
    return {std::nullopt, discount->value.toString() + "%"};
}

}  // namespace

// Null for a line without an ID or with one the record doesn't have. Otherwise the pointer leads
// into `lines` and holds only while they stay unchanged.
const RecordLine* RecordView::original(const RecordLineInput& line) const
{
    if (!line.lineID) return nullptr;
    for (const RecordLine& loaded : lines)
        if (loaded.lineID == *line.lineID) return &loaded;
    return nullptr;
}

// Category lines cost nothing. A line whose quantity and rate are as loaded keeps its loaded
// total, so a total that differs from the plain product doesn't show up as a change. Otherwise the
// product is rounded: 3 x 0.335 is 1.005, which gives 1.01 at precision 2. A precision below 1
// rounds to whole units.
Decimal RecordView::amount(const RecordLineInput& line, int precision) const
{
    if (line.category) return Decimal();
    const RecordLine* loaded = original(line);
    if (loaded && loaded->quantity == line.quantity && loaded->rate == line.rate && loaded->total)
        return *loaded->total;
    return (line.quantity * line.rate).roundedHalfAwayFromZero(precision < 1 ? 0 : precision);
}

// Adds amounts that are already rounded, so the sum matches the rows shown. At precision 2, two
// lines of 0.005 give 0.02, where rounding the sum would give 0.01.
Decimal RecordView::subtotalFor(const RecordInput& input, int precision) const
{
    Decimal sum;
    for (const RecordLineInput& line : input.trimmed().lines) sum += amount(line, precision);
    return sum;
}

// Compares position by position, so reordering lines counts as a change even when each line is the
// same.
bool RecordView::linesChange(const RecordInput& input) const
{
    const std::vector<RecordLineInput> given = input.trimmed().lines;
    // Also keeps lines[at] within range in the loop below.
    if (given.size() != lines.size()) return true;
    for (std::size_t at = 0; at < given.size(); ++at) {
        const RecordLineInput& line = given[at];
        const RecordLine& loaded = lines[at];
        if (!line.lineID || *line.lineID != loaded.lineID) return true;
        // An SKU the input leaves unset is not compared. The item ID below works the same way, and
        // there an empty one is passed over too.
        if (line.sku && *line.sku != loaded.sku) return true;
        if (line.category != loaded.category) return true;
        if (line.category && line.name.value_or(loaded.name) != text::trimmed(loaded.name)) return true;
        if (line.itemID && !line.itemID->empty() && *line.itemID != loaded.itemID) return true;
        if (line.description != text::trimmed(loaded.description)) return true;
        if (line.quantity != loaded.quantity || line.rate != loaded.rate) return true;
    }
    return false;
}

// Charges missing on either side count as unchanged, so amountChanges() may dereference both once
// this is true.
bool RecordView::chargesChange(const RecordInput& input) const
{
    return input.charges && charges && !input.charges->sameAs(*charges);
}

std::string RecordView::label(std::string_view sku, std::string_view description, std::string_view name,
                              std::optional<int> number)
{
    std::vector<std::string> parts;
    for (const std::string& part : {text::trimmed(sku), text::trimmed(name.empty() ? description : name)})
        if (!part.empty()) parts.push_back(part);
    std::string joined = text::joined(parts, " \u00b7 ");
    if (text::graphemeCount(joined) > labelLimit) joined = text::firstGraphemes(joined, labelLimit - 1) + "\u2026";
    if (!number) return joined.empty() ? "A removed line" : joined;
    std::string label = "Line " + std::to_string(*number);
    if (!joined.empty()) label += ": " + joined;
    return label;
}

// Nothing is returned only when neither lines nor charges differ. An edit to a description alone
// still gives a confirmation, though a line with a loaded total then adds no row.
std::optional<RecordAmountConfirmation> RecordView::amountChanges(const RecordInput& input, int precision) const
{
    const bool linesChanged = linesChange(input);
    const bool chargesChanged = chargesChange(input);
    if (!linesChanged && !chargesChanged) return std::nullopt;
    const RecordInput given = input.trimmed();
    RecordAmountConfirmation confirmation;

    int position = 0;
    std::set<std::string> keptIDs;
    for (const RecordLineInput& line : given.lines) {
        // Category lines are counted and their IDs kept before they are skipped, so the numbers in
        // the labels are positions among all the lines.
        ++position;
        if (line.lineID) keptIDs.insert(*line.lineID);
        if (line.category) continue;
        const RecordLine* loaded = original(line);
        const Decimal newAmount = amount(line, precision);
        const std::string sku = line.sku ? *line.sku : loaded ? loaded->sku : "";
        std::string rowLabel = label(sku, line.description, loaded ? loaded->name : "", position);
        // A loaded line without a total is shown like an added one, with no old amount.
        if (!loaded || !loaded->total)
            confirmation.changes.push_back({std::move(rowLabel), std::nullopt, newAmount, std::nullopt, std::nullopt});
        else if (*loaded->total != newAmount)
            confirmation.changes.push_back({std::move(rowLabel), loaded->total, newAmount, std::nullopt, std::nullopt});
    }
    // What is left are loaded lines whose ID the input no longer has. They get no number, having
    // no position in the edited record.
    for (const RecordLine& loaded : lines) {
        if (loaded.category || keptIDs.count(loaded.lineID)) continue;
        confirmation.changes.push_back({label(loaded.sku, loaded.description, loaded.name, std::nullopt), loaded.total,
                                        std::nullopt, std::nullopt, std::nullopt});
    }

    if (chargesChanged) {
        const RecordCharges& before = *charges;
        const RecordCharges& after = *input.charges;
        if ((before.discount || after.discount) && before.discount != after.discount) {
            const DiscountSide old = discountSide(before.discount);
            const DiscountSide now = discountSide(after.discount);
            const bool percent =
                (before.discount && before.discount->percent) || (after.discount && after.discount->percent);
            RecordAmountChange row{"Discount", old.amount, now.amount, std::nullopt, std::nullopt};
            // Texts are used only if a percentage is involved. Removing a 10% discount shows "10%"
            // and "None", while removing a flat 10 shows the amounts 10 and 0.
            if (percent) {
                if (!old.text.empty()) row.oldText = old.text;
                if (!now.text.empty()) row.newText = now.text;
            }
            confirmation.changes.push_back(std::move(row));
        }
        if (before.shipping != after.shipping)
            confirmation.changes.push_back({"Shipping", before.shipping, after.shipping, std::nullopt, std::nullopt});
        const std::string description = text::trimmed(after.adjustmentDescription);
        if (before.adjustment != after.adjustment || description != before.adjustmentDescription)
            confirmation.changes.push_back({description.empty() ? "Adjustment" : "Adjustment: " + description,
                                            before.adjustment, after.adjustment, std::nullopt, std::nullopt});
    }

    // The record's own subtotal is preferred. Without one the line totals are added up, a missing
    // total counting as zero.
    if (subtotal)
        confirmation.oldTotal = *subtotal;
    else
        for (const RecordLine& line : lines) confirmation.oldTotal += line.total.value_or(Decimal());
    // If only charges changed, both totals are equal, since charges are not part of them.
    confirmation.newTotal = linesChanged ? subtotalFor(input, precision) : confirmation.oldTotal;
    return confirmation;
}

}  // namespace tarnel
