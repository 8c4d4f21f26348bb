#include "app/theme/ItemOrder.h"

#include <QQuickItem>

namespace tarnel {

namespace {

bool siblings(const QQuickItem* item, const QQuickItem* sibling)
{
    return item && sibling && item != sibling && item->parentItem() && item->parentItem() == sibling->parentItem();
}

}  // namespace

void ItemOrder::placeBefore(QQuickItem* item, QQuickItem* sibling)
{
    if (siblings(item, sibling)) item->stackBefore(sibling);
}

void ItemOrder::placeAfter(QQuickItem* item, QQuickItem* sibling)
{
    if (siblings(item, sibling)) item->stackAfter(sibling);
}

}  // namespace tarnel

#include "moc_ItemOrder.cpp"
