#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/StockBasis.h"

#include <QAbstractListModel>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The items search's results as rows for the panel's list; the application model replaces them
// after every search.
class ItemResultsModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(int count READ count NOTIFY emptyChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        SkuRole,
        NameRole,
        RateRole,
        UnitRole,
        TypeRole,
        AvailableRole,
        CompositeRole,
        SelectedRole,
    };

    explicit ItemResultsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool empty() const { return items_.empty(); }
    int count() const { return static_cast<int>(items_.size()); }

    // Replaces the rows; the currency, precision and basis format the figures.
    void reset(std::vector<InventoryItem> items, std::string currency, int precision, StockBasis basis);
    void setSelectedID(const std::optional<std::string>& id);

Q_SIGNALS:
    void emptyChanged();

private:
    std::vector<InventoryItem> items_;
    std::string currency_;
    int precision_ = 2;
    StockBasis basis_ = StockBasis::physical;
    std::optional<std::string> selectedID_;
};

}  // namespace tarnel
