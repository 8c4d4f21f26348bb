#include "app/models/history/SalesHistoryCardList.h"

#include "core/history/SalesHistoryEntry.h"

namespace tarnel {

SalesHistoryCardList::SalesHistoryCardList(const std::deque<SalesHistoryEntry>& entries, QObject* parent)
    : QAbstractListModel(parent), entries_(entries)
{
}

int SalesHistoryCardList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_); }

QVariant SalesHistoryCardList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(rows_) || role != CardRole) return {};
    // While a reset is told, the rows are the old ones and the entries already the new.
    if (static_cast<std::size_t>(index.row()) >= entries_.size()) return {};
    return QVariant::fromValue(card(static_cast<std::size_t>(index.row())));
}

QHash<int, QByteArray> SalesHistoryCardList::roleNames() const { return {{CardRole, "entry"}}; }

void SalesHistoryCardList::reset()
{
    // An empty list emptied again keeps the view as it is.
    if (rows_ == 0 && entries_.empty()) return;
    beginResetModel();
    rows_ = entries_.size();
    made_.clear();
    made_.resize(rows_);
    endResetModel();
}

void SalesHistoryCardList::append()
{
    if (entries_.size() <= rows_) return;
    beginInsertRows({}, int(rows_), int(entries_.size()) - 1);
    rows_ = entries_.size();
    made_.resize(rows_);
    endInsertRows();
}

const SalesHistoryCard& SalesHistoryCardList::card(std::size_t row) const
{
    auto& slot = made_.at(row);
    if (!slot) slot = std::make_unique<const SalesHistoryCard>(SalesHistoryCard::of(entries_.at(row)));
    return *slot;
}

}  // namespace tarnel

#include "moc_SalesHistoryCardList.cpp"
