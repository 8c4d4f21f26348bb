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
    return texts(static_cast<std::size_t>(index.row())).value(QString::fromLatin1(name.value()));
}

const QVariantMap& ItemListModel::texts(std::size_t row) const
{
    std::optional<QVariantMap>& made = texts_[row];
    if (!made) made = ItemTexts::row(rows_[row].item, context_, rows_[row].quoteQuantity);
    return *made;
}

QHash<int, QByteArray> ItemListModel::roleNames() const { return itemRoles(); }

int ItemListModel::indexOf(const QString& itemID) const
{
    const std::string id = itemID.toStdString();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].item.id == id) return static_cast<int>(row);
    }
    return -1;
}

void ItemListModel::setRows(std::vector<ItemRowSource> rows, ItemTextContext context)
{
    // The same items in the same order (a redraw for a quote change or a repeated search): only
    // the rows that changed are announced, so the view keeps its delegates and scroll place.
    bool sameItems = rows.size() == rows_.size();
    for (std::size_t row = 0; sameItems && row < rows.size(); ++row) sameItems = rows[row].item.id == rows_[row].item.id;
    if (sameItems) {
        // A row's texts read only the currency and the locale; a change of stock basis keeps them.
        const bool sameContext = context.currency == context_.currency && context.locale == context_.locale;
        context_ = std::move(context);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (sameContext && rows[row] == rows_[row]) continue;
            rows_[row] = std::move(rows[row]);
            texts_[row].reset();
            const QModelIndex changed = index(static_cast<int>(row));
            Q_EMIT dataChanged(changed, changed);
        }
        return;
    }
    const int before = count();
    beginResetModel();
    rows_ = std::move(rows);
    context_ = std::move(context);
    texts_.assign(rows_.size(), std::nullopt);
    endResetModel();
    if (before != count()) Q_EMIT countChanged();
}

}  // namespace tarnel
