#pragma once

#ifndef Q_MOC_RUN
#include "core/salesorders/SalesOrderView.h"
#endif

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tarnel {

// Checks of one quote's answer for a list of cards, one `check` map a row. A newer answer changes
// rows in place, moves them or adds and takes away only those that differ, so the open card's
// forms and the strip's position live through answers that leave them standing.
class SalesOrderCheckRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A quote's checks keep their rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { CheckRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(rows_.size()); }

    // The checks in order as `view` reads them.
    void set(const std::vector<SalesOrderCheck>& checks, const SalesOrderView& view);
    const std::vector<QVariantMap>& rows() const { return rows_; }
    // What a card reads of `check` in `view`.
    static QVariantMap row(const SalesOrderCheck& check, const SalesOrderView& view);

Q_SIGNALS:
    void countChanged();

private:
    void replaceAll(std::vector<QVariantMap> rows);
    std::vector<QVariantMap> rows_;
};

}  // namespace tarnel
