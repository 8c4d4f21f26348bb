#include "app/models/documents/DocumentPDFPage.h"

#include "app/models/documents/DocumentPDFView.h"

#include <QPainter>
#include <QQuickWindow>

namespace tarnel {

DocumentPDFPage::DocumentPDFPage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setFillColor(Qt::white);
    connect(this, &QQuickItem::widthChanged, this, &DocumentPDFPage::redraw);
    connect(this, &QQuickItem::heightChanged, this, &DocumentPDFPage::redraw);
}

void DocumentPDFPage::setView(DocumentPDFView* view)
{
    if (view_ == view) return;
    if (view_) disconnect(view_, nullptr, this, nullptr);
    view_ = view;
    if (view_) connect(view_, &DocumentPDFView::documentChanged, this, &DocumentPDFPage::redraw);
    redraw();
    Q_EMIT viewChanged();
}

void DocumentPDFPage::setPage(int page)
{
    if (page_ == page) return;
    page_ = page;
    redraw();
    Q_EMIT pageChanged();
}

void DocumentPDFPage::redraw()
{
    drawn_ = QImage();
    update();
}

void DocumentPDFPage::paint(QPainter* painter)
{
    if (!view_ || page_ < 0 || page_ >= view_->pageCount() || width() <= 0 || height() <= 0) return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (size() * ratio).toSize();
    if (drawn_.size() != pixels) {
        drawn_ = view_->document().render(page_, pixels);
        drawn_.setDevicePixelRatio(ratio);
    }
    painter->drawImage(QRectF(QPointF(0, 0), size()), drawn_);
}

}  // namespace tarnel
