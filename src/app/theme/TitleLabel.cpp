#include "app/theme/TitleLabel.h"

#include "app/theme/ThemeShape.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tarnel {

namespace {
// Room for the glow beside the letters, in points.
constexpr double glowRoom = 6;
}  // namespace

TitleLabel::TitleLabel(QQuickItem* parent) : ShownPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &TitleLabel::changed, this, [this] { update(); });
    measure();
}

void TitleLabel::setText(const QString& text)
{
    if (text == text_) return;
    text_ = text;
    measure();
    Q_EMIT changed();
}

void TitleLabel::setFont(const QFont& font)
{
    if (font == font_) return;
    font_ = font;
    measure();
    Q_EMIT changed();
}

void TitleLabel::measure()
{
    const QFontMetricsF metrics(font_);
    setImplicitWidth(std::ceil(metrics.horizontalAdvance(text_)));
    setImplicitHeight(std::ceil(metrics.height()));
}

const QPainterPath& TitleLabel::outline()
{
    const QSizeF size(width(), height());
    if (outline_ && outline_->text == text_ && outline_->font == font_ && outline_->underline == underline_ &&
        outline_->size == size)
        return outline_->path;
    const QFontMetricsF metrics(font_);
    QFont font = font_;
    font.setUnderline(underline_);
    // Long titles end in an ellipsis rather than running over their neighbours.
    const QString shown = metrics.horizontalAdvance(text_) > size.width() + 0.5
                              ? metrics.elidedText(text_, Qt::ElideRight, size.width())
                              : text_;
    QPainterPath path;
    path.addText(0, metrics.ascent() + (size.height() - metrics.height()) / 2, font, shown);
    outline_ = Outline{text_, font_, underline_, size, path};
    return outline_->path;
}

void TitleLabel::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath& path = outline();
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
