#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace tarnel {

// Puts a list view's delegate among its siblings in their parent's order, which Tab follows, by
// their "index": a list view adds each delegate it makes after those it made before, wherever its
// row lies. Done here rather than in the view's script, which would make a string and an object on
// the script heap for every sibling each time a reused row is bound again.
class ItemOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Before the made sibling of the same type with the next greater index, else after the one with
    // the next smaller; siblings of other types, or not placed on a row (index -1), are passed over.
    Q_INVOKABLE static void placeByIndex(QQuickItem* item);
};

}  // namespace tarnel
