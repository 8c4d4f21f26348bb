#include "app/models/history/SalesHistoryCardList.h"

namespace tarnel {

int SalesHistoryCardList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(cards_.size());
}

QVariant SalesHistoryCardList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= cards_.size() || role != CardRole) return {};
    return QVariant::fromValue(cards_[index.row()]);
}

QHash<int, QByteArray> SalesHistoryCardList::roleNames() const { return {{CardRole, "entry"}}; }

void SalesHistoryCardList::set(QList<SalesHistoryCard> cards)
{
    if (cards == cards_) return;
    beginResetModel();
    cards_ = std::move(cards);
    endResetModel();
}

void SalesHistoryCardList::append(QList<SalesHistoryCard> cards)
{
    if (cards.isEmpty()) return;
    const int first = int(cards_.size());
    beginInsertRows({}, first, first + int(cards.size()) - 1);
    cards_.append(std::move(cards));
    endInsertRows();
}

}  // namespace tarnel
