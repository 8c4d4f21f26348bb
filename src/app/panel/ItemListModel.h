#pragma once

#include <QAbstractListModel>
#include <QVariantMap>
#include <QVector>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// The rows of the panel's item result list, each the texts `ItemTexts::row` gives, in the
// model's order; the list never sorts, filters or limits them.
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
    bool empty() const { return rows_.isEmpty(); }
    // The place of the row of an item, -1 when it is not listed.
    Q_INVOKABLE int indexOf(const QString& itemID) const;

    // Replaces every row; a row whose texts did not change keeps its delegate.
    void setRows(QVector<QVariantMap> rows);

Q_SIGNALS:
    void countChanged();

private:
    QVector<QVariantMap> rows_;
};

}  // namespace tarnel
