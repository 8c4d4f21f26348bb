/*
 * Carries out the user's actions on the selected record: adding to and removing from the quote,
 * and copying text. Some work on selected_, the selected item, while others ask the active mode,
 * so the same action fits other kinds of record. Copying ends in copy(), which sets the text and
 * shows the toast.
 */
#include "app/models/app/AppModel.h"

#include "core/common/Format.h"

namespace tarnel {

namespace {

// What a toast calls an item: its SKU, or its name when it has none.
std::string quoteToastName(const InventoryItem& item) { return item.sku.empty() ? item.name : item.sku; }

}  // namespace

std::optional<Decimal> AppModel::availableForSale(const InventoryItem& item) const
{
    return stockCatalog().availableForSale(item, details_, preferences_.basis);
}

std::optional<InventoryItem> AppModel::unassembledStockItem(const InventoryItem& item) const
{
    return stockCatalog().unassembled(item, details_);
}

// MARK: the quote

void AppModel::addSelectedToQuote() { active().addToQuote(*this); }

void AppModel::addSelectedItemToQuote()
{
    if (!selected_) return;
    const InventoryItem item = *selected_;
    quote_->add(item);
    showToast(quoteToastName(item) + " added \u00B7 " + Format::quantity(quote_->itemCount()) + " in quote");
}

// Takes one off and words the toast by what remains: from 3, "One B30 removed" with 2 left; from
// 1, "B30 removed" with the count for the whole quote.
void AppModel::removeSelectedFromQuote()
{
    if (searchMode_ != SearchMode::items || !selected_) return;
    const InventoryItem item = *selected_;
    if (!quote_->quantity(item.id)) {
        showToast(quoteToastName(item) + " is not in the quote");
        return;
    }
    const std::optional<Decimal> left = quote_->subtractOne(item);
    // No amount means nothing was subtracted to report, so no toast appears.
    if (!left) return;
    if (left->isZero())
        showToast(quoteToastName(item) + " removed \u00B7 " + Format::quantity(quote_->itemCount()) + " in quote");
    else
        showToast("One " + quoteToastName(item) + " removed \u00B7 " + Format::quantity(*left) + " left");
}

// MARK: copying

void AppModel::copy(const std::string& text, const std::string& label)
{
    // Empty text leaves the clipboard as it was and shows no toast, as when copying the SKU of an
    // item without one.
    if (text.empty()) return;
    settings_.copyText(text);
    showToast(label + " copied");
}

void AppModel::copySKU()
{
    if (selected_) copy(selected_->sku, "SKU");
}

void AppModel::copyDescription()
{
    if (selected_) copy(selected_->invoiceDescription, "Description");
}

void AppModel::copyAll()
{
    if (!selected_) return;
    const std::optional<Organization> shown = organization();
    const std::optional<InventoryItem> unassembled = unassembledStockItem(*selected_);
    // The nested optional separates two cases: the outer one says availability was worked out
    // here, and an empty inner one says the amount is unknown. Without an organization, prices get
    // no currency and two decimals.
    copy(selected_->copySummary(shown ? shown->currencyCode : std::string(), shown ? shown->pricePrecision : 2,
                                preferences_.basis, std::optional<std::optional<Decimal>>(availableForSale(*selected_)),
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
