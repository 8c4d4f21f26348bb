#pragma once

#include "app/models/cabinetlist/CabinetListRow.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class CabinetListReview;

// The rows of the cabinet list review for its view. A row's texts are made when the view first
// reads them and kept until the row changes: the view shows a screenful of a list of thousands,
// and a tick, an edit or a pick tells only its own rows.
class CabinetListRowList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The cabinet list sheet keeps its rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY countChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1 };

    // `review` outlives the list; `currency` gives the quote's currency code for the totals.
    CabinetListRowList(const std::optional<CabinetListReview>& review, std::function<std::string()> currency,
                       QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_); }
    bool empty() const { return rows_ == 0; }

    // Another list, or none: every row anew, from the top.
    void reset();
    // The review was matched again: rows added or dropped at the end, every row read again, and
    // the delegates and the place in the list kept.
    void refresh();
    // Only these rows changed.
    void rowsChanged(const std::vector<int>& rows);
    // The row, made on first use.
    const CabinetListRow& row(std::size_t at) const;

Q_SIGNALS:
    void countChanged();

private:
    std::size_t reviewRows() const;

    const std::optional<CabinetListReview>& review_;
    std::function<std::string()> currency_;
    std::size_t rows_ = 0;
    mutable std::vector<std::optional<CabinetListRow>> made_;
};

}  // namespace tarnel
