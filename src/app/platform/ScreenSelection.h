#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace tarnel {

// The rectangle a drag over one screen chooses, in that screen's points (origin top left): the
// drag's start and the corner under the mouse, clipped to the screen. A selection smaller than
// 4 × 4 points (a click, or a sliver) chooses nothing.
class ScreenSelection {
public:
    static constexpr qreal smallest = 4;

    explicit ScreenSelection(QSizeF bounds) : bounds_(bounds) {}

    void press(QPointF at);
    void drag(QPointF to);
    // Ends the drag: the chosen rectangle, or none; either way the next drag starts afresh.
    std::optional<QRectF> release();

    const std::optional<QRectF>& current() const { return current_; }

    // "W × H" in whole points, fractions cut off.
    static QString sizeLabel(const QRectF& selection);
    // Where a label of `size` goes: 6 points under the selection's left edge, never closer than
    // 4 points to the bottom of a screen `height` high.
    static QPointF labelOrigin(const QRectF& selection, QSizeF size, qreal height);
    // The selection in the pixels of a screen at `scale` device pixels per point, each edge
    // rounded to the nearest pixel with halves away from zero.
    static QRect pixels(const QRectF& selection, qreal scale);

private:
    QSizeF bounds_;
    std::optional<QPointF> start_;
    std::optional<QRectF> current_;
};

}  // namespace tarnel
