/*
 * Finds a place for a tip by collecting the rectangles it must not cover, then trying four spots
 * around the control. `place` does the gathering in scene coordinates and `around` is plain
 * geometry on what it is given. A hold lives as a property on the window, so the static
 * `holdUntilMoved` and any instance's `place` share it.
 */
#include "app/platform/TipPlacement.h"

#include "app/platform/CoverStack.h"

#include <QCursor>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace tarnel {

namespace {

// Where the pointer rested when the window's tips were held (`holdUntilMoved`), kept on the window.
constexpr const char* heldAt = "tarnelTipsHeldAt";

QRectF inScene(const QQuickItem& item) { return item.mapRectToScene(QRectF(0, 0, item.width(), item.height())); }

// `start`, moved so that a length of `length` lies between `low` and `high` where it can.
qreal slid(qreal start, qreal length, qreal low, qreal high)
{
    // With 0 to 400, a tip of 100 starting at 380 moves to 300. One longer than the range starts
    // at `low`.
    return std::max(low, std::min(start, high - length));
}

}  // namespace

TipPlacement::TipPlacement(QObject* parent) : QObject(parent) {}

void TipPlacement::keepClear(QQuickItem* item)
{
    // Items destroyed since the last call have become null pointers and are dropped here.
    clear_.removeAll(nullptr);
    if (item && !clear_.contains(item)) clear_.append(item);
}

void TipPlacement::holdUntilMoved(QQuickWindow& window) { window.setProperty(heldAt, QCursor::pos()); }

QVariant TipPlacement::place(QQuickItem* control, qreal width, qreal height) const
{
    if (!control || !control->window()) return {};
    QQuickWindow& window = *control->window();
    if (const QVariant held = window.property(heldAt); held.isValid()) {
        // The hold ends at the first call that finds the pointer elsewhere; until then no tip gets
        // a place.
        if (held.toPoint() == QCursor::pos()) return {};
        window.setProperty(heldAt, QVariant());
    }
    QList<QRectF> clear;
    for (const QPointer<QQuickItem>& item : clear_)
        if (item && item->window() == &window && item->isVisible() && item != control) clear.append(inScene(*item));
    if (const QQuickItem* cover = CoverStack::over(*control)) clear.append(inScene(*cover));
    const QRectF bounds(0, 0, window.width(), window.height());
    const std::optional<QPointF> spot = around(inScene(*control), QSizeF(width, height), bounds, clear);
    if (!spot) return {};
    return control->mapFromScene(*spot);
}

std::optional<QPointF> TipPlacement::around(const QRectF& control, const QSizeF& size, const QRectF& bounds,
                                            const QList<QRectF>& clear, qreal gap)
{
    const qreal across = slid(control.center().x() - size.width() / 2, size.width(), bounds.left(), bounds.right());
    const qreal along = slid(control.center().y() - size.height() / 2, size.height(), bounds.top(), bounds.bottom());
    const QPointF tries[] = {
        {across, control.bottom() + gap},
        {across, control.top() - gap - size.height()},
        {control.right() + gap, along},
        {control.left() - gap - size.width(), along},
    };
    // For a control at y 270 to 290 in a window 300 high, a tip of 30 would end at 324 below, so
    // it goes above, at 236. Touching a kept rectangle's edge does not rule a spot out.
    for (const QPointF& spot : tries) {
        const QRectF tip(spot, size);
        if (!bounds.contains(tip)) continue;
        if (std::none_of(clear.begin(), clear.end(), [&tip](const QRectF& kept) { return kept.intersects(tip); }))
            return spot;
    }
    return std::nullopt;
}

}  // namespace tarnel

#include "moc_TipPlacement.cpp"
