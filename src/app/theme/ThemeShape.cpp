#include "app/theme/ThemeShape.h"

#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QSizeF>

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

namespace {

void addGradient(PictureKey& key, const QVariantMap& gradient)
{
    const QVariantList stops = gradient.value(QStringLiteral("stops")).toList();
    key.add(static_cast<int>(stops.size()));
    if (stops.isEmpty()) return;
    const QPointF start = gradient.value(QStringLiteral("start")).toPointF();
    const QPointF end = gradient.value(QStringLiteral("end")).toPointF();
    key.add(start.x()).add(start.y()).add(end.x()).add(end.y());
    for (const QVariant& stop : stops) {
        const QVariantMap entry = stop.toMap();
        key.add(entry.value(QStringLiteral("position")).toDouble()).add(entry.value(QStringLiteral("color")).value<QColor>());
    }
}

}  // namespace

ThemeShape::ThemeShape(QQuickItem* parent) : SharedPictureItem(parent)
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

void ThemeShape::addToKey(PictureKey& key) const
{
    key.add(shape_).add(radius_).add(fill_).add(stroke_).add(strokeWidth_).add(dashed_).add(fillInsideStroke_);
    addGradient(key, gradient_);
}

void ThemeShape::paint(QPainter* painter) const { paintIn(painter, QRectF(0, 0, width(), height())); }

void ThemeShape::paintIn(QPainter* painter, const QRectF& bounds) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (shape_ == QLatin1String("line")) {
        // A rule along the bottom edge, as thick as the item is tall.
        const double thick = bounds.height();
        QPen pen(stroke_, thick, Qt::SolidLine, Qt::FlatCap);
        if (dashed_) pen.setDashPattern({4 / thick, 3 / thick});
        painter->setPen(pen);
        painter->drawLine(QPointF(0, thick / 2), QPointF(bounds.width(), thick / 2));
        return;
    }
    const bool stroked = stroke_.alpha() > 0 && strokeWidth_ > 0;
    const double inset = stroked && fillInsideStroke_ ? strokeWidth_ : 0;
    painter->fillPath(outline(shape_, bounds.adjusted(inset, inset, -inset, -inset), std::max(0.0, radius_ - inset)),
                      gradientBrush(fill_, gradient_, bounds));
    if (!stroked) return;
    // The border stays inside the shape: its outline is inset by half the line width.
    const double half = strokeWidth_ / 2;
    QPen pen(stroke_, strokeWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (dashed_) pen.setDashPattern({4 / strokeWidth_, 3 / strokeWidth_});
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(outline(shape_, bounds.adjusted(half, half, -half, -half), std::max(0.0, radius_ - half)));
}

RepeatingPicture ThemeShape::repeatingPicture(QSize pixels, qreal scale) const
{
    // A rounded shape of one colour and a solid border is alike all along its straight edges: it
    // is drawn only as large as its corners need, and its middle column and row are repeated.
    // The corners keep their place in whole pixels, so the pixels are those drawn at full size.
    const bool even = gradient_.value(QStringLiteral("stops")).toList().isEmpty() && !dashed_ &&
                      (shape_ == QLatin1String("rounded") || shape_ == QLatin1String("capsule"));
    if (!even) return {picture(pixels, scale)};
    const double limit = std::min(width(), height()) / 2;
    const double radius = shape_ == QLatin1String("capsule") ? limit : std::clamp(radius_, 0.0, limit);
    // The corner's pixels, one of antialiasing and one to spare on each side.
    const int corner = static_cast<int>(std::ceil(radius * scale)) + 2;
    const int needed = 2 * corner + 3;
    const int addedX = std::max(0, pixels.width() - needed);
    const int addedY = std::max(0, pixels.height() - needed);
    if (addedX == 0 && addedY == 0) return {picture(pixels, scale)};
    QImage small(pixels.width() - addedX, pixels.height() - addedY, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter painter(&small);
        painter.scale(scale, scale);
        // Kept at least twice the corner, the shape's radius is that of its full size.
        paintIn(&painter, QRectF(0, 0, width() - addedX / scale, height() - addedY / scale));
    }
    // A side not stretched may be narrower than a corner: it is then shown whole.
    return {small, addedX > 0 ? corner : -1, addedY > 0 ? corner : -1};
}

SoftShadow::SoftShadow(QQuickItem* parent) : SharedPictureItem(parent)
{
    connect(this, &SoftShadow::changed, this, [this] { update(); });
}

namespace {

// The blurred shapes drawn lately, apart from their colours: a shadow in a changing colour (a
// living accent's glow) is only tinted again. The box blur's whole radius stands for the blur.
struct ShadowShapeKey {
    int width = 0;
    int height = 0;
    // The size in points drawn into those pixels: part pixels move the outline's edge.
    double drawnWidth = 0;
    double drawnHeight = 0;
    double scale = 1;
    int boxRadius = 0;
    double radius = 0;
    double offsetX = 0;
    double offsetY = 0;
    double margin = 0;

    auto operator<=>(const ShadowShapeKey&) const = default;
};

class BlurredShapes {
public:
    template <typename Draw>
    QImage find(const ShadowShapeKey& key, Draw draw)
    {
        {
            const QMutexLocker lock(&mutex_);
            if (const auto found = shapes_.find(key); found != shapes_.end()) return found->second;
        }
        QImage drawn = draw();
        const QMutexLocker lock(&mutex_);
        if (shapes_.size() >= kept) shapes_.clear();
        shapes_.emplace(key, drawn);
        return drawn;
    }

private:
    static constexpr std::size_t kept = 64;
    // Windows that render on threads of their own blur at once.
    QMutex mutex_;
    std::map<ShadowShapeKey, QImage> shapes_;
};

BlurredShapes& blurredShapes()
{
    static BlurredShapes shapes;
    return shapes;
}

}  // namespace

void SoftShadow::addToKey(PictureKey& key) const
{
    key.add(color_).add(blur_).add(radius_).add(offsetX_).add(offsetY_).add(margin_);
}

bool SoftShadow::drawsNothing() const { return color_.alpha() == 0; }

RepeatingPicture SoftShadow::repeatingPicture(QSize pixels, qreal scale) const
{
    // A blur radius spreads over about twice its box radius.
    const int boxRadius = static_cast<int>(std::round(blur_ * scale / 2));
    // Past its corners and the reach of the blur's three passes, the shadow is alike along each
    // side: it is drawn only as large as that, and its middle column and row are repeated.
    const auto cornerOf = [&](double offset) {
        return static_cast<int>(std::ceil((margin_ + std::abs(offset) + std::max(0.0, radius_)) * scale)) +
               3 * boxRadius + 2;
    };
    const int cornerX = cornerOf(offsetX_);
    const int cornerY = cornerOf(offsetY_);
    const int addedX = std::max(0, pixels.width() - (2 * cornerX + 3));
    const int addedY = std::max(0, pixels.height() - (2 * cornerY + 3));
    const QSize small(pixels.width() - addedX, pixels.height() - addedY);
    const QSizeF drawn(width() - addedX / scale, height() - addedY / scale);
    const ShadowShapeKey shapeKey{small.width(), small.height(), drawn.width(), drawn.height(), scale,
                                  boxRadius,     radius_,        offsetX_,      offsetY_,       margin_};
    const QImage blurred = blurredShapes().find(shapeKey, [&] {
        QImage mask(small, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter shape(&mask);
            shape.setRenderHint(QPainter::Antialiasing);
            shape.scale(scale, scale);
            const QRectF body =
                QRectF(QPointF(), drawn).adjusted(margin_, margin_, -margin_, -margin_).translated(offsetX_, offsetY_);
            shape.fillPath(outline(QStringLiteral("rounded"), body, radius_), Qt::black);
        }
        blurAlpha(mask, boxRadius);
        return mask;
    });
    QImage tinted(small, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(color_);
    QPainter compose(&tinted);
    compose.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    compose.drawImage(0, 0, blurred);
    compose.end();
    return {tinted, addedX > 0 ? cornerX : -1, addedY > 0 ? cornerY : -1};
}

GlowLayer::GlowLayer(QQuickItem* parent) : SharedPictureItem(parent)
{
    connect(this, &GlowLayer::changed, this, [this] { update(); });
}

void GlowLayer::addToKey(PictureKey& key) const
{
    key.add(color_).add(edgeColor_).add(startRadius_).add(endRadius_).add(centre_.x()).add(centre_.y()).add(elliptical_);
}

bool GlowLayer::drawsNothing() const { return endRadius_ <= 0; }

void GlowLayer::paint(QPainter* painter) const
{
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

#include "moc_ThemeShape.cpp"
