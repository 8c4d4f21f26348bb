/*
 * Gives QML the sale cards as a flat list that is read through roles. show() is the only way in:
 * it passes the new rows to applyKeyedRows, matched by their key, and then reports whether the
 * list became empty or stopped being so. The role names are what delegates bind to, so renaming
 * one breaks the QML that uses it.
 */
#include "app/models/square/SquareSaleRows.h"

#include "app/models/KeyedRows.h"

namespace tarnel {

int SquareSaleRows::rowCount(const QModelIndex& parent) const
{
    // Only the root has rows; asking below a card gives 0.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SquareSaleRows::data(const QModelIndex& index, int role) const
{
    // The vector access below does no bounds check of its own, so a stale or foreign index has to
    // stop here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const SquareSaleRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case keyRole: return row.key;
    case amountRole: return row.amount;
    case detailRole: return row.detail;
    case statusRole: return row.status;
    case statusKindRole: return row.statusKind;
    case busyRole: return row.busy;
    case noticeRole: return row.notice;
    case clearableRole: return row.clearable;
    case resendableRole: return row.resendable;
    case settlesRole: return row.settles;
    case beyondRole: return row.beyond;
    default: return {};
    }
}

QHash<int, QByteArray> SquareSaleRows::roleNames() const
{
    return {{keyRole, "key"},         {amountRole, "amount"},       {detailRole, "detail"},
            {statusRole, "status"},   {statusKindRole, "statusKind"}, {busyRole, "busy"},
            {noticeRole, "notice"},   {clearableRole, "clearable"}, {resendableRole, "resendable"},
            {settlesRole, "settles"}, {beyondRole, "beyond"}};
}

void SquareSaleRows::show(std::vector<SquareSaleRow> rows)
{
    // The old state must be taken first, since the call below changes rows_ in place.
    const bool wasEmpty = rows_.empty();
    applyKeyedRows(rows_, std::move(rows), &SquareSaleRow::key, rowAnnouncements(*this),
                   [this](int at, const SquareSaleRow&, const SquareSaleRow&) {
                       // Covers one row and all its roles, so a change in a card's notice alone
                       // also refreshes its other fields.
                       Q_EMIT dataChanged(index(at), index(at));
                   });
    // Signalled after the rows are in place, so a handler that reads empty gets the new value.
    if (wasEmpty != rows_.empty()) Q_EMIT emptyChanged();
}

}  // namespace tarnel

#include "moc_SquareSaleRows.cpp"
