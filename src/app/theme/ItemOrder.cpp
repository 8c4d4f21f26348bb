/*
 * Scans the parent's children once for the nearest same-class neighbours by `index`, one on each
 * side, and restacks the item beside one of them.
 */
#include "app/theme/ItemOrder.h"

#include <QQuickItem>

#include <optional>

namespace tarnel {

namespace {

std::optional<int> indexOf(const QQuickItem* item)
{
    bool read = false;
    const int index = item->property("index").toInt(&read);
    if (!read || index < 0) return std::nullopt;
    return index;
}

}  // namespace

void ItemOrder::placeByIndex(QQuickItem* item)
{
    QQuickItem* parent = item ? item->parentItem() : nullptr;
    const std::optional<int> own = item ? indexOf(item) : std::nullopt;
    if (!parent || !own) return;
    const char* type = item->metaObject()->className();
    QQuickItem* before = nullptr;
    int beforeIndex = 0;
    QQuickItem* after = nullptr;
    int afterIndex = 0;
    for (QQuickItem* other : parent->childItems()) {
        if (other == item || qstrcmp(other->metaObject()->className(), type) != 0) continue;
        const std::optional<int> index = indexOf(other);
        if (!index) continue;
        // Strict comparisons leave out a sibling with an equal index.
        if (*index > *own && (!before || *index < beforeIndex)) {
            before = other;
            beforeIndex = *index;
        }
        if (*index < *own && (!after || *index > afterIndex)) {
            after = other;
            afterIndex = *index;
        }
    }
    // With own index 5 among siblings 2, 4 and 9, the item goes just before 9; without the 9 it
    // goes just after 4. With no neighbour the order stays as it is.
    if (before) item->stackBefore(before);
    else if (after) item->stackAfter(after);
}

}  // namespace tarnel

#include "moc_ItemOrder.cpp"
