/*
 * Covers one screen with a dimmed still picture of it and lets the mouse drag out an area. `begin`
 * sets the picture and callback for one selection, the mouse handlers feed the drag's state and
 * ask for a repaint, and painting reads that state. A mouse release or Escape runs the callback,
 * at most once for each `begin`; after `release` the window can be begun again.
 */
#include "app/platform/ScreenSelectionWindow.h"

#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <utility>

namespace tarnel {

namespace {

// A text on a rounded dark ground, its top-left corner at `origin`.
void drawLabel(QPainter& painter, const QString& text, const QFont& font, QPointF origin, qreal sideMargin,
               qreal topMargin, qreal radius)
{
    const QFontMetricsF metrics(font);
    const QRectF box(origin, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    QPainterPath ground;
    // The margins grow outward from the text, so the ground starts left of and above `origin`.
    ground.addRoundedRect(box.adjusted(-sideMargin, -topMargin, sideMargin, topMargin), radius, radius);
    painter.fillPath(ground, QColor(0, 0, 0, 153));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

QFont labelFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(QFont::Medium);
    return font;
}

}  // namespace

ScreenSelectionWindow::ScreenSelectionWindow(QScreen& screen) : selection_(screen.geometry().size())
{
    // Bypassing the window manager keeps it from placing the overlay, but it then gives no
    // keyboard focus either.
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
    setTitle(QString::fromUtf8(accessibleLabel));
    setScreen(&screen);
    setGeometry(screen.geometry());
    setCursor(Qt::CrossCursor);
}

void ScreenSelectionWindow::begin(QImage frozen, std::function<void(std::optional<QRectF>)> done)
{
    frozen_ = std::move(frozen);
    // This only labels the picture, its pixels stay as they are; `paintEvent` reads the ratio back
    // as its scale.
    if (QScreen* shown = screen()) frozen_.setDevicePixelRatio(shown->devicePixelRatio());
    selection_ = ScreenSelection(geometry().size());
    done_ = std::move(done);
}

bool ScreenSelectionWindow::fits(const QScreen& screen) const
{
    // A screen that moved or changed its size no longer fits, and needs a new overlay.
    return this->screen() == &screen && geometry() == screen.geometry();
}

void ScreenSelectionWindow::release()
{
    // The window outlives the grab, so it lets the picture go: at 3840 × 2160 and 4 bytes a pixel
    // that is about 33 MB.
    frozen_ = QImage();
    done_ = {};
}

void ScreenSelectionWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF whole(QPointF(0, 0), size());
    painter.drawImage(whole, frozen_);
    painter.fillRect(whole, QColor(0, 0, 0, 64));
    const std::optional<QRectF>& current = selection_.current();
    if (!current) {
        const QFont font = labelFont(15);
        const QFontMetricsF metrics(font);
        const QString text = QString::fromUtf8(hint);
        const QSizeF measured(metrics.horizontalAdvance(text), metrics.height());
        // The text's bottom sits at 120 points whatever the font's height: one 18 high starts at
        // 102.
        drawLabel(painter, text, font, QPointF(whole.center().x() - measured.width() / 2, 120 - measured.height()), 14,
                  8, 10);
        return;
    }
    // The chosen area as the screen was, undimmed.
    const qreal scale = frozen_.devicePixelRatio();
    // The target is in points and the source in picture pixels: at ratio 2, x 100 is read from
    // pixel 200.
    painter.drawImage(*current, frozen_, ScreenSelection::pixels(*current, scale));
    painter.setPen(QPen(QColor(255, 255, 255, 230), 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide is centred on its line, so half a point inward keeps the frame inside the
    // selection.
    painter.drawRect(current->adjusted(0.5, 0.5, -0.5, -0.5));
    const QFont font = labelFont(11);
    const QFontMetricsF metrics(font);
    const QString label = ScreenSelection::sizeLabel(*current);
    const QSizeF measured(metrics.horizontalAdvance(label), metrics.height());
    drawLabel(painter, label, font, ScreenSelection::labelOrigin(*current, measured, whole.height()), 5, 2, 4);
}

void ScreenSelectionWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) return end(std::nullopt);
    event->ignore();
}

void ScreenSelectionWindow::mousePressEvent(QMouseEvent* event)
{
    // This clears the last rectangle, so the hint shows until the mouse moves.
    selection_.press(event->position());
    update();
}

void ScreenSelectionWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) return;
    selection_.drag(event->position());
    update();
}

void ScreenSelectionWindow::mouseReleaseEvent(QMouseEvent*)
{
    // A plain click gives none here, which ends the selection just as Escape does.
    end(selection_.release());
}

// `done_` is emptied before the call, as the callback leads to `release`, which would otherwise
// destroy the function while it runs.
void ScreenSelectionWindow::end(std::optional<QRectF> chosen)
{
    // `done` closes every overlay, this one too: it is called last.
    if (done_) std::exchange(done_, {})(chosen);
}

}  // namespace tarnel
