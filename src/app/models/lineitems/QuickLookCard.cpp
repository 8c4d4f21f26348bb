/*
 * Builds the quick look card's words as one map and keeps it in step with the application model.
 * The line's own item supplies the identity, the model is asked for its current copy of that item,
 * and the result is worded in the current locale. Setting either source, or a change signal from
 * the model, leads to the same full rebuild, which is announced only when the resulting map
 * differs. The card's two open actions resolve the item again at the time of the click, so they
 * act on what the model holds then.
 */
#include "app/models/lineitems/QuickLookCard.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/app/LineItemsModel.h"
#include "app/models/app/QuoteStockModel.h"
#include "app/panel/ItemTexts.h"
#include "app/platform/QtText.h"
#include "core/catalog/ItemFreshness.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/quote/QuoteLineStock.h"

#include <QVariantList>

namespace tarnel {

namespace {

// A composite's tracked components, one row each; other kinds and composites without a component
// list give no rows. Two of a component with SKU BOLT is labelled "2 × BOLT", and the name stands
// in for an empty SKU.
QVariantList componentRows(const InventoryItem& item, StockBasis basis, const std::string& locale)
{
    QVariantList rows;
    if (item.kind != ItemKind::composite || !item.components) return rows;
    for (const InventoryComponent& component : *item.components) {
        if (component.item.tracksInventory != true) continue;
        // A component whose stock read failed shows the figure for an unknown amount, so a
        // leftover number is not taken for current stock.
        const std::optional<Decimal> available = component.stockError ? std::nullopt : component.item.available(basis);
        const std::string& name = component.item.sku.empty() ? component.item.name : component.item.sku;
        QVariantMap row;
        row[QStringLiteral("id")] = qtText(component.id);
        row[QStringLiteral("label")] = ItemTexts::figure(component.quantity, locale) + qtText(" \u00D7 " + name);
        row[QStringLiteral("figure")] = ItemTexts::figure(available, locale);
        rows.append(row);
    }
    return rows;
}

// Reads everything afresh from the model at each call, which is why connectModel must listen to
// each source used here. A new text that depends on another part of the model needs its signal
// added there too.
QVariantMap cardTexts(const AppModel& model, const InventoryItem& item)
{
    const std::string locale = Format::currentLocale();
    const StockBasis basis = model.basis();
    const std::optional<InventoryItem> counterpart = model.selection().unassembledStockItem(item);
    const std::optional<Decimal> available = model.selection().availableForSale(item);
    const std::optional<Organization> organization = model.organization();
    const std::string unit = item.unit.empty() ? "units" : item.unit;
    QVariantMap texts;
    texts[QStringLiteral("itemID")] = qtText(item.id);
    texts[QStringLiteral("typeBadge")] = qtText(text::uppercased(item.typeLabel()));
    texts[QStringLiteral("inactive")] = !item.isActive();
    texts[QStringLiteral("name")] = qtText(item.name);
    texts[QStringLiteral("sku")] = item.sku.empty() ? QStringLiteral("No SKU") : qtText(item.sku);
    texts[QStringLiteral("photoSKU")] = qtText(item.sku);
    texts[QStringLiteral("composite")] = item.kind == ItemKind::composite;
    texts[QStringLiteral("price")] =
        qtText(Format::price(item.rate, model.currency().value_or(""), organization ? organization->pricePrecision : 2));
    texts[QStringLiteral("available")] = ItemTexts::figure(available, locale);
    // With a counterpart of SKU KIT-1 and no unit on the item, the caption reads "With KIT-1 · ",
    // the basis title, then " · units".
    const std::string with = counterpart ? "With " + counterpart->sku + " \u00B7 " : "";
    texts[QStringLiteral("availableCaption")] = qtText(with + std::string(title(basis)) + " \u00B7 " + unit);
    texts[QStringLiteral("unknownNote")] = available ? QString() : qtText(unknownStockNote(item, counterpart));
    texts[QStringLiteral("locations")] = ItemTexts::locationRows(item, basis, locale);
    texts[QStringLiteral("components")] = componentRows(item, basis, locale);
    texts[QStringLiteral("freshness")] = qtText(itemFreshness(item, counterpart, basis, model.isDemo(), locale));
    texts[QStringLiteral("inZoho")] = !model.isDemo();
    return texts;
}

}  // namespace

QuickLookCard::QuickLookCard(QObject* parent) : QObject(parent) {}

void QuickLookCard::setAppModel(AppModel* model)
{
    if (app_ == model) return;
    app_ = model;
    connectModel();
    Q_EMIT sourcesChanged();
    redraw();
}

void QuickLookCard::setFallback(const QVariant& item)
{
    fallback_ = item;
    Q_EMIT sourcesChanged();
    redraw();
}

// The fallback is needed even when the catalog has the item, because its id is the key for the
// lookup; without it the card is empty.
std::optional<InventoryItem> QuickLookCard::shown() const
{
    const std::optional<InventoryItem> held = LineItemsModel::lineItemOf(fallback_);
    if (!held || !app_) return held;
    if (auto current = app_->lineItem(held->id, "")) return current;
    return held;
}

void QuickLookCard::openInItems()
{
    if (const auto item = shown(); item && app_) app_->openItem(*item);
}

void QuickLookCard::openInZoho()
{
    if (const auto item = shown(); item && app_) app_->openInZoho(*item);
}

void QuickLookCard::connectModel()
{
    // The old model's connections go first, otherwise a replaced model would keep redrawing this
    // card.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    if (!app_) return;
    // Every change the card's texts read: the catalog, live reads (the selection's and the quote
    // lines'), the organization and demo state, and the stock basis.
    for (auto signal : {&AppModel::catalogChanged, &AppModel::selectionChanged, &AppModel::connectionChanged,
                        &AppModel::preferencesChanged})
        connections_.push_back(connect(app_, signal, this, &QuickLookCard::redraw));
    connections_.push_back(
        connect(&app_->quoteLinesStock(), &QuoteStockModel::quoteStockChanged, this, &QuickLookCard::redraw));
}

void QuickLookCard::redraw()
{
    const std::optional<InventoryItem> item = shown();
    QVariantMap next = item && app_ ? cardTexts(*app_, *item) : QVariantMap();
    // Signals often arrive for changes that don't touch this item; comparing the maps keeps QML
    // from evaluating its bindings again for nothing.
    if (next == texts_) return;
    texts_ = std::move(next);
    Q_EMIT textsChanged();
}

}  // namespace tarnel

#include "moc_QuickLookCard.cpp"
