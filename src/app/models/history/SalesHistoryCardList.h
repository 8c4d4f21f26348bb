#pragma once

#include "app/models/history/SalesHistoryCard.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <deque>
#include <memory>

namespace tarnel {

struct SalesHistoryEntry;

// The history sheet's cards for its list, over the model's listed entries. A card is made when the
// list first asks for its row and kept: the list shows a screenful of a long history, and the
// dates and prices of a card cost more than reading its entry. An older page is inserted after the
// listed rows, so the list keeps its place and the made cards.
class SalesHistoryCardList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sales history model keeps its cards.")

public:
    enum Role { CardRole = Qt::UserRole + 1 };

    // `entries` outlives the list, and grows only at its end, each growth told by `append`.
    explicit SalesHistoryCardList(const std::deque<SalesHistoryEntry>& entries, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The entries were replaced: every row is listed anew.
    void reset();
    // The entries from the listed rows on were added at the end.
    void append();
    // The card of a listed row, made on first use.
    const SalesHistoryCard& card(std::size_t row) const;

private:
    const std::deque<SalesHistoryEntry>& entries_;
    std::size_t rows_ = 0;
    // Each card apart: a row costs a pointer until it is shown.
    mutable std::deque<std::unique_ptr<const SalesHistoryCard>> made_;
};

}  // namespace tarnel
