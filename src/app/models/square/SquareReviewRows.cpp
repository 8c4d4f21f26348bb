/*
 * Serves the review cards to QML as a flat list, with one role for each field of a row. The rows
 * change only through show(), which hands the old and new lists to applyKeyedRows and signals when
 * the list turns empty or stops being so. A new field needs its role in the enum, in data() and in
 * roleNames() alike.
 */
#include "app/models/square/SquareReviewRows.h"

#include "app/models/KeyedRows.h"

namespace tarnel {

int SquareReviewRows::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SquareReviewRows::data(const QModelIndex& index, int role) const
{
    // Rejects an index that is out of range or of another model, so the row lookup below stays
    // within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const SquareReviewRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case keyRole: return row.key;
    case subjectRole: return row.subject;
    case createdRole: return row.created;
    case messageRole: return row.message;
    case selfClearingRole: return row.selfClearing;
    case resolutionRole: return row.resolution;
    case areaRole: return row.area;
    case busyRole: return row.busy;
    case noticeRole: return row.notice;
    case resendableRole: return row.resendable;
    case actionsRole: return row.actions;
    case actionTitlesRole: return row.actionTitles;
    case hintRole: return row.hint;
    default: return {};
    }
}

QHash<int, QByteArray> SquareReviewRows::roleNames() const
{
    return {{keyRole, "key"},         {subjectRole, "subject"},     {createdRole, "created"},
            {messageRole, "message"}, {selfClearingRole, "selfClearing"}, {resolutionRole, "resolution"},
            {areaRole, "area"},       {busyRole, "busy"},           {noticeRole, "notice"},
            {resendableRole, "resendable"}, {actionsRole, "actions"}, {actionTitlesRole, "actionTitles"},
            {hintRole, "hint"}};
}

void SquareReviewRows::show(std::vector<SquareReviewRow> rows)
{
    // Read before the rows are replaced, as the test at the end compares against it. Going from 0
    // to 5 rows signals, from 3 to 5 does not.
    const bool wasEmpty = rows_.empty();
    applyKeyedRows(rows_, std::move(rows), &SquareReviewRow::key, rowAnnouncements(*this),
                   [this](int at, const SquareReviewRow&, const SquareReviewRow&) {
                       // Naming no roles tells views that any of them may have changed.
                       Q_EMIT dataChanged(index(at), index(at));
                   });
    if (wasEmpty != rows_.empty()) Q_EMIT emptyChanged();
}

}  // namespace tarnel

#include "moc_SquareReviewRows.cpp"
