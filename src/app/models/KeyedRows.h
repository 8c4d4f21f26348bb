#pragma once

#include <QAbstractItemModel>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace tarnel {

// What a list model announces while its rows are placed: the protected begin/end calls of
// QAbstractItemModel, handed over by the model itself.
struct KeyedRowAnnouncements {
    std::function<void(int first, int last)> beginRemove;
    std::function<void()> endRemove;
    std::function<void(int from, int to)> beginMove;
    std::function<void()> endMove;
    std::function<void(int first, int last)> beginInsert;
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
            [at](int first, int last) { (at->*&Access::beginInsertRows)({}, first, last); },
            [at] { (at->*&Access::endInsertRows)(); }};
}

// Puts `rows` in the order of `next` by key: the rows whose key left go first (from the bottom up,
// each run of neighbours in one step), then each place takes its row, moved up from below, or
// inserted with the new rows that follow it in one step. A replaced list is thus one removal and
// one insertion, however long: a view makes its delegates once, not row by row. Rows keep their
// own content: the caller brings them to `next` afterwards and announces the changed roles, so a
// delegate (and the field being typed in) survives a move.
template <class Row, class KeyOf>
void placeKeyedRows(std::vector<Row>& rows, const std::vector<Row>& next, KeyOf keyOfRow,
                    const KeyedRowAnnouncements& announce)
{
    const auto keyOf = [&keyOfRow](const Row& row) -> decltype(auto) { return std::invoke(keyOfRow, row); };
    using Key = std::remove_cvref_t<decltype(keyOf(next.front()))>;
    std::unordered_set<Key> wanted;
    for (const Row& row : next) wanted.insert(keyOf(row));
    for (int last = static_cast<int>(rows.size()) - 1; last >= 0; --last) {
        if (wanted.contains(keyOf(rows[static_cast<std::size_t>(last)]))) continue;
        int first = last;
        while (first > 0 && !wanted.contains(keyOf(rows[static_cast<std::size_t>(first) - 1]))) --first;
        announce.beginRemove(first, last);
        rows.erase(rows.begin() + first, rows.begin() + last + 1);
        announce.endRemove();
        last = first;
    }
    std::unordered_set<Key> present;
    for (const Row& row : rows) present.insert(keyOf(row));
    for (std::size_t place = 0; place < next.size(); ++place) {
        if (place < rows.size() && keyOf(rows[place]) == keyOf(next[place])) continue;
        const int to = static_cast<int>(place);
        if (!present.contains(keyOf(next[place]))) {
            std::size_t end = place;
            while (end < next.size() && present.insert(keyOf(next[end])).second) ++end;
            announce.beginInsert(to, static_cast<int>(end) - 1);
            rows.insert(rows.begin() + to, next.begin() + to, next.begin() + static_cast<std::ptrdiff_t>(end));
            announce.endInsert();
            place = end - 1;
            continue;
        }
        const auto found = std::find_if(rows.begin() + static_cast<std::ptrdiff_t>(std::min(place, rows.size())),
                                        rows.end(), [&](const Row& row) { return keyOf(row) == keyOf(next[place]); });
        if (found != rows.end()) {
            const int from = static_cast<int>(found - rows.begin());
            announce.beginMove(from, to);
            Row moved = std::move(*found);
            rows.erase(found);
            rows.insert(rows.begin() + to, std::move(moved));
            announce.endMove();
        } else {
            // A second row of a key already placed.
            announce.beginInsert(to, to);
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
// True when rows came, went or moved.
template <class Row, class KeyOf, class Changed>
bool applyKeyedRows(std::vector<Row>& rows, std::vector<Row> next, KeyOf keyOfRow,
                    const KeyedRowAnnouncements& announce, Changed changed)
{
    const auto sameKey = [&keyOfRow](const Row& a, const Row& b) {
        return std::invoke(keyOfRow, a) == std::invoke(keyOfRow, b);
    };
    // A changed text moves no row: most updates go straight to the changed roles.
    const bool placing = next.size() != rows.size() || !std::equal(next.begin(), next.end(), rows.begin(), sameKey);
    if (placing) placeKeyedRows(rows, next, keyOfRow, announce);
    for (std::size_t place = 0; place < next.size(); ++place) {
        if (rows[place] == next[place]) continue;
        Row before = std::move(rows[place]);
        rows[place] = std::move(next[place]);
        changed(static_cast<int>(place), before, rows[place]);
    }
    return placing;
}

}  // namespace tarnel
