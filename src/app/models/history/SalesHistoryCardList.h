#pragma once

#include "app/models/history/SalesHistoryCard.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <vector>

namespace tarnel {

// The history sheet's cards for its list, which makes only the cards in sight. An older page is
// inserted after the listed cards, so the list keeps its place and the made cards, which stay
// where they were laid.
class SalesHistoryCardList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sales history model keeps its cards.")

public:
    enum Role { CardRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void set(std::vector<SalesHistoryCard> cards);
    void append(std::vector<SalesHistoryCard> cards);
    const std::deque<SalesHistoryCard>& cards() const { return cards_; }

private:
    std::deque<SalesHistoryCard> cards_;
};

}  // namespace tarnel
