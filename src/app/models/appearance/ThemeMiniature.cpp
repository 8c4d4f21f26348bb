/*
 * Paints a small mock-up of a window from one look and a frame colour, and supplies the key and
 * pixel size its picture goes by. The setters store a changed value, ask for an update and then
 * signal, so a listener already reads the new value. paint() works from back to front: title bar,
 * sidebar, content pane, and the frame over their outer edges. Its positions are fixed distances
 * from the item's sides, so the text lines and the button keep their size whatever the item's.
 */
#include "app/models/appearance/ThemeMiniature.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tarnel {

namespace {

// Scales the alpha the colour already has instead of replacing it: alpha 0.5 faded by 0.3 gives
// 0.15.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// The radius is held to half the shorter side, so a large one gives round ends and no more: a 24 ×
// 7 box asked for 10 gets 3.5.
QPainterPath roundedBox(const QRectF& box, double radius)
{
    QPainterPath path;
    const double r = std::clamp(radius, 0.0, std::min(box.width(), box.height()) / 2);
    path.addRoundedRect(box, r, r);
    return path;
}

void fillRounded(QPainter& painter, const QRectF& box, double radius, const QBrush& brush)
{
    painter.fillPath(roundedBox(box, radius), brush);
}

// A line of text: 4 points high, its ends round.
void pill(QPainter& painter, double x, double y, double width, const QColor& color)
{
    fillRounded(painter, QRectF(x, y, width, 4), 2, color);
}

// A 1-point border inside the box.
void outline(QPainter& painter, const QRectF& box, double radius, const QColor& color)
{
    // Under the odd-even rule the inner box becomes a hole, which leaves a ring. Its radius is 1
    // less so that the band stays even round the corners: 7 outside goes with 6 inside.
    QPainterPath ring = roundedBox(box, radius);
    ring.addPath(roundedBox(box.adjusted(1, 1, -1, -1), std::max(0.0, radius - 1)));
    ring.setFillRule(Qt::OddEvenFill);
    painter.fillPath(ring, color);
}

}  // namespace

ThemeMiniature::ThemeMiniature(QQuickItem* parent) : SharedPictureItem(parent) { setAntialiasing(true); }

void ThemeMiniature::setCard(const ThemePreviewLook& card)
{
    // Setting an equal look neither repaints nor signals.
    if (card == look_) return;
    look_ = card;
    update();
    Q_EMIT cardChanged();
}

void ThemeMiniature::setFrame(const QColor& frame)
{
    if (frame == frame_) return;
    frame_ = frame;
    update();
    Q_EMIT frameChanged();
}

// Holds each look value paint() uses, and the frame. A look field newly used there must be added
// here too, or cards differing only in that field would get the same key.
void ThemeMiniature::addToKey(PictureKey& key) const
{
    const ThemePreviewLook& c = look_;
    for (const QColor& color : {c.background, c.list, c.surface, c.text, c.secondaryText, c.accent, c.button,
                                c.buttonText, c.warning, frame_})
        key.add(color);
    key.add(c.header).add(c.selection).add(c.buttons).add(c.outerRadius).add(c.pillRadius).add(c.rowRadius);
}

QSize ThemeMiniature::pixelSize(qreal scale) const
{
    // Rounding comes before scaling: a width of 150.4 at scale 2 gives 300 pixels, where rounding
    // last would give 301.
    return QSize(qRound(width()), qRound(height())) * scale;
}

void ThemeMiniature::paint(QPainter* painter) const
{
    QPainter& p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const ThemePreviewLook& c = look_;
    const double w = width();
    const double h = height();
    const double bar = 20;
    // With these two fixed, a 200 × 120 item leaves 126 × 100 for the content pane.
    const double side = 74;
    // Only the outer corners are round: each part is its box within the rounded whole.
    const QPainterPath whole = roundedBox(QRectF(0, 0, w, h), c.outerRadius);
    const auto part = [&whole](const QRectF& box) {
        QPainterPath rect;
        rect.addRect(box);
        return whole.intersected(rect);
    };

    const QPainterPath top = part(QRectF(0, 0, w, bar));
    p.fillPath(top, c.background);
    // Both washes are translucent accent and need the background filled beneath them. Any other
    // header value leaves the plain background.
    if (c.header == QLatin1String("tint")) {
        p.fillPath(top, faded(c.accent, 0.1));
    } else if (c.header == QLatin1String("gradient")) {
        QLinearGradient wash(0, 0, w, 0);
        wash.setColorAt(0, faded(c.accent, 0.3));
        wash.setColorAt(1, faded(c.accent, 0.04));
        p.fillPath(top, wash);
    }
    p.setBrush(c.accent);
    p.drawEllipse(QRectF(8, 6.5, 7, 7));
    pill(p, 20, 8, 46, faded(c.text, 0.75));
    // Ends 8 points from the right edge, as the dot begins 8 from the left.
    fillRounded(p, QRectF(w - 32, 6.5, 24, 7), std::min(c.pillRadius, 3.5), faded(c.accent, 0.18));

    p.fillPath(part(QRectF(0, bar, side, h - bar)), c.list);
    const QRectF selected(5, bar + 5, side - 10, 14);
    const double rowRadius = std::min(c.rowRadius, 7.0);
    // The selected row is tinted in every selection look; "outline" and "bar" add their mark over
    // the fainter tint.
    fillRounded(p, selected, rowRadius, faded(c.accent, c.selection == QLatin1String("fill") ? 0.26 : 0.14));
    if (c.selection == QLatin1String("outline")) outline(p, selected, rowRadius, c.accent);
    if (c.selection == QLatin1String("bar")) fillRounded(p, QRectF(5, bar + 8, 2, 8), 1, c.accent);
    // With the bar at 20 the lines start at y 30, 48 and 66. The first is centred in the selected
    // row, which runs from 25 to 39.
    for (int row = 0; row < 3; ++row)
        pill(p, 10, bar + 5 + row * 18 + 5, row == 1 ? 34 : 44, row == 0 ? c.accent : faded(c.text, 0.7));

    p.fillPath(part(QRectF(side, bar, w - side, h - bar)), c.surface);
    pill(p, side + 7, bar + 7, 60, faded(c.text, 0.85));
    pill(p, side + 7, bar + 16, 80, faded(c.secondaryText, 0.8));
    pill(p, side + 7, bar + 25, 40, c.warning);
    const bool outlined = c.buttons == QLatin1String("outline");
    // Placed from the bottom right corner, 7 points from both edges.
    const QRectF button(w - 45, h - 20, 38, 13);
    const double buttonRadius = std::min(c.pillRadius, 6.5);
    if (outlined) {
        outline(p, button, buttonRadius, c.accent);
    } else {
        fillRounded(p, button, buttonRadius, c.button);
    }
    fillRounded(p, QRectF(button.center().x() - 11, button.center().y() - 1.5, 22, 3), 1.5,
                outlined ? c.accent : c.buttonText);

    // Drawn last, or the filled parts would cover it.
    outline(p, QRectF(0, 0, w, h), c.outerRadius, frame_);
}

}  // namespace tarnel

#include "moc_ThemeMiniature.cpp"
