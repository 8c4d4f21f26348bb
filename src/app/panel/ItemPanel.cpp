#include "app/panel/ItemPanel.h"

#include "app/models/app/AppModel.h"
#include "app/panel/ItemTexts.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"

#include <algorithm>

namespace tarnel {

namespace {

ItemTextContext textContext(const AppModel& model)
{
    const std::optional<Organization> shown = model.organization();
    ItemTextContext context;
    context.currency = shown ? shown->currencyCode : std::string();
    context.basis = model.basis();
    context.demo = model.isDemo();
    return context;
}

}  // namespace

ItemPanel::ItemPanel(AppModel& model, QObject* parent) : QObject(parent), model_(model)
{
    const auto redraw = [this] {
        updateRows();
        updateDetail();
        Q_EMIT changed();
    };
    const auto rowsChanged = [this] {
        updateRows();
        Q_EMIT changed();
    };
    connect(&model_, &AppModel::resultsChanged, this, rowsChanged);
    connect(&model_, &AppModel::selectionChanged, this, &ItemPanel::updateDetail);
    connect(&model_, &AppModel::refreshingChanged, this, &ItemPanel::updateDetail);
    connect(&model_, &AppModel::preferencesChanged, this, redraw);
    connect(&model_, &AppModel::connectionChanged, this, redraw);
    connect(&model_, &AppModel::catalogChanged, this, &ItemPanel::changed);
    connect(&model_.quote(), &QuoteModel::quoteChanged, this, rowsChanged);
    updateRows();
    updateDetail();
}

void ItemPanel::updateRows()
{
    std::vector<ItemRowSource> rows;
    rows.reserve(model_.results().size());
    for (const InventoryItem& item : model_.results()) rows.push_back({item, model_.quote().quantity(item.id)});
    rows_.setRows(std::move(rows), textContext(model_));
}

void ItemPanel::updateDetail()
{
    QVariant detail;
    if (const std::optional<InventoryItem>& item = model_.selected()) {
        detail = ItemTexts::detail(*item, textContext(model_), model_.availableForSale(*item),
                                   model_.unassembledStockItem(*item));
    }
    if (detail == detail_) return;
    detail_ = std::move(detail);
    Q_EMIT detailChanged();
}

QString ItemPanel::statusText() const
{
    if (model_.resultsCut()) return QStringLiteral("First %1 matches \u00B7 refine search").arg(AppModel::resultLimit);
    return QStringLiteral("%1 shown \u00B7 %2 indexed").arg(model_.results().size()).arg(model_.itemCount());
}

QuoteModel* ItemPanel::quoteObject() const { return &model_.quote(); }

bool ItemPanel::hasCatalog() const { return model_.hasCatalog(); }

QString ItemPanel::organization() const
{
    const std::optional<Organization> active = model_.activeOrganization();
    return active ? QString::fromStdString(active->name) : QString();
}

QString ItemPanel::shortcutPreset() const { return QString::fromStdString(model_.preferences().shortcut); }

int ItemPanel::quoteLines() const { return static_cast<int>(model_.quote().lines().size()); }

QString ItemPanel::quoteCount() const { return QString::fromStdString(Format::quantity(model_.quote().itemCount())); }

QString ItemPanel::category() const { return qtText(rawValue(model_.preferences().catalogCategory)); }

QString ItemPanel::assembly() const { return qtText(rawValue(model_.preferences().catalogAssembly)); }

QString ItemPanel::basis() const { return qtText(rawValue(model_.preferences().basis)); }

void ItemPanel::select(const QString& itemID)
{
    const std::string id = itemID.toStdString();
    const auto& results = model_.results();
    const auto found = std::find_if(results.begin(), results.end(), [&id](const InventoryItem& item) { return item.id == id; });
    if (found != results.end()) model_.select(*found);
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

void ItemPanel::showAllItems()
{
    setAssembly(qtText(rawValue(CatalogAssemblyFilter::all)));
    setCategory(qtText(rawValue(CatalogCategoryFilter::all)));
}

}  // namespace tarnel
