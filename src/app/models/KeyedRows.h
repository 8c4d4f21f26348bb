#pragma once

#include <QAbstractItemModel>

#include <algorithm>
#include <functional>
#include <vector>

namespace tarnel {

// What a list model announces while its rows are placed: the protected begin/end calls of
// QAbstractItemModel, handed over by the model itself.
struct KeyedRowAnnouncements {
    std::function<void(int first, int last)> beginRemove;
    std::function<void()> endRemove;
    std::function<void(int from, int to)> beginMove;
    std::function<void()> endMove;
    std::function<void(int at)> beginInsert;
    std::function<void()> endInsert;
};

// The announcements of `model`'s own row changes. The begin/end calls are protected members of
// QAbstractItemModel; the using-declarations name them publicly for the model to hand over.
inline KeyedRowAnnouncements rowAnnouncements(QAbstractItemModel& model)
{
    struct Access : QAbstractItemModel {
        using QAbstractItemModel::beginInsertRows;
        using QAbstractItemModel::beginMoveRows;
        using QAbstractItemModel::beginRemoveRows;
        using QAbstractItemModel::endInsertRows;
        using QAbstractItemModel::endMoveRows;
        using QAbstractItemModel::endRemoveRows;
    };
    QAbstractItemModel* at = &model;
    return {[at](int first, int last) { (at->*&Access::beginRemoveRows)({}, first, last); },
            [at] { (at->*&Access::endRemoveRows)(); },
            [at](int from, int to) { (void)(at->*&Access::beginMoveRows)({}, from, from, {}, to); },
            [at] { (at->*&Access::endMoveRows)(); },
            [at](int row) { (at->*&Access::beginInsertRows)({}, row, row); },
            [at] { (at->*&Access::endInsertRows)(); }};
}

// Puts `rows` in the order of `next` by key, one announced step at a time: the rows whose key left
// go first (from the bottom up), then each place takes its row, moved up from below or inserted.
// Rows keep their own content: the caller brings them to `next` afterwards and announces the
// changed roles, so a delegate (and the field being typed in) survives a move.
template <class Row, class KeyOf>
void placeKeyedRows(std::vector<Row>& rows, const std::vector<Row>& next, KeyOf keyOfRow,
                    const KeyedRowAnnouncements& announce)
{
    const auto keyOf = [&keyOfRow](const Row& row) -> decltype(auto) { return std::invoke(keyOfRow, row); };
    const auto staying = [&](const Row& row) {
        return std::ranges::any_of(next, [&](const Row& wanted) { return keyOf(wanted) == keyOf(row); });
    };
    for (int index = static_cast<int>(rows.size()) - 1; index >= 0; --index) {
        if (staying(rows[static_cast<std::size_t>(index)])) continue;
        announce.beginRemove(index, index);
        rows.erase(rows.begin() + index);
        announce.endRemove();
    }
    for (std::size_t place = 0; place < next.size(); ++place) {
        if (place < rows.size() && keyOf(rows[place]) == keyOf(next[place])) continue;
        const auto found = std::find_if(rows.begin() + static_cast<std::ptrdiff_t>(std::min(place, rows.size())),
                                        rows.end(), [&](const Row& row) { return keyOf(row) == keyOf(next[place]); });
        const int to = static_cast<int>(place);
        if (found != rows.end()) {
            const int from = static_cast<int>(found - rows.begin());
            announce.beginMove(from, to);
            Row moved = std::move(*found);
            rows.erase(found);
            rows.insert(rows.begin() + to, std::move(moved));
            announce.endMove();
        } else {
            announce.beginInsert(to);
            rows.insert(rows.begin() + to, next[place]);
            announce.endInsert();
        }
    }
    // Rows that share a key may leave extra rows behind.
    if (rows.size() > next.size()) {
        announce.beginRemove(static_cast<int>(next.size()), static_cast<int>(rows.size()) - 1);
        rows.resize(next.size());
        announce.endRemove();
    }
}

// Brings `rows` to `next`: placed by key when the keys differ, then every row whose content changed
// replaced and handed to `changed` (its index, the row before and after) to announce its roles.
template <class Row, class KeyOf, class Changed>
void applyKeyedRows(std::vector<Row>& rows, std::vector<Row> next, KeyOf keyOfRow,
                    const KeyedRowAnnouncements& announce, Changed changed)
{
    const auto sameKey = [&keyOfRow](const Row& a, const Row& b) {
        return std::invoke(keyOfRow, a) == std::invoke(keyOfRow, b);
    };
    // A changed text moves no row: most updates go straight to the changed roles.
    if (next.size() != rows.size() || !std::equal(next.begin(), next.end(), rows.begin(), sameKey))
        placeKeyedRows(rows, next, keyOfRow, announce);
    for (std::size_t place = 0; place < next.size(); ++place) {
        if (rows[place] == next[place]) continue;
        Row before = std::move(rows[place]);
        rows[place] = std::move(next[place]);
        changed(static_cast<int>(place), before, rows[place]);
    }
}

}  // namespace tarnel
