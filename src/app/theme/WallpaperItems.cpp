#include "app/theme/WallpaperItems.h"

#include "app/theme/ThemeColors.h"
#include "app/theme/ThemePictureData.h"
#include "core/theme/MovingBackdrop.h"
#include "core/theme/Wallpaper.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace tarnel {

namespace {

void addStops(QGradient& gradient, const AppTheme::Gradient& stops, bool reversed)
{
    for (const auto& stop : stops)
        gradient.setColorAt(reversed ? 1 - stop.location : stop.location, toQColor(stop.color));
}

}  // namespace

WallpaperGradientItem::WallpaperGradientItem(QQuickItem* parent) : ThemedItem(parent)
{
    connect(this, &WallpaperGradientItem::changed, this, [this] {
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
    const double time = moving() ? MovingBackdrop::clock(referenceSeconds(), duration, false) : 0;
    const double w = width();
    const double h = height();
    const auto placement = Wallpaper::gradient(theme, time, w, h);

    painter->setRenderHint(QPainter::Antialiasing);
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
    const auto path = Wallpaper::pattern(kind, width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    for (const auto& dot : path.dots) shape.addEllipse(QPointF(dot.x, dot.y), path.dotRadius, path.dotRadius);
    for (const auto& [from, to] : path.segments) {
        shape.moveTo(from.x, from.y);
        shape.lineTo(to.x, to.y);
    }
    if (!path.dots.empty())
        painter->fillPath(shape, color_);
    else
        painter->strokePath(shape, QPen(color_, path.lineWidth));
}

PictureLayerItem::PictureLayerItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    connect(this, &PictureLayerItem::changed, this, [this] { update(); });
}

void PictureLayerItem::setPicture(const QString& picture)
{
    if (picture == picture_) return;
    picture_ = picture;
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
    const QSizeF covered = QSizeF(image_.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    painter->setClipRect(area);
    painter->drawImage(
        QRectF(QPointF((area.width() - covered.width()) / 2, (area.height() - covered.height()) / 2), covered), image_);
}

}  // namespace tarnel
