/*
 * Serves the rows to a list view and decides in set() how much the view must redo: the same keys
 * in the same order mean a signal for each row that differs, anything else a full reset.
 */
#include "app/models/pickups/PickupRows.h"

#include <algorithm>

namespace tarnel {

// The list is flat, so a valid parent has no children.
int PickupRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant PickupRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows_.size()) return {};
    const PickupRow& row = rows_[index.row()];
    if (role == RowRole) return QVariant::fromValue(row);
    if (role == KindRole) return row.kind;
    return {};
}

QHash<int, QByteArray> PickupRows::roleNames() const { return {{RowRole, "row"}, {KindRole, "kind"}}; }

void PickupRows::set(QList<PickupRow> rows)
{
    // The sizes are compared first, because std::equal with three iterators would read past the
    // end of a shorter rows_.
    const bool samePlaces = rows.size() == rows_.size() &&
                            std::equal(rows.begin(), rows.end(), rows_.begin(),
                                       [](const PickupRow& a, const PickupRow& b) { return a.key == b.key; });
    if (!samePlaces) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    for (qsizetype at = 0; at < rows.size(); ++at) {
        if (rows[at] == rows_[at]) continue;
        rows_[at] = std::move(rows[at]);
        const QModelIndex changed = index(int(at));
        // Without a list of roles the signal covers them all.
        Q_EMIT dataChanged(changed, changed);
    }
}

}  // namespace tarnel

#include "moc_PickupRows.cpp"
