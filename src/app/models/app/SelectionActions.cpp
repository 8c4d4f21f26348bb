/*
 * Works out the stock, quote changes and copies for whatever is selected, reading the application
 * model anew at each call and keeping no selection of its own. Quote changes go through the quote
 * model and are told with a toast. Copies come together in copy, which hands the text to the
 * function given at construction and then shows the toast. What adding, the identifier and the
 * selection mean is left to the active mode, while the item and customer copies read their own
 * directory's selection.
 */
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
    // The basis is read from the preferences at each call, so a changed choice counts from the
    // next call on.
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
    // A copy, since selected() gives a reference into the directory and the name is still needed
    // after the quote has changed.
    const InventoryItem item = *selected;
    QuoteModel& quote = app_.quote();
    quote.add(item);
    app_.showToast(quoteToastName(item) + " added \u00B7 " + Format::quantity(quote.itemCount()) + " in quote",
                   ToastKind::confirmation);
}

void SelectionActions::removeSelectedFromQuote()
{
    const std::optional<InventoryItem>& selected = app_.itemDirectory().selected();
    // Outside the items mode this does nothing, even where the items directory still holds a
    // selection.
    if (app_.searchMode() != SearchMode::items || !selected) return;
    const InventoryItem item = *selected;
    QuoteModel& quote = app_.quote();
    // The item may stand on several lines (rooms, an imported quote): it is on the quote while any
    // of them is its, and what is left counts them all.
    const std::optional<Decimal> held = app_.itemDirectory().quoteQuantity(item.id);
    const std::optional<std::string> lineID = lineToTakeOneFrom(item);
    // Both must be there: the quantity over the whole quote for the count in the toast, and one
    // line to take from.
    if (!held || !lineID) {
        app_.showToast(quoteToastName(item) + " is not in the quote", ToastKind::notice);
        return;
    }
    const Decimal before = quote.lineQuantity(*lineID).value_or(Decimal());
    const std::optional<Decimal> after = quote.subtractOne(item, *lineID);
    // The quote model took nothing off, so no toast claims a removal.
    if (!after) return;
    // Only what really left the line is taken from the item's total. With 2 and 3 on two lines,
    // held is 5; taking one from the first gives before 2 and after 1, so 4 are left. A line going
    // from 0.5 to 0 lowers the total by 0.5, not by 1.
    const Decimal left = *held - (before - *after);
    if (!(left > Decimal()))
        app_.showToast(quoteToastName(item) + " removed \u00B7 " + Format::quantity(quote.itemCount()) + " in quote",
                       ToastKind::confirmation);
    else
        app_.showToast("One " + quoteToastName(item) + " removed \u00B7 " + Format::quantity(left) + " left",
                       ToastKind::confirmation);
}

// The line of the item's own identity while there is one, else the first line that is the item's.
std::optional<std::string> SelectionActions::lineToTakeOneFrom(const InventoryItem& item) const
{
    const QuoteModel& quote = app_.quote();
    if (quote.lineQuantity(item.id)) return item.id;
    for (const QuoteDraftLine& line : quote.lines()) {
        // A line's own id can differ from the item's, so each line is resolved to its item first;
        // a line that resolves to none is passed over. The id returned is the line's, which
        // subtractOne needs.
        const std::optional<InventoryItem> found = app_.lineItem(line);
        if (found && found->id == item.id) return line.id();
    }
    return std::nullopt;
}

// MARK: copying

void SelectionActions::copy(const std::string& text, const std::string& label)
{
    // An empty text leaves the clipboard as it was and shows no toast, so callers may pass a field
    // that is blank.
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
    // Without an organization the summary gets an empty currency code and 2 decimals. The outer
    // optional is always filled, so an unknown stock is passed as a given but empty value,
    // distinct from no value at all. The pointer to the unassembled item is to a local and holds
    // only for this call.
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

#include "moc_SelectionActions.cpp"
