#pragma once

#include "app/models/salesorders/SalesOrderPipelineRow.h"
#include "core/salesorders/SalesOrderEntry.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tarnel {

class Clock;

// The pipeline's entries for the sheet's list, which makes only the rows in sight: a row is drawn
// up from its entry when the list asks for it, its update time as of that moment.
class SalesOrderPipelineRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sales-order model keeps its pipeline rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1, EstimateRole };

    SalesOrderPipelineRows(Clock& clock, QObject* parent = nullptr);
    ~SalesOrderPipelineRows() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(entries_.size()); }

    // Shows these entries; the list is rebuilt only when they differ from those shown.
    void show(const std::vector<SalesOrderEntry>& entries);
    SalesOrderPipelineRow row(int index) const;

Q_SIGNALS:
    void countChanged();

private:
    Clock& clock_;
    std::vector<SalesOrderEntry> entries_;
};

}  // namespace tarnel
