/*
 * Serves the pipeline's entries to QML as a flat list model. The owner hands over a full list
 * through show, which replaces the stored copy in one reset, and each row is built from its entry
 * when data is asked for it.
 */
#include "app/models/salesorders/SalesOrderPipelineRows.h"

#include "app/platform/QtText.h"
#include "core/common/Clock.h"
#include "core/common/Format.h"
#include "core/salesorders/SalesOrderEntry.h"
#include "core/salesorders/SalesOrderTexts.h"

namespace tarnel {

namespace {

// The switch has no default, so a compiler can warn when a state is added; the last return covers
// values outside the enumeration.
QString pipelineTone(SalesOrderState state)
{
    switch (state) {
    case SalesOrderState::unchecked:
    case SalesOrderState::unknown: return QStringLiteral("accent");
    case SalesOrderState::blocked: return QStringLiteral("error");
    case SalesOrderState::submitted: return QStringLiteral("pass");
    case SalesOrderState::checking:
    case SalesOrderState::ready:
    case SalesOrderState::submitting:
    case SalesOrderState::uncertain: return QStringLiteral("warning");
    }
    return QStringLiteral("accent");
}

}  // namespace

SalesOrderPipelineRows::SalesOrderPipelineRows(Clock& clock, QObject* parent) : QAbstractListModel(parent), clock_(clock)
{
}

SalesOrderPipelineRows::~SalesOrderPipelineRows() = default;

int SalesOrderPipelineRows::count() const { return static_cast<int>(entries_.size()); }

// A valid parent is a row, and rows of a flat list have no children.
int SalesOrderPipelineRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant SalesOrderPipelineRows::data(const QModelIndex& index, int role) const
{
    // Rejects rows out of range, which the unchecked element access below relies on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role == RowRole) return QVariant::fromValue(row(index.row()));
    if (role == EstimateRole) return qtText(entries_[static_cast<std::size_t>(index.row())].estimateID);
    return {};
}

QHash<int, QByteArray> SalesOrderPipelineRows::roleNames() const
{
    return {{RowRole, "row"}, {EstimateRole, "estimateID"}};
}

void SalesOrderPipelineRows::show(const std::vector<SalesOrderEntry>& entries)
{
    // An unchanged list causes no reset, so views keep their delegates and scroll position
    // although the model publishes often.
    if (entries == entries_) return;
    // Compared before the assignment, while the old size is still known; the signal waits until
    // the reset has ended.
    const bool counted = entries.size() != entries_.size();
    beginResetModel();
    entries_ = entries;
    endResetModel();
    if (counted) Q_EMIT countChanged();
}

SalesOrderPipelineRow SalesOrderPipelineRows::row(int index) const
{
    // A negative index becomes a huge unsigned one, so at throws for it as for one past the end.
    const SalesOrderEntry& entry = entries_.at(static_cast<std::size_t>(index));
    SalesOrderPipelineRow row;
    row.estimateID = qtText(entry.estimateID);
    row.number = entry.estimateNumber.empty() ? QStringLiteral("Quote") : qtText(entry.estimateNumber);
    row.customer = qtText(entry.customerName);
    row.tone = pipelineTone(entry.state);
    row.summary = qtText(entry.summary());
    // Worked out against the clock on each call, not stored with the entry.
    row.updated = qtText(SalesOrderTexts::updated(entry.updatedAt, clock_.now(), Format::currentLocale()));
    return row;
}

}  // namespace tarnel

#include "moc_SalesOrderPipelineRows.cpp"
