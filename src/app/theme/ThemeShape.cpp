#include "app/theme/ThemeShape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <map>

namespace tarnel {

namespace {

QPainterPath outline(const QString& shape, const QRectF& rect, double radius)
{
    QPainterPath path;
    if (shape == QLatin1String("circle")) {
        path.addEllipse(rect);
    } else {
        const double limit = std::min(rect.width(), rect.height()) / 2;
        const double r = shape == QLatin1String("capsule") ? limit : std::clamp(radius, 0.0, limit);
        path.addRoundedRect(rect, r, r);
    }
    return path;
}

}  // namespace

QBrush gradientBrush(const QColor& fill, const QVariantMap& gradient, const QRectF& rect)
{
    const QVariantList stops = gradient.value(QStringLiteral("stops")).toList();
    if (stops.isEmpty()) return fill;
    const QPointF start = gradient.value(QStringLiteral("start")).toPointF();
    const QPointF end = gradient.value(QStringLiteral("end")).toPointF();
    QLinearGradient linear(rect.left() + start.x() * rect.width(), rect.top() + start.y() * rect.height(),
                           rect.left() + end.x() * rect.width(), rect.top() + end.y() * rect.height());
    for (const QVariant& stop : stops) {
        const QVariantMap entry = stop.toMap();
        linear.setColorAt(entry.value(QStringLiteral("position")).toDouble(),
                          entry.value(QStringLiteral("color")).value<QColor>());
    }
    return linear;
}

namespace {

// Three box blurs come close to a Gaussian blur of the alpha channel.
void blurAlpha(QImage& image, int radius)
{
    if (radius < 1) return;
    const int w = image.width();
    const int h = image.height();
    // The pixels are reached once: scanLine() would check for a shared copy at every pixel.
    uchar* const pixels = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
    const auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        const qsizetype step = horizontal ? 1 : stride;
        for (int o = 0; o < outer; ++o) {
            uchar* const first = horizontal ? pixels + o * stride : pixels + o;
            for (int i = 0; i < inner; ++i) line[static_cast<std::size_t>(i)] = first[i * step];
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += line[static_cast<std::size_t>(std::clamp(i, 0, inner - 1))];
            const int span = 2 * radius + 1;
            for (int i = 0; i < inner; ++i) {
                first[i * step] = static_cast<uchar>(sum / span);
                sum += line[static_cast<std::size_t>(std::min(i + radius + 1, inner - 1))];
                sum -= line[static_cast<std::size_t>(std::max(i - radius, 0))];
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
}

}  // namespace

ThemeShape::ThemeShape(QQuickItem* parent) : ShownPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &ThemeShape::changed, this, [this] { update(); });
}

// A clear shape (a list row's background at rest) is not drawn at all.
bool ThemeShape::drawsNothing() const
{
    const bool line = shape_ == QLatin1String("line");
    const bool clearStroke = stroke_.alpha() == 0 || (!line && strokeWidth_ <= 0);
    const bool clearFill = line || (fill_.alpha() == 0 && gradient_.value(QStringLiteral("stops")).toList().isEmpty());
    return clearStroke && clearFill;
}

void ThemeShape::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(0, 0, width(), height());
    if (shape_ == QLatin1String("line")) {
        // A rule along the bottom edge, as thick as the item is tall.
        QPen pen(stroke_, height(), Qt::SolidLine, Qt::FlatCap);
        if (dashed_) pen.setDashPattern({4 / height(), 3 / height()});
        painter->setPen(pen);
        painter->drawLine(QPointF(0, height() / 2), QPointF(width(), height() / 2));
        return;
    }
    painter->fillPath(outline(shape_, bounds, radius_), gradientBrush(fill_, gradient_, bounds));
    if (stroke_.alpha() == 0 || strokeWidth_ <= 0) return;
    // The border stays inside the shape: its outline is inset by half the line width.
    const double half = strokeWidth_ / 2;
    QPen pen(stroke_, strokeWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (dashed_) pen.setDashPattern({4 / strokeWidth_, 3 / strokeWidth_});
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(outline(shape_, bounds.adjusted(half, half, -half, -half), std::max(0.0, radius_ - half)));
}

SoftShadow::SoftShadow(QQuickItem* parent) : ShownPaintedItem(parent)
{
    connect(this, &SoftShadow::changed, this, [this] { update(); });
}

namespace {

// The blurred shadows drawn lately, by everything that shapes one: the rows of a list and the
// cards of a pane share a few, and a blur is the costly part of drawing a new row. The blurred
// shapes are kept apart from their colours, so that a shadow in a changing colour (a living
// accent's glow) is only tinted again.
struct ShadowShapeKey {
    int width = 0;
    int height = 0;
    double scale = 1;
    double blur = 0;
    double radius = 0;
    double offsetX = 0;
    double offsetY = 0;
    double margin = 0;

    auto operator<=>(const ShadowShapeKey&) const = default;
};

struct ShadowKey {
    ShadowShapeKey shape;
    QRgb color = 0;

    auto operator<=>(const ShadowKey&) const = default;
};

std::map<ShadowShapeKey, QImage>& blurredShapes()
{
    static std::map<ShadowShapeKey, QImage> shapes;
    return shapes;
}

std::map<ShadowKey, QImage>& drawnShadows()
{
    static std::map<ShadowKey, QImage> shadows;
    return shadows;
}

constexpr std::size_t keptShadows = 64;

}  // namespace

void SoftShadow::paint(QPainter* painter)
{
    if (color_.alpha() == 0 || width() <= 0 || height() <= 0) return;
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale)));
    const ShadowShapeKey shapeKey{pixels.width(), pixels.height(), scale, blur_, radius_, offsetX_, offsetY_, margin_};
    const ShadowKey key{shapeKey, color_.rgba()};
    std::map<ShadowKey, QImage>& shadows = drawnShadows();
    if (const auto drawn = shadows.find(key); drawn != shadows.end()) {
        painter->drawImage(QRectF(0, 0, width(), height()), drawn->second);
        return;
    }
    std::map<ShadowShapeKey, QImage>& shapes = blurredShapes();
    auto blurred = shapes.find(shapeKey);
    if (blurred == shapes.end()) {
        QImage mask(pixels, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter shape(&mask);
            shape.setRenderHint(QPainter::Antialiasing);
            shape.scale(scale, scale);
            const QRectF body = QRectF(0, 0, width(), height())
                                    .adjusted(margin_, margin_, -margin_, -margin_)
                                    .translated(offsetX_, offsetY_);
            shape.fillPath(outline(QStringLiteral("rounded"), body, radius_), Qt::black);
        }
        // A blur radius spreads over about twice its box radius.
        blurAlpha(mask, static_cast<int>(std::round(blur_ * scale / 2)));
        if (shapes.size() >= keptShadows) shapes.clear();
        blurred = shapes.emplace(shapeKey, std::move(mask)).first;
    }
    QImage tinted(pixels, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(color_);
    {
        QPainter compose(&tinted);
        compose.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        compose.drawImage(0, 0, blurred->second);
    }
    painter->drawImage(QRectF(0, 0, width(), height()), tinted);
    if (shadows.size() >= keptShadows) shadows.clear();
    shadows.emplace(key, std::move(tinted));
}

GlowLayer::GlowLayer(QQuickItem* parent) : ShownPaintedItem(parent)
{
    connect(this, &GlowLayer::changed, this, [this] { update(); });
}

void GlowLayer::paint(QPainter* painter)
{
    if (endRadius_ <= 0 || width() <= 0 || height() <= 0) return;
    const double scaleX = elliptical_ ? width() : 1;
    const double scaleY = elliptical_ ? height() : 1;
    painter->scale(scaleX, scaleY);
    QRadialGradient gradient(centre_, endRadius_);
    const double start = std::clamp(startRadius_ / endRadius_, 0.0, 1.0);
    gradient.setColorAt(0, color_);
    gradient.setColorAt(start, color_);
    gradient.setColorAt(1, edgeColor_);
    painter->fillRect(QRectF(0, 0, width() / scaleX, height() / scaleY), gradient);
}

}  // namespace tarnel
