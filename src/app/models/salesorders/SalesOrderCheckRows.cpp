/*
 * Turns the checks of one quote into variant maps and keeps them as the rows of a Qt list model,
 * with all of a card's values under one role. An update builds the wanted rows first and then
 * edits rows_ step by step toward them, so a view hears of single removals, insertions, moves and
 * changes. Each change to the number or order of rows sits between its begin and end call, as Qt's
 * model contract demands. An answer that repeats an id takes a full reset, since the id is what
 * ties an old row to a new one.
 */
#include "SalesOrderCheckRows.h"

#include <QStringList>

#include <algorithm>
#include <set>
#include <string>

namespace tarnel {

namespace {

QString checkText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString rowID(const QVariantMap& row) { return row.value(QStringLiteral("id")).toString(); }

}  // namespace

int SalesOrderCheckRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant SalesOrderCheckRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count() || role != CheckRole) return {};
    return rows_[static_cast<std::size_t>(index.row())];
}

QHash<int, QByteArray> SalesOrderCheckRows::roleNames() const { return {{CheckRole, "check"}}; }

QVariantMap SalesOrderCheckRows::row(const SalesOrderCheck& check, const SalesOrderView& view)
{
    QStringList detail;
    for (const std::string& line : check.detail) detail << checkText(line);
    QStringList fixes;
    for (const SalesOrderCheck::Fix fix : check.fixes()) fixes << checkText(rawValue(fix));
    const bool acknowledged = view.isAcknowledged(check);
    // An acknowledged warning takes the tint of a pass while `level` still says warning;
    // acknowledged checks of other levels keep their own tint.
    const bool acknowledgedWarning = acknowledged && check.level == SalesOrderCheck::Level::warning;
    return {{QStringLiteral("id"), checkText(check.id)},
            {QStringLiteral("level"), checkText(rawValue(check.level))},
            {QStringLiteral("tint"), checkText(rawValue(acknowledgedWarning ? SalesOrderCheck::Level::pass : check.level))},
            {QStringLiteral("title"), checkText(check.title)},
            {QStringLiteral("summary"), checkText(check.summary)},
            {QStringLiteral("detail"), detail},
            {QStringLiteral("fix"), check.fix ? checkText(rawValue(*check.fix)) : QString()},
            {QStringLiteral("contact"), check.fix && isContact(*check.fix)},
            {QStringLiteral("fixes"), fixes},
            {QStringLiteral("note"), check.note ? checkText(rawValue(*check.note)) : QString()},
            {QStringLiteral("overridable"), check.overridable},
            {QStringLiteral("offersOverride"), view.offersOverride(check)},
            {QStringLiteral("acknowledged"), acknowledged}};
}

void SalesOrderCheckRows::set(const std::vector<SalesOrderCheck>& checks, const SalesOrderView& view)
{
    std::vector<QVariantMap> next;
    next.reserve(checks.size());
    std::set<QString> ids;
    for (const SalesOrderCheck& check : checks) {
        next.push_back(row(check, view));
        ids.insert(rowID(next.back()));
    }
    // Rows are followed by their check's id; an answer repeating an id is laid out anew.
    if (ids.size() != next.size()) return replaceAll(std::move(next));
    const int before = count();
    // Goes from the end, so an erased row shifts none of the positions still to be visited.
    for (int at = count() - 1; at >= 0; --at) {
        if (ids.contains(rowID(rows_[static_cast<std::size_t>(at)]))) continue;
        beginRemoveRows({}, at, at);
        rows_.erase(rows_.begin() + at);
        endRemoveRows();
    }
    // After the turn for `at`, rows 0 to `at` equal the wanted ones. With A, B, C held and C, A
    // wanted, B is already gone, C is found at 1 and moves to 0, and A then stands at 1.
    for (int at = 0; at < static_cast<int>(next.size()); ++at) {
        const QVariantMap& wanted = next[static_cast<std::size_t>(at)];
        const QString id = rowID(wanted);
        // Earlier rows are settled, so the search starts at `at`. `from` is thus never below `at`,
        // and a move always goes toward the front, where the target row needs no adjusting for the
        // row taken out.
        const auto found = std::find_if(rows_.begin() + at, rows_.end(),
                                        [&id](const QVariantMap& held) { return rowID(held) == id; });
        if (found == rows_.end()) {
            beginInsertRows({}, at, at);
            rows_.insert(rows_.begin() + at, wanted);
            endInsertRows();
            continue;
        }
        const int from = static_cast<int>(found - rows_.begin());
        if (from != at) {
            beginMoveRows({}, from, from, {}, at);
            QVariantMap moved = std::move(*found);
            rows_.erase(found);
            rows_.insert(rows_.begin() + at, std::move(moved));
            endMoveRows();
        }
        if (rows_[static_cast<std::size_t>(at)] != wanted) {
            rows_[static_cast<std::size_t>(at)] = wanted;
            Q_EMIT dataChanged(index(at), index(at), {CheckRole});
        }
    }
    // One removal and one insertion leave the count as it was, and then nothing is told.
    if (count() != before) Q_EMIT countChanged();
}

void SalesOrderCheckRows::replaceAll(std::vector<QVariantMap> rows)
{
    const int before = count();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (count() != before) Q_EMIT countChanged();
}

}  // namespace tarnel

#include "moc_SalesOrderCheckRows.cpp"
