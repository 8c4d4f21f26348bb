#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// A painted item that keeps its picture only while it is shown. Qt Quick paints hidden items too,
// so a shape in a closed sheet or a pane not shown would otherwise hold a picture of its whole
// size for as long as it exists.
class ShownPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    // Known to QML only as the base of the drawn items; they name it `tarnel::ShownPaintedItem`,
    // as the type registrar matches base classes by their full name.
    QML_ANONYMOUS
public:
    explicit ShownPaintedItem(QQuickItem* parent = nullptr);

protected:
    // True while the item would paint only clear pixels: it then has no node to fill and draw.
    virtual bool drawsNothing() const { return false; }
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
};

}  // namespace tarnel
