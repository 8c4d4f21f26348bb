#include "app/theme/TitleLabel.h"

#include "app/theme/ThemeShape.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tarnel {

namespace {
// Room for the glow beside the letters, in points.
constexpr double glowRoom = 6;
}  // namespace

TitleLabel::TitleLabel(QQuickItem* parent) : ShownPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &TitleLabel::changed, this, [this] {
        measure();
        update();
    });
    measure();
}

void TitleLabel::measure()
{
    const QFontMetricsF metrics(font_);
    setImplicitWidth(std::ceil(metrics.horizontalAdvance(text_)));
    setImplicitHeight(std::ceil(metrics.height()));
}

void TitleLabel::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font_);
    QFont font = font_;
    font.setUnderline(underline_);
    QPainterPath path;
    path.addText(0, metrics.ascent() + (height() - metrics.height()) / 2, font, text_);
    // Long titles end in an ellipsis rather than running over their neighbours.
    if (metrics.horizontalAdvance(text_) > width() + 0.5) {
        path = QPainterPath();
        path.addText(0, metrics.ascent() + (height() - metrics.height()) / 2, font,
                     metrics.elidedText(text_, Qt::ElideRight, width()));
    }
    if (glowColor_.alpha() > 0) {
        QImage glow(QSize(static_cast<int>(width() + 2 * glowRoom), static_cast<int>(height() + 2 * glowRoom)),
                    QImage::Format_ARGB32_Premultiplied);
        glow.fill(Qt::transparent);
        {
            QPainter layer(&glow);
            layer.setRenderHint(QPainter::Antialiasing);
            layer.translate(glowRoom, glowRoom);
            QColor soft = glowColor_;
            layer.setPen(QPen(soft, glowBlur_ * 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            layer.setBrush(soft);
            layer.drawPath(path);
        }
        painter->save();
        painter->setOpacity(0.55);
        painter->drawImage(QPointF(-glowRoom, -glowRoom), glow);
        painter->restore();
    }
    painter->fillPath(path, gradientBrush(color_, gradient_, path.boundingRect()));
}

}  // namespace tarnel
