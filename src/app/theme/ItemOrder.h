#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace tarnel {

// Puts an item before or after a sibling in their parent's order, which Tab follows: a list view
// adds each delegate it makes after those it made before, wherever its row lies.
class ItemOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Nothing happens unless both are items of one parent.
    Q_INVOKABLE static void placeBefore(QQuickItem* item, QQuickItem* sibling);
    Q_INVOKABLE static void placeAfter(QQuickItem* item, QQuickItem* sibling);
};

}  // namespace tarnel
