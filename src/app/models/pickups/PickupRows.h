#pragma once

#include "app/models/pickups/PickupRow.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// The schedule's rows for the sheet's list, which makes only the rows in sight. Rows that keep
// their places are changed in place, so an action's progress does not rebuild the list.
class PickupRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pickup model keeps its rows.")

public:
    enum Role { RowRole = Qt::UserRole + 1, KindRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void set(QList<PickupRow> rows);
    const QList<PickupRow>& rows() const { return rows_; }

private:
    QList<PickupRow> rows_;
};

}  // namespace tarnel
