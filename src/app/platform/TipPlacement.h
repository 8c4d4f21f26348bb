#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;
class QQuickWindow;

namespace tarnel {

// Where help tips go: under their control, else above it or beside it, and never over what the
// user reads the outcome in (a sheet's status line, registered with `keepClear`) or over the open
// quick look (the window's top cover, for a control outside it).
class TipPlacement : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Tips)
    QML_SINGLETON
public:
    explicit TipPlacement(QObject* parent = nullptr);

    // `item` is never covered by a tip while it is shown.
    Q_INVOKABLE void keepClear(QQuickItem* item);
    // The tip's top left in `control`'s coordinates for a tip of `width` × `height`, or undefined
    // when every place would cover what stays clear or leave the window.
    Q_INVOKABLE QVariant place(QQuickItem* control, qreal width, qreal height) const;

    // `window`'s tips stay hidden until the pointer leaves where it rests now: a dialog asked from a
    // button has gone, and the pointer that rested on the button is over it again.
    static void holdUntilMoved(QQuickWindow& window);

    // The first of under, above, right and left of `control` (centred on it, `gap` away, moved
    // inside `bounds` along the side) where a tip of `size` lies inside `bounds` and meets none of
    // `clear`. All in one coordinate system.
    static std::optional<QPointF> around(const QRectF& control, const QSizeF& size, const QRectF& bounds,
                                         const QList<QRectF>& clear, qreal gap = 4);

private:
    QList<QPointer<QQuickItem>> clear_;
};

}  // namespace tarnel
