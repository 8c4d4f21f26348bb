#include "app/panel/ItemListModel.h"

namespace tarnel {

namespace {

const QHash<int, QByteArray>& itemRoles()
{
    static const QHash<int, QByteArray> roles{
        {ItemListModel::itemIdRole, "itemId"},       {ItemListModel::skuRole, "sku"},
        {ItemListModel::nameRole, "name"},           {ItemListModel::priceRole, "price"},
        {ItemListModel::typeLabelRole, "typeLabel"}, {ItemListModel::inactiveRole, "inactive"},
        {ItemListModel::compositeRole, "composite"}, {ItemListModel::markedRole, "marked"},
        {ItemListModel::quantityRole, "quantity"},   {ItemListModel::accessibleNameRole, "accessibleName"},
    };
    return roles;
}

}  // namespace

int ItemListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const auto name = itemRoles().find(role);
    if (name == itemRoles().end()) return {};
    return rows_[index.row()].value(QString::fromLatin1(name.value()));
}

QHash<int, QByteArray> ItemListModel::roleNames() const { return itemRoles(); }

int ItemListModel::indexOf(const QString& itemID) const
{
    for (qsizetype row = 0; row < rows_.size(); ++row) {
        if (rows_[row].value(QStringLiteral("itemId")).toString() == itemID) return static_cast<int>(row);
    }
    return -1;
}

void ItemListModel::setRows(QVector<QVariantMap> rows)
{
    // The same items in the same order (a redraw for a quote change or a repeated search): only
    // the rows whose texts changed are announced, so the view keeps its delegates and scroll place.
    bool sameItems = rows.size() == rows_.size();
    for (qsizetype row = 0; sameItems && row < rows.size(); ++row)
        sameItems = rows[row].value(QStringLiteral("itemId")) == rows_[row].value(QStringLiteral("itemId"));
    if (sameItems) {
        for (qsizetype row = 0; row < rows.size(); ++row) {
            if (rows[row] == rows_[row]) continue;
            rows_[row] = std::move(rows[row]);
            const QModelIndex changed = index(static_cast<int>(row));
            Q_EMIT dataChanged(changed, changed);
        }
        return;
    }
    const int before = count();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (before != count()) Q_EMIT countChanged();
}

}  // namespace tarnel
