#include "app/models/history/SalesHistoryCardList.h"

#include <algorithm>
#include <iterator>

namespace tarnel {

int SalesHistoryCardList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(cards_.size());
}

QVariant SalesHistoryCardList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(cards_.size()) || role != CardRole) return {};
    return QVariant::fromValue(cards_[static_cast<std::size_t>(index.row())]);
}

QHash<int, QByteArray> SalesHistoryCardList::roleNames() const { return {{CardRole, "entry"}}; }

void SalesHistoryCardList::set(std::vector<SalesHistoryCard> cards)
{
    if (std::equal(cards.begin(), cards.end(), cards_.begin(), cards_.end())) return;
    beginResetModel();
    cards_.assign(std::make_move_iterator(cards.begin()), std::make_move_iterator(cards.end()));
    endResetModel();
}

void SalesHistoryCardList::append(std::vector<SalesHistoryCard> cards)
{
    if (cards.empty()) return;
    const int first = int(cards_.size());
    beginInsertRows({}, first, first + int(cards.size()) - 1);
    cards_.insert(cards_.end(), std::make_move_iterator(cards.begin()), std::make_move_iterator(cards.end()));
    endInsertRows();
}

}  // namespace tarnel
