#pragma once

#include "app/panel/ItemTexts.h"

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tarnel {

// One listed item and its quantity in the quote, if it is a line of it.
struct ItemRowSource {
    InventoryItem item;
    std::optional<Decimal> quoteQuantity;

    bool operator==(const ItemRowSource&) const = default;
};

// The rows of the panel's item result list, each the texts `ItemTexts::row` gives, in the
// model's order; the list never sorts, filters or limits them. A row's texts are made when the
// view first reads them: the list draws a handful of the hundred rows a key press lists.
class ItemListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rows come from the panel's item texts.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY countChanged)
public:
    enum Role {
        itemIdRole = Qt::UserRole + 1,
        skuRole,
        nameRole,
        priceRole,
        typeLabelRole,
        inactiveRole,
        compositeRole,
        markedRole,
        quantityRole,
        accessibleNameRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    // The place of the row of an item, -1 when it is not listed.
    Q_INVOKABLE int indexOf(const QString& itemID) const;

    // Replaces every row; a row whose item, quantity and texts did not change is not announced,
    // and every listed row keeps a delegate the view already has.
    void setRows(std::vector<ItemRowSource> rows, ItemTextContext context);

Q_SIGNALS:
    void countChanged();
    // Other items than before, or the same in another order: the view shows the list from its top.
    void replaced();

private:
    const QVariantMap& texts(std::size_t row) const;

    std::vector<ItemRowSource> rows_;
    ItemTextContext context_;
    mutable std::vector<std::optional<QVariantMap>> texts_;
};

}  // namespace tarnel
