/*
 * Builds the string-keyed maps that views read for a result row and for the selected item's
 * detail, with quantities, prices and dates already formatted. Both row and detail settle the
 * locale once through localeOf and use it throughout, so the figures of one map share a style. The
 * detail takes its nested parts from componentSection, locationRows and freshness, and unknown
 * quantities pass through figure to become a dash. Nothing is kept between calls.
 */
#include "app/panel/ItemTexts.h"

#include "app/platform/QtText.h"
#include "core/catalog/CatalogCategory.h"
#include "core/common/Format.h"
#include "core/common/FormatDate.h"
#include "core/common/Text.h"
#include "core/quote/QuoteLineStock.h"

#include <QVariantList>

namespace tarnel::ItemTexts {

namespace {

std::string localeOf(const ItemTextContext& context)
{
    return context.locale.empty() ? Format::currentLocale() : context.locale;
}

// An item without a unit is counted in "units", so a caption has a word after its figure.
std::string unitOf(const InventoryItem& item) { return item.unit.empty() ? "units" : item.unit; }

// Lists the components whose stock can be shown and gathers the names of those whose tracking is
// unconfirmed into one sentence. While the components are unread the map holds nothing but a false
// "read", so a view has to test that key before the others; a list that was read but is empty
// gives true and no rows.
QVariantMap componentSection(const InventoryItem& item, const ItemTextContext& context, const std::string& locale)
{
    QVariantMap section;
    section[QStringLiteral("read")] = item.components.has_value();
    if (!item.components) return section;
    QVariantList rows;
    std::string unconfirmed;
    bool anyDash = false;
    // The label is that of the assembled item, not of the component: 2 of a component counted in
    // "pcs", in an item labelled "Kit", reads "2 pcs per kit".
    const std::string per = " per " + text::lowercased(item.typeLabel());
    for (const InventoryComponent& component : *item.components) {
        // This test comes first so that a component that holds no stock at all is dropped silently
        // instead of being named as unconfirmed below.
        if (!component.item.tracksStock()) continue;
        if (!component.item.tracksInventory) {
            if (!unconfirmed.empty()) unconfirmed += ", ";
            unconfirmed += component.item.name;
            continue;
        }
        // A stock error outranks any figure the component still carries: the row then shows a dash
        // beside the error text.
        const std::optional<Decimal> available =
            component.stockError ? std::nullopt : component.item.available(context.basis);
        // One unknown figure is enough to set the note for the whole section; later known figures
        // do not clear it.
        anyDash = anyDash || !available;
        QVariantMap row;
        row[QStringLiteral("id")] = qtText(component.id);
        row[QStringLiteral("name")] = qtText(component.item.name);
        row[QStringLiteral("sku")] = qtText(component.item.sku);
        row[QStringLiteral("usage")] = figure(component.quantity, locale) + qtText(" " + unitOf(component.item) + per);
        row[QStringLiteral("error")] = qtText(component.stockError.value_or(""));
        row[QStringLiteral("figure")] = figure(available, locale);
        row[QStringLiteral("unit")] = qtText(unitOf(component.item));
        rows.append(row);
    }
    section[QStringLiteral("rows")] = rows;
    section[QStringLiteral("unconfirmed")] =
        unconfirmed.empty()
            ? QString()
            : qtText("Inventory tracking could not be confirmed for: " + unconfirmed + ". Refresh to try again.");
    section[QStringLiteral("dashNote")] = anyDash;
    return section;
}

// The demo text comes before any date, so demo data never claims a time of reading. Otherwise the
// time is the one that belongs to the chosen basis, and the lead tells a detail reading from a
// catalog one.
QString freshness(const InventoryItem& item, const ItemTextContext& context, const std::string& locale)
{
    if (context.demo)
        return QStringLiteral("Illustrative demo data. Sign in to Brimmoral to see your actual inventory.");
    const std::string lead = item.isDetail ? "Item checked" : "Catalog snapshot";
    return qtText(lead + ": " + Format::dateTime(item.readAt(context.basis), locale, context.timeZone) +
              ". Quantities may change after this time.");
}

}  // namespace

// Zero is a known value and is written as a number; only a missing value becomes the dash.
QString figure(const std::optional<Decimal>& value, const std::string& locale)
{
    return value ? qtText(Format::quantity(*value, locale)) : QStringLiteral("\u2014");
}

// No location is filtered out, so one with zero stock still has its row.
QVariantList locationRows(const InventoryItem& item, StockBasis basis, const std::string& locale)
{
    QVariantList rows;
    for (const StockLocation& location : item.locations) {
        QVariantMap row;
        row[QStringLiteral("id")] = qtText(location.id);
        row[QStringLiteral("name")] = qtText(location.name);
        row[QStringLiteral("figure")] = figure(location.stock.available(basis), locale);
        rows.append(row);
    }
    return rows;
}

// The keys must match the role names of ItemListModel, whose data() looks a text up by role name;
// a key renamed on one side only gives the view an empty value. That model also keeps these texts
// until the item, quote quantity, currency or locale changes, so a text made here from the basis,
// demo flag or time zone would go stale.
QVariantMap row(const InventoryItem& item, const ItemTextContext& context, const std::optional<Decimal>& quoteQuantity)
{
    const std::string locale = localeOf(context);
    QVariantMap row;
    row[QStringLiteral("itemId")] = qtText(item.id);
    row[QStringLiteral("sku")] = item.sku.empty() ? QStringLiteral("No SKU") : qtText(item.sku);
    row[QStringLiteral("name")] = qtText(item.name);
    row[QStringLiteral("price")] = qtText(Format::price(item.rate, context.currency, locale));
    row[QStringLiteral("typeLabel")] = qtText(item.typeLabel());
    row[QStringLiteral("inactive")] = !item.isActive();
    row[QStringLiteral("composite")] = item.kind == ItemKind::composite;
    // Presence decides the mark, not the amount: a quote quantity of zero still marks the row.
    row[QStringLiteral("marked")] = quoteQuantity.has_value();
    row[QStringLiteral("quantity")] = quoteQuantity ? qtText(Format::quantity(*quoteQuantity, locale)) : QString();
    row[QStringLiteral("accessibleName")] = qtText(item.sku + ", " + item.name);
    return row;
}

// The saleable figure arrives from the caller and is not worked out again here; `unassembled`
// affects only the wording around it.
QVariantMap detail(const InventoryItem& item, const ItemTextContext& context, const std::optional<Decimal>& forSale,
                   const std::optional<InventoryItem>& unassembled)
{
    const std::string locale = localeOf(context);
    const bool composite = item.kind == ItemKind::composite;
    const std::string basisTitle(title(context.basis));
    QVariantMap detail;
    detail[QStringLiteral("itemId")] = qtText(item.id);
    detail[QStringLiteral("name")] = qtText(item.name);
    detail[QStringLiteral("sku")] = qtText(item.sku);
    detail[QStringLiteral("typeBadge")] = qtText(text::uppercased(item.typeLabel()));
    // The category is derived from the SKU alone.
    detail[QStringLiteral("categoryBadge")] = qtText(text::uppercased(std::string(title(catalogCategoryOf(item.sku)))));
    detail[QStringLiteral("inactive")] = !item.isActive();
    detail[QStringLiteral("composite")] = composite;
    detail[QStringLiteral("price")] = qtText(Format::price(item.rate, context.currency, locale));
    detail[QStringLiteral("priceCaption")] = qtText("Standard rate \u00B7 " + context.currency);
    detail[QStringLiteral("availableTitle")] =
        composite ? QStringLiteral("Composite available for sale") : QStringLiteral("Available for sale");
    detail[QStringLiteral("available")] = figure(forSale, locale);
    // With an unassembled SKU of "AB-1" and an item without a unit, the caption reads "With AB-1 ·
    // ", the basis title, then " · units"; without an unassembled item it starts at the basis
    // title.
    const std::string with = unassembled ? "With " + unassembled->sku + " \u00B7 " : "";
    detail[QStringLiteral("availableCaption")] = qtText(with + basisTitle + " \u00B7 " + unitOf(item));
    detail[QStringLiteral("availableTip")] =
        unassembled ? qtText("Counts " + unassembled->sku +
                         "'s stock, which this assembled item is built from, with any of its own. Negative balances "
                         "don't subtract.")
                    : QString();
    // The explanation appears only beside a dash; a known figure, zero included, leaves it empty.
    detail[QStringLiteral("unknownNote")] = forSale ? QString() : qtText(unknownStockNote(item, unassembled));
    detail[QStringLiteral("basis")] = qtText(text::lowercased(basisTitle));
    detail[QStringLiteral("description")] = qtText(item.invoiceDescription);
    detail[QStringLiteral("components")] = componentSection(item, context, locale);
    detail[QStringLiteral("locations")] = locationRows(item, context.basis, locale);
    detail[QStringLiteral("freshness")] = freshness(item, context, locale);
    return detail;
}

}  // namespace tarnel::ItemTexts
