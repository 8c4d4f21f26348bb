/*
 * Turns the directory's results, selection, preferences and quote into what the items mode
 * displays. Signals from the directory and the quote run updateRows and updateDetail, which read
 * the current state afresh and hand it to the list model or to detail_, while the other getters
 * ask the directory at each call. Choices go the other way: a setter parses the raw text and
 * writes it to the directory, and the display follows only when the directory signals back.
 */
#include "app/panel/ItemPanel.h"

#include "app/panel/ItemTexts.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"

#include <algorithm>

namespace tarnel {

namespace {

// Locale and time zone stay empty here, which selects the user's own; without an organization the
// currency is empty too.
ItemTextContext textContext(const ItemDirectory& items)
{
    const std::optional<Organization> shown = items.organization();
    ItemTextContext context;
    context.currency = shown ? shown->currencyCode : std::string();
    context.basis = items.preferences().basis;
    context.demo = items.isDemo();
    return context;
}

}  // namespace

ItemPanel::ItemPanel(ItemDirectory& items, QObject* parent) : QObject(parent), items_(items)
{
    // Rows and detail are rebuilt before changed goes out, so a view that reads again on that
    // signal finds them already up to date.
    const auto redraw = [this] {
        updateRows();
        updateDetail();
        Q_EMIT changed();
    };
    const auto rowsChanged = [this] {
        updateRows();
        Q_EMIT changed();
    };
    connect(&items_, &ItemDirectory::listChanged, this, rowsChanged);
    connect(&items_, &Directory::selectionChanged, this, &ItemPanel::updateDetail);
    connect(&items_, &ItemDirectory::refreshingChanged, this, &ItemPanel::updateDetail);
    connect(&items_, &ItemDirectory::readingChanged, this, redraw);
    connect(&items_, &ItemDirectory::catalogChanged, this, &ItemPanel::changed);
    // A row carries its quantity in the quote, so a quote change rebuilds the rows; the detail is
    // not built from the quote and is left alone.
    connect(&items_.quote(), &QuoteModel::quoteChanged, this, rowsChanged);
    // Signals report later changes only, so what the directory already holds is drawn once here.
    updateRows();
    updateDetail();
}

void ItemPanel::updateRows()
{
    std::vector<ItemRowSource> rows;
    rows.reserve(items_.results().size());
    const auto& onQuote = items_.quoteQuantities();
    for (const InventoryItem& item : items_.results()) {
        // Quantities are looked up by item id. An item missing from the quote gets no value rather
        // than zero, and that absence is what leaves its row unmarked.
        const auto held = onQuote.find(item.id);
        rows.push_back({item, held == onQuote.end() ? std::nullopt : std::optional<Decimal>(held->second)});
    }
    rows_.setRows(std::move(rows), textContext(items_));
}

void ItemPanel::updateDetail()
{
    QVariant detail;
    if (const std::optional<InventoryItem>& item = items_.selected()) {
        detail = ItemTexts::detail(*item, textContext(items_), items_.availableForSale(*item),
                                   items_.unassembledStockItem(*item));
    }
    // Several signals lead here without altering a text, so an equal detail stays unannounced.
    // With nothing selected the detail is an invalid QVariant, so clearing a selection still
    // counts as a change.
    if (detail == detail_) return;
    detail_ = std::move(detail);
    Q_EMIT detailChanged();
}

QString ItemPanel::statusText() const
{
    if (items_.resultsCut())
        return QStringLiteral("First %1 matches \u00B7 refine search").arg(ItemDirectory::resultLimit);
    return QStringLiteral("%1 shown \u00B7 %2 indexed").arg(items_.results().size()).arg(items_.itemCount());
}

QuoteModel* ItemPanel::quoteObject() const { return &items_.quote(); }

bool ItemPanel::hasCatalog() const { return items_.hasCatalog(); }

QString ItemPanel::organization() const
{
    const std::optional<Organization> active = items_.organization();
    return active ? QString::fromStdString(active->name) : QString();
}

QString ItemPanel::shortcutPreset() const { return QString::fromStdString(items_.preferences().shortcut); }

int ItemPanel::quoteLines() const { return static_cast<int>(items_.quote().lines().size()); }

QString ItemPanel::quoteCount() const { return QString::fromStdString(Format::quantity(items_.quote().itemCount())); }

QString ItemPanel::category() const { return qtText(rawValue(items_.preferences().catalogCategory)); }

QString ItemPanel::assembly() const { return qtText(rawValue(items_.preferences().catalogAssembly)); }

QString ItemPanel::basis() const { return qtText(rawValue(items_.preferences().basis)); }

// Only an item among the current results can be selected; an id that a newer search has dropped is
// ignored.
void ItemPanel::select(const QString& itemID)
{
    const std::string id = itemID.toStdString();
    const auto& results = items_.results();
    const auto found = std::find_if(results.begin(), results.end(), [&id](const InventoryItem& item) { return item.id == id; });
    if (found != results.end()) items_.select(*found);
}

void ItemPanel::setCategory(const QString& raw)
{
    choose(catalogCategoryFilterFromRaw(raw.toStdString()), &Preferences::catalogCategory);
}

void ItemPanel::setAssembly(const QString& raw)
{
    choose(catalogAssemblyFilterFromRaw(raw.toStdString()), &Preferences::catalogAssembly);
}

void ItemPanel::setBasis(const QString& raw) { choose(stockBasisFromRaw(raw.toStdString()), &Preferences::basis); }

// Each setter copies the current preferences and replaces one field, so these are two separate
// writes, and the second starts from whatever the directory holds after the first.
void ItemPanel::showAllItems()
{
    setAssembly(qtText(rawValue(CatalogAssemblyFilter::all)));
    setCategory(qtText(rawValue(CatalogCategoryFilter::all)));
}

}  // namespace tarnel

#include "moc_ItemPanel.cpp"
