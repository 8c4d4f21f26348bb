/*
 * Draws a theme's animated backdrop and its film grain through QPainter. `paint` turns the
 * reference time into a frame time, and `drawFrame` wraps the painter in a `PainterCanvas` through
 * which `MovingBackdrop::draw` puts down its shapes. The grain repeats a single image built once
 * from a noise table.
 */
#include "app/theme/MovingBackdropItem.h"

#include "app/platform/QtText.h"
#include "app/theme/ThemeColors.h"
#include "core/theme/BackdropCanvas.h"
#include "core/theme/MovingBackdrop.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace tarnel {

namespace {

QPointF pointOf(const BackdropCanvas::Point& point) { return {point.x, point.y}; }

// Paints a backdrop frame with Qt's painter; glows are gradient fills of their own square only.
class PainterCanvas final : public BackdropCanvas {
public:
    explicit PainterCanvas(QPainter& painter) : painter_(painter) {}

    void glow(Point centre, double radius, Color color, double opacity) override
    {
        if (radius <= 0 || opacity <= 0) return;
        QColor inner = toQColor(color);
        // The two alphas multiply: a colour alpha of 0.5 at opacity 0.4 gives 0.2 at the centre,
        // fading to 0 at the radius.
        inner.setAlphaF(static_cast<float>(opacity * color.alpha));
        QColor outer = inner;
        outer.setAlphaF(0);
        QRadialGradient gradient(pointOf(centre), radius);
        gradient.setColorAt(0, inner);
        gradient.setColorAt(1, outer);
        // Past the radius the gradient continues its last stop, alpha 0, so the square's corners
        // stay clear.
        painter_.fillRect(QRectF(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius), gradient);
    }

    void circle(Point centre, double radius, Color color) override
    {
        // The painter keeps its state between calls: a pen left by `line` would outline this disc.
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(toQColor(color));
        painter_.drawEllipse(pointOf(centre), radius, radius);
    }

    void polygon(const std::vector<Point>& points, Color color) override
    {
        QPolygonF shape;
        shape.reserve(static_cast<qsizetype>(points.size()));
        for (const Point& point : points) shape.append(pointOf(point));
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(toQColor(color));
        painter_.drawPolygon(shape);
    }

    void line(Point from, Point to, double width, Color color) override
    {
        // A flat cap ends at the endpoints; QPen's default square cap would add half the width at
        // each end.
        painter_.setPen(QPen(toQColor(color), width, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(pointOf(from), pointOf(to));
    }

private:
    QPainter& painter_;
};

}  // namespace

MovingBackdropItem::MovingBackdropItem(QQuickItem* parent) : ThemedItem(parent)
{
    // `duration` has no setter here, so its writes and those of `kind` meet in this signal.
    connect(this, &MovingBackdropItem::changed, this, [this] {
        restartClock();
        update();
    });
}

QString MovingBackdropItem::kind() const { return qtText(rawValue(kind_)); }

void MovingBackdropItem::setKind(const QString& kind)
{
    // An unknown name falls back to `none`.
    const auto value = themeChoiceFromRaw<ThemeBackdrop>(kind.toStdString()).value_or(ThemeBackdrop::none);
    if (value == kind_) return;
    kind_ = value;
    Q_EMIT changed();
}

void MovingBackdropItem::drawFrame(QPainter& painter, ThemeBackdrop kind, double time, QSizeF size,
                                   const AppTheme::Colors& colors, bool dark)
{
    painter.setRenderHint(QPainter::Antialiasing);
    PainterCanvas canvas(painter);
    MovingBackdrop::draw(kind, time, size.width(), size.height(), colors, dark, canvas);
}

void MovingBackdropItem::paint(QPainter* painter)
{
    // Without colours nothing is painted; `drawFrame` takes them by reference.
    if (!colors()) return;
    const double time = MovingBackdrop::clock(referenceSeconds(), duration_, reduceMotion());
    drawFrame(*painter, kind_, time, size(), *colors(), dark());
}

const QImage& GrainItem::tile()
{
    // Initialised once even if threads call together.
    static const QImage image = [] {
        const auto& noise = Grain::noise();
        QImage result(Grain::side, Grain::side, QImage::Format_RGB32);
        for (int y = 0; y < Grain::side; ++y) {
            auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = 0; x < Grain::side; ++x) {
                // The noise is stored row by row: pixel (3, 2) reads entry 2 * side + 3.
                const int grey = noise[static_cast<std::size_t>(y * Grain::side + x)];
                line[x] = qRgb(grey, grey, grey);
            }
        }
        return result;
    }();
    return image;
}

void GrainItem::paint(QPainter* painter)
{
    painter->setOpacity(Grain::opacity(dark()));
    painter->fillRect(QRectF(0, 0, width(), height()), QBrush(tile()));
}

}  // namespace tarnel

#include "moc_MovingBackdropItem.cpp"
