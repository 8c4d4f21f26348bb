/*
 * Serves the review's rows to a Qt view as a flat list with one role, whose value is a whole row.
 * rows_ is the count last told to the view and made_ a cache with a slot for each row; both lag
 * the review until reset, refresh or rowsChanged is called. The owner changes the review first and
 * then calls one of these.
 */
#include "app/models/cabinetlist/CabinetListRowList.h"

#include "core/cabinetlist/CabinetListReview.h"

#include <algorithm>

namespace tarnel {

CabinetListRowList::CabinetListRowList(const std::optional<CabinetListReview>& review,
                                       std::function<std::string()> currency, QObject* parent)
    : QAbstractListModel(parent), review_(review), currency_(std::move(currency))
{
    rows_ = reviewRows();
    made_.resize(rows_);
}

std::size_t CabinetListRowList::reviewRows() const { return review_ ? review_->rows().size() : 0; }

int CabinetListRowList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_);
}

QVariant CabinetListRowList::data(const QModelIndex& index, int role) const
{
    // RowRole is the sole role served, so another role gets an empty value.
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= rows_ || role != RowRole)
        return {};
    // While rows are told added or dropped, the listed count and the review's may differ.
    if (static_cast<std::size_t>(index.row()) >= reviewRows()) return {};
    return QVariant::fromValue(row(static_cast<std::size_t>(index.row())));
}

QHash<int, QByteArray> CabinetListRowList::roleNames() const { return {{RowRole, "row"}}; }

void CabinetListRowList::reset()
{
    const std::size_t before = rows_;
    beginResetModel();
    rows_ = reviewRows();
    made_.assign(rows_, std::nullopt);
    endResetModel();
    if (rows_ != before) Q_EMIT countChanged();
}

void CabinetListRowList::refresh()
{
    const std::size_t before = rows_;
    const std::size_t now = reviewRows();
    // Clearing the kept slots makes their texts be built again. If the review shrank from 8 rows
    // to 5, made_ has 5 slots while rows_ is still 8 until the removal, and the check in data()
    // keeps rows 5 to 7 from being read.
    made_.assign(std::min(before, now), std::nullopt);
    if (now > before) {
        // Qt takes inclusive bounds: growing from 5 rows to 8 announces 5 to 7, and the
        // dataChanged below covers 0 to 4.
        beginInsertRows({}, static_cast<int>(before), static_cast<int>(now) - 1);
        rows_ = now;
        made_.resize(now);
        endInsertRows();
    } else if (now < before) {
        beginRemoveRows({}, static_cast<int>(now), static_cast<int>(before) - 1);
        rows_ = now;
        endRemoveRows();
    }
    const std::size_t kept = std::min(before, now);
    if (kept > 0) Q_EMIT dataChanged(index(0), index(static_cast<int>(kept) - 1), {RowRole});
    if (now != before) Q_EMIT countChanged();
}

void CabinetListRowList::rowsChanged(const std::vector<int>& rows)
{
    for (const int changed : rows) {
        if (changed < 0 || static_cast<std::size_t>(changed) >= rows_) continue;
        made_[static_cast<std::size_t>(changed)].reset();
        Q_EMIT dataChanged(index(changed), index(changed), {RowRole});
    }
}

const CabinetListRow& CabinetListRowList::row(std::size_t at) const
{
    // Needs a review present and `at` below the count; at() throws past the cache. The returned
    // reference holds only until the slot is cleared or the cache resized.
    std::optional<CabinetListRow>& slot = made_.at(at);
    if (!slot) slot = CabinetListRow::of(*review_, static_cast<int>(at), currency_ ? currency_() : std::string());
    return *slot;
}

}  // namespace tarnel

#include "moc_CabinetListRowList.cpp"
