/*
 * Paints wallpaper as three separate items: a gradient that can move with time, a pattern of dots
 * or lines, and a picture. In each, `changed` leads to a repaint. `Wallpaper` and `MovingBackdrop`
 * work out the geometry, and the items turn it into Qt gradients and paths. Dots are drawn once in
 * white, kept in a store shared by all pattern items, and tinted at each paint, so a new colour
 * does not draw them again.
 */
#include "app/theme/WallpaperItems.h"

#include "app/theme/ThemeColors.h"
#include "app/theme/ThemePictureData.h"
#include "core/theme/MovingBackdrop.h"
#include "core/theme/Wallpaper.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <utility>
#include <vector>

namespace tarnel {

namespace {

// Reversing mirrors the positions, so a stop at 0.25 lands at 0.75.
void addStops(QGradient& gradient, const AppTheme::Gradient& stops, bool reversed)
{
    for (const auto& stop : stops)
        gradient.setColorAt(reversed ? 1 - stop.location : stop.location, toQColor(stop.color));
}

// The dots of the last few pattern layers in white, in device pixels: a theme change makes the
// layer again, and a window of one size draws the same dots. Painted items of windows that render
// on threads of their own reach it at once, hence the lock.
class DotsCoverage {
public:
    // What decides the pixels of the dots. The transform and ratio belong to it because the image
    // is in device pixels; the colour does not, as it is applied afterwards.
    struct Key {
        ThemePattern kind;
        QSizeF size;
        QTransform toDevice;
        QSize pixels;
        qreal ratio;
        bool operator==(const Key&) const = default;
    };

    // A null image means no match. The image is returned by value, sharing its pixels, so it stays
    // valid after the lock is released even if another thread pushes its entry out.
    QImage find(const Key& key)
    {
        const QMutexLocker lock(&mutex_);
        for (const auto& [kept, image] : kept_)
            if (kept == key) return image;
        return {};
    }

    // Newest first, and the oldest falls off the end. Finding an entry does not move it up, so
    // entries leave by age and not by use.
    void keep(const Key& key, const QImage& image)
    {
        const QMutexLocker lock(&mutex_);
        kept_.insert(kept_.begin(), {key, image});
        if (kept_.size() > limit) kept_.pop_back();
    }

private:
    static constexpr std::size_t limit = 3;
    QMutex mutex_;
    std::vector<std::pair<Key, QImage>> kept_;
};

DotsCoverage& dotsCoverage()
{
    static DotsCoverage coverage;
    return coverage;
}

}  // namespace

WallpaperGradientItem::WallpaperGradientItem(QQuickItem* parent) : ThemedItem(parent)
{
    connect(this, &WallpaperGradientItem::changed, this, [this] {
        // The change may have altered what `moving()` answers, so the clock is started afresh
        // before the repaint.
        restartClock();
        update();
    });
}

void WallpaperGradientItem::setLook(ThemeLook* look)
{
    if (look == look_) return;
    if (look_) disconnect(look_, nullptr, this, nullptr);
    look_ = look;
    if (look_) connect(look_, &ThemeLook::changed, this, &WallpaperGradientItem::changed);
    Q_EMIT changed();
}

bool WallpaperGradientItem::moving() const
{
    return !reduceMotion() && look_ && look_->theme().wallpaperMotion != ThemeWallpaperMotion::none;
}

void WallpaperGradientItem::paint(QPainter* painter)
{
    if (!colors()) return;
    const Theme& theme = look_ ? look_->theme() : Theme::defaultTheme();
    const double duration = look_ ? look_->backdropDuration() : 1.0;
    // A still gradient is drawn at time 0. Without a look, that is the default theme's gradient.
    const double time = moving() ? MovingBackdrop::clock(referenceSeconds(), duration, false) : 0;
    const double w = width();
    const double h = height();
    const auto placement = Wallpaper::gradient(theme, time, w, h);

    painter->setRenderHint(QPainter::Antialiasing);
    // Scales about the centre: at a width of 200 and a scale of 1.2, x = 100 stays in place and x
    // = 0 moves to -20.
    painter->translate(w / 2, h / 2);
    painter->scale(placement.scale, placement.scale);
    painter->translate(-w / 2, -h / 2);
    const QRectF area(0, 0, w, h);
    switch (theme.wallpaperGradient) {
    case ThemeGradientShape::linear: {
        QLinearGradient gradient(placement.start.x * w, placement.start.y * h, placement.end.x * w,
                                 placement.end.y * h);
        addStops(gradient, colors()->wallpaperBlend, false);
        painter->fillRect(area, gradient);
        break;
    }
    case ThemeGradientShape::radial: {
        QRadialGradient gradient(QPointF(placement.centre.x * w, placement.centre.y * h), placement.radius);
        addStops(gradient, colors()->wallpaperBlend, false);
        painter->fillRect(area, gradient);
        break;
    }
    case ThemeGradientShape::conic: {
        // Qt turns counter-clockwise from three o'clock; the theme's angle turns clockwise.
        QConicalGradient gradient(QPointF(placement.centre.x * w, placement.centre.y * h), -placement.angle);
        // Mirrored stops go with the negated angle: a stop at 0.25 lands at 0.75, which
        // counter-clockwise from three o'clock is six o'clock, a quarter turn clockwise.
        addStops(gradient, colors()->wallpaperLoop, true);
        painter->fillRect(area, gradient);
        break;
    }
    }
}

PatternLayerItem::PatternLayerItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &PatternLayerItem::changed, this, [this] { update(); });
}

void PatternLayerItem::paint(QPainter* painter)
{
    const auto kind = themeChoiceFromRaw<ThemePattern>(pattern_.toStdString()).value_or(ThemePattern::dots);
    painter->setRenderHint(QPainter::Antialiasing);
    const QPaintDevice& device = *painter->device();
    const DotsCoverage::Key key{kind, QSizeF(width(), height()), painter->deviceTransform(),
                                QSize(device.width(), device.height()), device.devicePixelRatio()};
    QImage coverage = dotsCoverage().find(key);
    if (coverage.isNull()) {
        const auto path = Wallpaper::pattern(kind, width(), height());
        QPainterPath shape;
        for (const auto& dot : path.dots) shape.addEllipse(QPointF(dot.x, dot.y), path.dotRadius, path.dotRadius);
        for (const auto& [from, to] : path.segments) {
            shape.moveTo(from.x, from.y);
            shape.lineTo(to.x, to.y);
        }
        // Patterns without dots return here and are not kept, so their path is built again at each
        // paint.
        if (path.dots.empty()) {
            // Thin lines are drawn one by one, their crossings blended twice: their pixels depend
            // on the colour, so they are stroked as they are.
            painter->strokePath(shape, QPen(color_, path.lineWidth));
            return;
        }
        coverage = QImage(key.pixels, QImage::Format_ARGB32_Premultiplied);
        coverage.fill(Qt::transparent);
        QPainter drawn(&coverage);
        drawn.setRenderHint(QPainter::Antialiasing);
        drawn.setTransform(key.toDevice);
        drawn.fillPath(shape, Qt::white);
        drawn.end();
        // Set only after drawing: `key.toDevice` already holds the device's scale, and a painter
        // opened on an image of ratio 2 would scale a second time.
        coverage.setDevicePixelRatio(key.ratio);
        dotsCoverage().keep(key, coverage);
    }
    painter->save();
    // The image already carries the item's transform, which must not apply twice. The device's own
    // scale remains and cancels the image's ratio: 400 pixels at ratio 2 cover 200 points, which
    // are 400 device pixels again.
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(0, 0), tinted(coverage, color_));
    painter->restore();
}

QImage PatternLayerItem::tinted(const QImage& coverage, const QColor& color)
{
    // The premultiplied colour the raster engine fills with.
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter filler(&one);
        // Replaces the pixel outright, as a new image's memory is not initialised and would
        // otherwise blend in.
        filler.setCompositionMode(QPainter::CompositionMode_Source);
        filler.fillRect(QRect(0, 0, 1, 1), color);
    }
    const quint32 ink = reinterpret_cast<const quint32*>(one.constScanLine(0))[0];
    // A pixel of coverage c takes the colour times c / 255, rounded as the engine's blend rounds.
    std::array<quint32, 256> shades{};
    for (quint32 c = 0; c < 256; ++c) {
        // Spreads the four bytes over 16-bit lanes, so one multiplication serves all channels. The
        // largest product, 255 * 255 = 65025, still fits its lane.
        quint64 t = ((quint64{ink} | (quint64{ink} << 24)) & 0x00ff00ff00ff00ffULL) * c;
        // Divides each lane by 255 with rounding: channel 200 at coverage 128 gives 25600, then
        // (25600 + 100 + 128) >> 8 = 100.
        t = ((t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8) & 0x00ff00ff00ff00ffULL;
        // Folds the two upper lanes back between the two lower ones, giving a 32-bit pixel again.
        shades[c] = static_cast<quint32>(t) | static_cast<quint32>(t >> 24);
    }
    QImage result(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(coverage.devicePixelRatio());
    for (int y = 0; y < coverage.height(); ++y) {
        const auto* from = reinterpret_cast<const quint32*>(coverage.constScanLine(y));
        auto* to = reinterpret_cast<quint32*>(result.scanLine(y));
        for (int x = 0; x < coverage.width(); ++x) to[x] = shades[qAlpha(from[x])];
    }
    return result;
}

PictureLayerItem::PictureLayerItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    connect(this, &PictureLayerItem::changed, this, [this] { update(); });
}

void PictureLayerItem::setPicture(const QString& picture)
{
    if (picture == picture_) return;
    picture_ = picture;
    // Decoded once here rather than at each paint. Text that yields no picture leaves a null
    // image, for which `paint` draws nothing.
    image_ = ThemePictureData::imageFromDataURL(picture).value_or(QImage());
    Q_EMIT changed();
}

void PictureLayerItem::paint(QPainter* painter)
{
    if (image_.isNull()) return;
    const QRectF area(0, 0, width(), height());
    if (fit_ == QLatin1String("tile")) {
        painter->fillRect(area, QBrush(image_));
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Any fit other than "tile" covers the area: a 400 by 200 picture in 100 by 100 becomes 200 by
    // 100 and starts at x = -50, so the clip below must cut 50 from each side.
    const QSizeF covered = QSizeF(image_.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    painter->setClipRect(area);
    painter->drawImage(
        QRectF(QPointF((area.width() - covered.width()) / 2, (area.height() - covered.height()) / 2), covered), image_);
}

}  // namespace tarnel

#include "moc_WallpaperItems.cpp"
