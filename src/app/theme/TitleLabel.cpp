/*
 * Lays a title out in lines, turns the letters into one painter path and fills that path with a
 * colour or gradient, over an optional glow. Setters that alter the text's size measure it first
 * and then emit `changed`, which the constructor ties to a repaint. Layout is worked out afresh
 * for measuring and line counts, while the path is kept from paint to paint.
 */
#include "app/theme/TitleLabel.h"

#include "app/theme/ThemeShape.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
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

void TitleLabel::setWraps(bool wraps)
{
    if (wraps == wraps_) return;
    wraps_ = wraps;
    measure();
    Q_EMIT changed();
}

void TitleLabel::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    ShownPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A wrapping title takes the lines its new width needs.
    if (wraps_ && newGeometry.width() != oldGeometry.width()) {
        // Measuring may set a new implicit height and so bring the item back here; with the width
        // unchanged, it stops at the test above.
        measure();
        Q_EMIT changed();
    }
}

// The implicit width is the whole text on one line, even when it wraps. Three lines of height 20
// and spacing 24 ask for 20 + 2 * 24 = 68.
void TitleLabel::measure()
{
    const QFontMetricsF metrics(font_);
    setImplicitWidth(std::ceil(metrics.horizontalAdvance(text_)));
    const double lines = static_cast<double>(std::max<std::size_t>(layOut().size(), 1));
    setImplicitHeight(std::ceil(metrics.height() + (lines - 1) * metrics.lineSpacing()));
}

std::vector<TitleLabel::Line> TitleLabel::layOut() const
{
    const QFontMetricsF metrics(font_);
    const double room = width();
    // Half a point of slack: in a room of 100, text 100.4 wide stays whole and 100.6 is wrapped or
    // cut. A label without a width yet keeps its whole text.
    if (!wraps_ || room <= 0 || metrics.horizontalAdvance(text_) <= room + 0.5) {
        // Long titles end in an ellipsis rather than running over their neighbours.
        const QString shown = room > 0 && metrics.horizontalAdvance(text_) > room + 0.5
                                  ? metrics.elidedText(text_, Qt::ElideRight, room)
                                  : text_;
        return {Line{shown, metrics.ascent()}};
    }
    std::vector<Line> lines;
    QTextLayout layout(text_, font_);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where the line breaks, so it is set before the line's start and length
        // are read.
        line.setLineWidth(room);
        const double top = static_cast<double>(lines.size()) * metrics.lineSpacing();
        lines.push_back(Line{text_.mid(line.textStart(), line.textLength()).trimmed(), top + metrics.ascent()});
    }
    layout.endLayout();
    return lines;
}

const QPainterPath& TitleLabel::outline()
{
    const QSizeF size(width(), height());
    if (outline_ && outline_->text == text_ && outline_->font == font_ && outline_->underline == underline_ &&
        outline_->size == size)
        return outline_->path;
    const QFontMetricsF metrics(font_);
    QFont font = font_;
    // Set on a copy: the underline becomes part of the path, and `font_` stays as it was measured.
    font.setUnderline(underline_);
    const std::vector<Line> shown = layOut();
    const double lines = static_cast<double>(shown.size());
    // The lines stand in the middle of the label's height.
    const double top = (size.height() - metrics.height() - (lines - 1) * metrics.lineSpacing()) / 2;
    QPainterPath path;
    for (const Line& line : shown) path.addText(0, top + line.baseline, font, line.text);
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
            // This painter must end before the image is drawn, hence the block of its own.
            QPainter layer(&glow);
            layer.setRenderHint(QPainter::Antialiasing);
            layer.translate(glowRoom, glowRoom);
            QColor soft = glowColor_;
            // The pen reaches 0.3 of the blur beyond the letters: 1.5 points at the default 5, the
            // whole `glowRoom` at 20.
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

#include "moc_TitleLabel.cpp"
