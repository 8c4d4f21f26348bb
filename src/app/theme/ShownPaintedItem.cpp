#include "app/theme/ShownPaintedItem.h"

#include <QSGNode>

namespace tarnel {

ShownPaintedItem::ShownPaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

QSGNode* ShownPaintedItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data)
{
    // What Qt itself does for an item of no size: the node goes, and comes back when shown.
    if (!isVisible() || drawsNothing()) {
        delete node;
        return nullptr;
    }
    return QQuickPaintedItem::updatePaintNode(node, data);
}

void ShownPaintedItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    // Sent when the item or any item it lies in is shown or hidden.
    if (change == ItemVisibleHasChanged) update();
}

}  // namespace tarnel

#include "moc_ShownPaintedItem.cpp"
