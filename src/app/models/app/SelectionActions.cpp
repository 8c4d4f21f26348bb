#include "app/models/app/AppModel.h"

#include "core/common/Format.h"

namespace tarnel {

namespace {

// What a toast calls an item: its SKU, or its name when it has none.
std::string quoteToastName(const InventoryItem& item) { return item.sku.empty() ? item.name : item.sku; }

}  // namespace

std::optional<Decimal> AppModel::availableForSale(const InventoryItem& item) const
{
    return stockCatalog().availableForSale(item, catalog().details(), preferences_.basis);
}

std::optional<InventoryItem> AppModel::unassembledStockItem(const InventoryItem& item) const
{
    return stockCatalog().unassembled(item, catalog().details());
}

// MARK: the quote

void AppModel::addSelectedToQuote() { active().addToQuote(*this); }

void AppModel::addSelectedItemToQuote()
{
    const std::optional<InventoryItem>& selected = itemDirectory_->selected();
    if (!selected) return;
    const InventoryItem item = *selected;
    quote_->add(item);
    showToast(quoteToastName(item) + " added \u00B7 " + Format::quantity(quote_->itemCount()) + " in quote");
}

void AppModel::removeSelectedFromQuote()
{
    const std::optional<InventoryItem>& selected = itemDirectory_->selected();
    if (searchMode_ != SearchMode::items || !selected) return;
    const InventoryItem item = *selected;
    if (!quote_->quantity(item.id)) {
        showToast(quoteToastName(item) + " is not in the quote");
        return;
    }
    const std::optional<Decimal> left = quote_->subtractOne(item);
    if (!left) return;
    if (left->isZero())
        showToast(quoteToastName(item) + " removed \u00B7 " + Format::quantity(quote_->itemCount()) + " in quote");
    else
        showToast("One " + quoteToastName(item) + " removed \u00B7 " + Format::quantity(*left) + " left");
}

// MARK: copying

void AppModel::copy(const std::string& text, const std::string& label)
{
    if (text.empty()) return;
    settings_.copyText(text);
    showToast(label + " copied");
}

void AppModel::copySKU()
{
    if (const auto& selected = itemDirectory_->selected()) copy(selected->sku, "SKU");
}

void AppModel::copyDescription()
{
    if (const auto& selected = itemDirectory_->selected()) copy(selected->invoiceDescription, "Description");
}

void AppModel::copyAll()
{
    const std::optional<InventoryItem>& selected = itemDirectory_->selected();
    if (!selected) return;
    const std::optional<Organization> shown = organization();
    const std::optional<InventoryItem> unassembled = unassembledStockItem(*selected);
    copy(selected->copySummary(shown ? shown->currencyCode : std::string(), shown ? shown->pricePrecision : 2,
                               preferences_.basis, std::optional<std::optional<Decimal>>(availableForSale(*selected)),
                               unassembled ? &*unassembled : nullptr),
         "Item details");
}

void AppModel::copyIdentifier()
{
    if (const std::optional<DirectoryCopy> copied = active().identifierCopy()) copy(copied->text, copied->label);
}

void AppModel::copySelection()
{
    if (const std::optional<DirectoryCopy> copied = active().selectionCopy()) copy(copied->text, copied->label);
}

}  // namespace tarnel
