#include "app/models/app/SelectionActions.h"

#include "app/models/app/AppModel.h"
#include "core/common/Format.h"

namespace tarnel {

namespace {

// What a toast calls an item: its SKU, or its name when it has none.
std::string quoteToastName(const InventoryItem& item) { return item.sku.empty() ? item.name : item.sku; }

}  // namespace

SelectionActions::SelectionActions(AppModel& app, std::function<void(const std::string&)> copyText)
    : QObject(&app), app_(app), copyText_(std::move(copyText))
{
}

std::optional<Decimal> SelectionActions::availableForSale(const InventoryItem& item) const
{
    const QuoteStockCatalog& stock = app_.itemDirectory().synced().lines().stockCatalog();
    return stock.availableForSale(item, app_.catalog().details(), app_.preferences().basis);
}

std::optional<InventoryItem> SelectionActions::unassembledStockItem(const InventoryItem& item) const
{
    return app_.itemDirectory().synced().lines().stockCatalog().unassembled(item, app_.catalog().details());
}

// MARK: the quote

void SelectionActions::addSelectedToQuote() { app_.active().addToQuote(app_); }

void SelectionActions::addSelectedItemToQuote()
{
    const std::optional<InventoryItem>& selected = app_.itemDirectory().selected();
    if (!selected) return;
    const InventoryItem item = *selected;
    QuoteModel& quote = app_.quote();
    quote.add(item);
    app_.showToast(quoteToastName(item) + " added \u00B7 " + Format::quantity(quote.itemCount()) + " in quote",
                   ToastKind::confirmation);
}

void SelectionActions::removeSelectedFromQuote()
{
    const std::optional<InventoryItem>& selected = app_.itemDirectory().selected();
    if (app_.searchMode() != SearchMode::items || !selected) return;
    const InventoryItem item = *selected;
    QuoteModel& quote = app_.quote();
    if (!quote.quantity(item.id)) {
        app_.showToast(quoteToastName(item) + " is not in the quote", ToastKind::notice);
        return;
    }
    const std::optional<Decimal> left = quote.subtractOne(item);
    if (!left) return;
    if (left->isZero())
        app_.showToast(quoteToastName(item) + " removed \u00B7 " + Format::quantity(quote.itemCount()) + " in quote",
                       ToastKind::confirmation);
    else
        app_.showToast("One " + quoteToastName(item) + " removed \u00B7 " + Format::quantity(*left) + " left",
                       ToastKind::confirmation);
}

// MARK: copying

void SelectionActions::copy(const std::string& text, const std::string& label)
{
    if (text.empty()) return;
    copyText_(text);
    app_.showToast(label + " copied", ToastKind::confirmation);
}

void SelectionActions::copySKU()
{
    if (const auto& selected = app_.itemDirectory().selected()) copy(selected->sku, "SKU");
}

void SelectionActions::copySKU(const InventoryItem& item)
{
    if (!item.sku.empty()) copy(item.sku, "SKU");
}

void SelectionActions::copyDescription()
{
    if (const auto& selected = app_.itemDirectory().selected()) copy(selected->invoiceDescription, "Description");
}

void SelectionActions::copyAll()
{
    const std::optional<InventoryItem>& selected = app_.itemDirectory().selected();
    if (!selected) return;
    const std::optional<Organization> shown = app_.organization();
    const std::optional<InventoryItem> unassembled = unassembledStockItem(*selected);
    const StockBasis basis = app_.preferences().basis;
    copy(selected->copySummary(shown ? shown->currencyCode : std::string(), shown ? shown->pricePrecision : 2, basis,
                               std::optional<std::optional<Decimal>>(availableForSale(*selected)),
                               unassembled ? &*unassembled : nullptr),
         "Item details");
}

void SelectionActions::copyIdentifier()
{
    if (const std::optional<DirectoryCopy> copied = app_.active().identifierCopy()) copy(copied->text, copied->label);
}

void SelectionActions::copySelection()
{
    if (const std::optional<DirectoryCopy> copied = app_.active().selectionCopy()) copy(copied->text, copied->label);
}

void SelectionActions::copyCustomer()
{
    if (const auto& customer = app_.customers().selected()) copy(customer->copySummary(), "Customer details");
}

void SelectionActions::copyText(const QString& text, const QString& label)
{
    copy(text.toStdString(), label.toStdString());
}

}  // namespace tarnel
