/*
 * Keeps the state of one drag, from `press` through `drag` to `release`, and works out the
 * geometry for drawing and cutting it. `current_` holds a rectangle only once the mouse has moved.
 */
#include "app/platform/ScreenSelection.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace tarnel {

void ScreenSelection::press(QPointF at)
{
    start_ = at;
    current_.reset();
}

void ScreenSelection::drag(QPointF to)
{
    if (!start_) return;
    // Taking the smaller corner and the absolute distances lets a drag run any way: (50, 40) to
    // (10, 20) gives 40 × 20 at (10, 20).
    const QRectF spanned(QPointF(std::min(to.x(), start_->x()), std::min(to.y(), start_->y())),
                         QSizeF(std::abs(to.x() - start_->x()), std::abs(to.y() - start_->y())));
    current_ = spanned.intersected(QRectF(QPointF(0, 0), bounds_));
}

std::optional<QRectF> ScreenSelection::release()
{
    const std::optional<QRectF> chosen = current_;
    start_.reset();
    current_.reset();
    if (!chosen || chosen->width() < smallest || chosen->height() < smallest) return std::nullopt;
    return chosen;
}

QString ScreenSelection::sizeLabel(const QRectF& selection)
{
    return QStringLiteral("%1 × %2")
        .arg(static_cast<long long>(std::floor(selection.width())))
        .arg(static_cast<long long>(std::floor(selection.height())));
}

QPointF ScreenSelection::labelOrigin(const QRectF& selection, QSizeF size, qreal height)
{
    // On a screen 1000 high, a label 14 high under a bottom of 990 goes to 982, not 996.
    return {selection.left(), std::min(selection.bottom() + 6, height - size.height() - 4)};
}

QRect ScreenSelection::pixels(const QRectF& selection, qreal scale)
{
    // std::round takes halves away from zero.
    const auto pixel = [scale](qreal points) { return static_cast<int>(std::round(points * scale)); };
    return {pixel(selection.x()), pixel(selection.y()), pixel(selection.width()), pixel(selection.height())};
}

}  // namespace tarnel
