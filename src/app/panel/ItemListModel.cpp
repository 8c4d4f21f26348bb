#include "app/panel/ItemListModel.h"

#include <algorithm>
#include <iterator>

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
    // The same items in the same order (a redraw for a quote change or a repeated search) keep the
    // view's scroll place; other items are a new list, shown from its top.
    bool sameItems = rows.size() == rows_.size();
    for (std::size_t row = 0; sameItems && row < rows.size(); ++row) sameItems = rows[row].item.id == rows_[row].item.id;
    // A row's texts read only the currency and the locale; a change of stock basis keeps them.
    const bool sameContext = context.currency == context_.currency && context.locale == context_.locale;
    context_ = std::move(context);
    // Rather than a reset, which makes the view build every delegate again on each key, the rows
    // that changed are announced in runs, then the rows added or taken at the end: the view gives
    // its delegates the new rows' texts.
    const std::size_t kept = std::min(rows.size(), rows_.size());
    std::size_t runStart = kept;
    const auto announceRun = [&](std::size_t end) {
        if (runStart < end) Q_EMIT dataChanged(index(static_cast<int>(runStart)), index(static_cast<int>(end - 1)));
        runStart = kept;
    };
    for (std::size_t row = 0; row < kept; ++row) {
        if (sameContext && rows[row] == rows_[row]) {
            announceRun(row);
            continue;
        }
        rows_[row] = std::move(rows[row]);
        texts_[row].reset();
        if (runStart == kept) runStart = row;
    }
    announceRun(kept);
    const int before = count();
    if (rows.size() > kept) {
        beginInsertRows(QModelIndex(), static_cast<int>(kept), static_cast<int>(rows.size() - 1));
        rows_.insert(rows_.end(), std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(kept)),
                     std::make_move_iterator(rows.end()));
        texts_.resize(rows_.size());
        endInsertRows();
    } else if (rows_.size() > kept) {
        beginRemoveRows(QModelIndex(), static_cast<int>(kept), static_cast<int>(rows_.size() - 1));
        rows_.resize(kept);
        texts_.resize(kept);
        endRemoveRows();
    }
    if (before != count()) Q_EMIT countChanged();
    if (!sameItems) Q_EMIT replaced();
}

}  // namespace tarnel

#include "moc_ItemListModel.cpp"
