#include "core/catalog/InventoryItem.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/records/RecordInput.h"
#include "core/records/RecordView.h"

#include <algorithm>
#include <map>

namespace tarnel {

namespace {

std::string demoLineID(std::size_t position)
{
    return "demo-" + randomUUIDText().substr(0, 8) + "-" + std::to_string(position);
}

const std::string& firstNonEmpty(std::initializer_list<const std::string*> texts)
{
    static const std::string empty;
    for (const std::string* text : texts)
        if (text && !text->empty()) return *text;
    return empty;
}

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
    if (input.charges && charges) {
        RecordCharges& merged = *result.charges;
        merged.discount = input.charges->discount;
        merged.discountBeforeTax = input.charges->discountBeforeTax;
        merged.shipping = input.charges->shipping;
        merged.adjustment = input.charges->adjustment;
        if (input.charges->sendsAdjustmentDescription())
            merged.adjustmentDescription = text::trimmed(input.charges->adjustmentDescription);
    }
    if (input.salespersonID && (!salesperson || salesperson->id != *input.salespersonID)) {
        const auto known = std::find_if(salespeople.begin(), salespeople.end(), [&](const RecordSalesperson& person) {
            return person.id == *input.salespersonID;
        });
        result.salesperson = known != salespeople.end()
                                 ? *known
                                 : RecordSalesperson{*input.salespersonID, "Salesperson " + *input.salespersonID, ""};
    }
    result.reference = input.reference;
    result.notes = input.notes;
    result.terms = input.terms;
    result.dueDate = input.dueDate.empty() ? std::nullopt : std::optional<std::string>(input.dueDate);
    if (input.date && !input.date->empty()) result.date = *input.date;
    result.billing = input.billing;
    result.shipping = input.shipping;

    const bool linesChanged = linesChange(input);
    if (linesChanged) {
        const CatalogMaps maps(catalog);
        result.lines.clear();
        for (std::size_t position = 0; position < input.lines.size(); ++position) {
            const RecordLineInput& line = input.lines[position];
            const RecordLine* loaded = original(line);
            RecordLine mapped;
            mapped.lineID = line.lineID ? *line.lineID : demoLineID(position);
            if (line.category) {
                mapped.category = line.category;
                mapped.name = line.name ? *line.name : loaded ? loaded->name : "";
                mapped.description = line.description;
                result.lines.push_back(std::move(mapped));
                continue;
            }
            const InventoryItem* item = nullptr;
            if (line.sku && !line.sku->empty()) item = maps.find(maps.bySKU, text::lowercased(*line.sku));
            if (!item && line.itemID && (!loaded || loaded->itemID != *line.itemID))
                item = maps.find(maps.byID, *line.itemID);
            const std::string* sku = line.sku ? &*line.sku : nullptr;
            mapped.itemID = firstNonEmpty({item ? &item->id : nullptr, loaded ? &loaded->itemID : nullptr});
            mapped.sku = firstNonEmpty({sku, loaded ? &loaded->sku : nullptr});
            mapped.name = firstNonEmpty({item ? &item->name : nullptr, sku, loaded ? &loaded->name : nullptr});
            mapped.description = line.description;
            mapped.quantity = line.quantity;
            mapped.rate = line.rate;
            mapped.unit = firstNonEmpty({item ? &item->unit : nullptr, loaded ? &loaded->unit : nullptr});
            if (loaded && loaded->quantity == line.quantity && loaded->rate == line.rate && loaded->total)
                mapped.total = loaded->total;
            else
                mapped.total = (line.quantity * line.rate).roundedHalfAwayFromZero(2);
            result.lines.push_back(std::move(mapped));
        }
    }

    const bool chargesChanged = input.charges && charges && !input.charges->sameAs(*charges);
    if (linesChanged || chargesChanged) {
        Decimal newSubtotal;
        if (!result.lines.empty())
            for (const RecordLine& line : result.lines) newSubtotal += line.total.value_or(Decimal());
        else
            newSubtotal = subtotal.value_or(Decimal());
        Decimal newTotal = newSubtotal;
        if (result.charges)
            newTotal = newSubtotal - result.charges->discountAmount(newSubtotal) + result.charges->shipping +
                       result.charges->adjustment;
        result.subtotal = newSubtotal;
        result.total = newTotal;
        // What is owed moves by the change in total; a payment already made stays made.
        if (RecordKind::isMoney(kind)) {
            if (balance && total)
                result.balance = *balance + (newTotal - *total);
            else if (!balance)
                result.balance = newTotal;
        }
    }
    return result;
}

}  // namespace tarnel
