/*
 * Serves the kept items as a flat list and formats their figures only when a view asks for them. A
 * reset swaps the items and the formatting settings together, while the selection is held as an id
 * apart from the rows and so outlives a reset. Selecting another item announces at most two rows.
 */
#include "app/models/ItemResultsModel.h"

#include "core/common/Format.h"

namespace tarnel {

int ItemResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant ItemResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const InventoryItem& item = items_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case IdRole:
        return QString::fromStdString(item.id);
    case SkuRole:
        return QString::fromStdString(item.sku);
    case Qt::DisplayRole:
    case NameRole:
        return QString::fromStdString(item.name);
    case RateRole:
        return QString::fromStdString(Format::price(item.rate, currency_, precision_));
    case UnitRole:
        return QString::fromStdString(item.unit);
    case TypeRole:
        return QString::fromStdString(item.typeLabel());
    // An item with no available figure gives an empty text, not a zero.
    case AvailableRole: {
        const auto available = item.available(basis_);
        return available ? QString::fromStdString(Format::quantity(*available)) : QString();
    }
    case CompositeRole:
        return item.kind == ItemKind::composite;
    case SelectedRole:
        return selectedID_ == item.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> ItemResultsModel::roleNames() const
{
    return {{IdRole, "itemId"},   {SkuRole, "sku"},           {NameRole, "name"},
            {RateRole, "rate"},   {UnitRole, "unit"},         {TypeRole, "type"},
            {AvailableRole, "available"}, {CompositeRole, "composite"}, {SelectedRole, "selected"}};
}

void ItemResultsModel::reset(std::vector<InventoryItem> items, std::string currency, int precision, StockBasis basis)
{
    // The settings change inside the reset as well, because the price and quantity texts depend on
    // them.
    beginResetModel();
    items_ = std::move(items);
    currency_ = std::move(currency);
    precision_ = precision;
    basis_ = basis;
    endResetModel();
    // Also notifies count; sent after the reset ends, so handlers read the new rows.
    Q_EMIT emptyChanged();
}

void ItemResultsModel::setSelectedID(const std::optional<std::string>& id)
{
    if (id == selectedID_) return;
    // -1 means no selection, or an id not among the rows.
    const auto rowOf = [this](const std::optional<std::string>& wanted) -> int {
        if (!wanted) return -1;
        for (std::size_t row = 0; row < items_.size(); ++row)
            if (items_[row].id == *wanted) return static_cast<int>(row);
        return -1;
    };
    // Found before the id is overwritten: going from row 2 to row 5 announces both, while a first
    // selection gives -1 here and announces row 5 alone.
    const int before = rowOf(selectedID_);
    selectedID_ = id;
    const int after = rowOf(selectedID_);
    for (const int row : {before, after}) {
        if (row >= 0) Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
    }
}

}  // namespace tarnel
