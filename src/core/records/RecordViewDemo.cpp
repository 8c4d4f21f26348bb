/*
 * Plays out a save on demo data, without a server: applyingDemo returns a changed copy of the
 * loaded record, and demoRefusal tells whether the save would be turned down. Both take their
 * amounts from demoTotals, which compares the input with the loaded record and uses demoCharges
 * for the charges. The loaded record itself is never modified, and the comparisons depend on that.
 */
#include "core/catalog/InventoryItem.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/records/RecordInput.h"
#include "core/records/RecordView.h"

#include <algorithm>
#include <map>

namespace tarnel {

namespace {

// The position keeps ids apart within one save, and the random part makes a clash with lines added
// by earlier saves unlikely.
std::string demoLineID(std::size_t position)
{
    return "demo-" + randomUUIDText().substr(0, 8) + "-" + std::to_string(position);
}

// Null pointers are skipped, so callers can list sources that may not exist. The result refers to
// one of the given strings or to the static empty one, so it must be copied before those strings
// go away.
const std::string& firstNonEmpty(std::initializer_list<const std::string*> texts)
{
    static const std::string empty;
    for (const std::string* text : texts)
        if (text && !text->empty()) return *text;
    return empty;
}

// Holds pointers into the catalog, which must outlive the maps and stay unchanged. SKU keys are
// lowercased, so a lookup must lowercase its key too; ids match exactly.
struct CatalogMaps {
    std::map<std::string, const InventoryItem*> bySKU;
    std::map<std::string, const InventoryItem*> byID;

    explicit CatalogMaps(const std::vector<InventoryItem>& catalog)
    {
        // The earlier item keeps a shared key.
        for (const InventoryItem& item : catalog) {
            bySKU.emplace(text::lowercased(item.sku), &item);
            byID.emplace(item.id, &item);
        }
    }

    const InventoryItem* find(const std::map<std::string, const InventoryItem*>& map, const std::string& key) const
    {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : found->second;
    }
};

}  // namespace

RecordView RecordView::applyingDemo(const RecordInput& input, const std::vector<InventoryItem>& catalog,
                                    const std::vector<RecordSalesperson>& salespeople) const
{
    RecordView result = *this;
    result.charges = demoCharges(input);
    // When the id is unchanged the loaded salesperson stays, name included, even if the list
    // doesn't have that person.
    if (input.salespersonID && (!salesperson || salesperson->id != *input.salespersonID)) {
        const auto known = std::find_if(salespeople.begin(), salespeople.end(), [&](const RecordSalesperson& person) {
            return person.id == *input.salespersonID;
        });
        // An id missing from the list still gets a readable name, such as "Salesperson 12".
        result.salesperson = known != salespeople.end()
                                 ? *known
                                 : RecordSalesperson{*input.salespersonID, "Salesperson " + *input.salespersonID, ""};
    }
    result.reference = input.reference;
    result.notes = input.notes;
    result.terms = input.terms;
    result.dueDate = input.dueDate.empty() ? std::nullopt : std::optional<std::string>(input.dueDate);
    // An empty date leaves the loaded one, unlike the due date above, which an empty text clears.
    if (input.date && !input.date->empty()) result.date = *input.date;
    result.billing = input.billing;
    result.shipping = input.shipping;

    const bool linesChanged = linesChange(input);
    if (linesChanged) {
        const CatalogMaps maps(catalog);
        // This empties only the copy; original() still finds the loaded lines in this record.
        result.lines.clear();
        for (std::size_t position = 0; position < input.lines.size(); ++position) {
            const RecordLineInput& line = input.lines[position];
            const RecordLine* loaded = original(line);
            RecordLine mapped;
            mapped.lineID = line.lineID ? *line.lineID : demoLineID(position);
            // A section line keeps its default amounts and no total, and never reaches the catalog
            // lookup.
            if (line.category) {
                mapped.category = line.category;
                mapped.name = line.name ? *line.name : loaded ? loaded->name : "";
                mapped.description = line.description;
                result.lines.push_back(std::move(mapped));
                continue;
            }
            const InventoryItem* item = nullptr;
            if (line.sku && !line.sku->empty()) item = maps.find(maps.bySKU, text::lowercased(*line.sku));
            // The id is consulted only when the SKU found nothing and the id differs from the
            // loaded one. A line that keeps its item by id thus keeps its loaded name and unit,
            // whatever the catalog now says.
            if (!item && line.itemID && (!loaded || loaded->itemID != *line.itemID))
                item = maps.find(maps.byID, *line.itemID);
            const std::string* sku = line.sku ? &*line.sku : nullptr;
            mapped.itemID = firstNonEmpty({item ? &item->id : nullptr, loaded ? &loaded->itemID : nullptr});
            mapped.sku = firstNonEmpty({sku, loaded ? &loaded->sku : nullptr});
            // The SKU comes before the loaded name, so a line pointed at a SKU the catalog lacks
            // shows that SKU, not the previous item's name.
            mapped.name = firstNonEmpty({item ? &item->name : nullptr, sku, loaded ? &loaded->name : nullptr});
            mapped.description = line.description;
            mapped.quantity = line.quantity;
            mapped.rate = line.rate;
            mapped.unit = firstNonEmpty({item ? &item->unit : nullptr, loaded ? &loaded->unit : nullptr});
            mapped.total = amount(line, 2);
            result.lines.push_back(std::move(mapped));
        }
    }
    // Asked of the loaded record, not of the copy, because the new balance is measured from the
    // loaded total.
    const Totals totals = demoTotals(input);
    result.subtotal = totals.subtotal;
    result.total = totals.total;
    result.balance = totals.balance;
    return result;
}

std::optional<RecordCharges> RecordView::demoCharges(const RecordInput& input) const
{
    // Without charges on either side there is nothing to merge, and the loaded value stands, set
    // or not.
    if (!input.charges || !charges) return charges;
    RecordCharges merged = *charges;
    merged.discount = input.charges->discount;
    merged.discountBeforeTax = input.charges->discountBeforeTax;
    merged.shipping = input.charges->shipping;
    merged.adjustment = input.charges->adjustment;
    // Otherwise the loaded description stays, as does any other field not copied here.
    if (input.charges->sendsAdjustmentDescription())
        merged.adjustmentDescription = text::trimmed(input.charges->adjustmentDescription);
    return merged;
}

RecordView::Totals RecordView::demoTotals(const RecordInput& input) const
{
    const bool linesChanged = linesChange(input);
    // An edit to the notes alone must not recompute anything, so the loaded amounts come back as
    // they are, even if they don't add up from the lines.
    if (!linesChanged && !chargesChange(input)) return {subtotal, total, balance};
    Decimal newSubtotal;
    if (linesChanged && !input.lines.empty())
        for (const RecordLineInput& line : input.lines) newSubtotal += amount(line, 2);
    else if (!linesChanged && !lines.empty())
        for (const RecordLine& line : lines) newSubtotal += line.total.value_or(Decimal());
    else
        newSubtotal = subtotal.value_or(Decimal());
    Totals after{newSubtotal, newSubtotal, balance};
    // For example, a subtotal of 200 with a discount amount of 20, shipping of 10 and an
    // adjustment of 2 gives 192.
    if (const std::optional<RecordCharges> merged = demoCharges(input))
        after.total = newSubtotal - merged->discountAmount(newSubtotal) + merged->shipping + merged->adjustment;
    // What is owed moves by the change in total; a payment already made stays made.
    if (RecordKind::isMoney(kind)) {
        // With 60 owed of 100, a new total of 130 leaves 90 owed. A record with no balance owes
        // the whole new total; one with a balance but no loaded total keeps its balance, since the
        // change can't be measured.
        if (balance && total)
            after.balance = *balance + (*after.total - *total);
        else if (!balance)
            after.balance = after.total;
    }
    return after;
}

// applyingDemo doesn't run this check, so a caller has to ask here first.
std::optional<std::string> RecordView::demoRefusal(const RecordInput& input) const
{
    if (kind != PlanwrightRecordKind::invoice || !total || !balance) return std::nullopt;
    const Decimal paid = *total - *balance;
    const std::optional<Decimal> after = demoTotals(input).total;
    // Only a total strictly below the paid amount is refused. With 60 owed of 100, 40 is paid: a
    // new total of 40 passes and leaves 0 owed, while 30 is refused with a message naming the
    // missing 10.
    if (!after || !(*after < paid)) return std::nullopt;
    return number + " has " + Format::price(paid, currency, 2) + " paid, so its total can't be less. Take " +
           Format::price(paid - *after, currency, 2) +
           " of its payments off it in the payment editor, or refund the sale, before lowering its total.";
}

}  // namespace tarnel
