/*
 * Shows one PDF page as white paper with image parts laid on it. A change of view, page, size or
 * sight marks the page unsettled and asks for a polish, in which updatePolish works out the
 * missing parts and requests them from the view's DocumentPDFTiles. Each finished part returns by
 * signal to take, which stores it and schedules updatePaintNode. The parts still awaited and the
 * parts held are kept in two lists, and the page counts as drawn when nothing is awaited or the
 * page has failed.
 */
#include "app/models/documents/DocumentPDFPage.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>

namespace tarnel {

DocumentPDFPage::DocumentPDFPage(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode.
    setFlag(ItemHasContents, true);
    // The window supplies the device pixel ratio, so a new window can change the pixels needed.
    connect(this, &QQuickItem::windowChanged, this, &DocumentPDFPage::refresh);
}

void DocumentPDFPage::setView(DocumentPDFView* view)
{
    if (view_ == view) return;
    if (view_) {
        // The old view's wish is withdrawn first, or its tiles would go on being drawn for a page
        // that no longer listens.
        view_->tiles().want(page_, {});
        disconnect(view_, nullptr, this, nullptr);
        disconnect(&view_->tiles(), nullptr, this, nullptr);
    }
    view_ = view;
    if (view_) {
        connect(view_, &DocumentPDFView::documentChanged, this, [this] {
            // An invalid size never equals the real one, so the next polish drops the old
            // document's parts even if the new page is equally large.
            pageSize_ = {};
            refresh();
        });
        connect(&view_->tiles(), &DocumentPDFTiles::drawn, this, &DocumentPDFPage::take);
        connect(&view_->tiles(), &DocumentPDFTiles::pageFailed, this, [this](int page) {
            if (page != page_) return;
            parts_.clear();
            wanted_.clear();
            partsChanged_ = true;
            update();
            Q_EMIT drawnChanged();
        });
    }
    pageSize_ = {};
    refresh();
    Q_EMIT viewChanged();
}

void DocumentPDFPage::setPage(int page)
{
    if (page_ == page) return;
    // Wishes are kept by page number, so this has to come before page_ changes.
    if (view_) view_->tiles().want(page_, {});
    page_ = page;
    pageSize_ = {};
    refresh();
    Q_EMIT pageChanged();
}

void DocumentPDFPage::setShownArea(const QRectF& area)
{
    if (area == shownArea_) return;
    shownArea_ = area;
    refresh();
    Q_EMIT shownAreaChanged();
}

void DocumentPDFPage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) refresh();
}

QString DocumentPDFPage::failure() const
{
    if (!view_ || !view_->tiles().failed(page_)) return {};
    return QString::fromUtf8(DocumentPDFView::pageOverBound.data(),
                             static_cast<qsizetype>(DocumentPDFView::pageOverBound.size()));
}

bool DocumentPDFPage::drawn() const { return !failure().isEmpty() || (settled_ && wanted_.isEmpty()); }

QSize DocumentPDFPage::pagePixels() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // An item of 600 by 800 at a ratio of 1.5 needs 900 by 1200 pixels.
    return QSize(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
}

QRect DocumentPDFPage::shownPixels() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QRectF shown = shownArea_.isNull() ? QRectF(0, 0, width(), height()) : shownArea_;
    // Rounds outwards, so a pixel that is only partly in sight is still covered. An unset area
    // stands for the whole item.
    return QRectF(shown.topLeft() * ratio, shown.size() * ratio).toAlignedRect();
}

void DocumentPDFPage::refresh()
{
    const bool wasDrawn = drawn();
    settled_ = false;
    polish();
    if (wasDrawn) Q_EMIT drawnChanged();
}

// What is wanted is worked out once per frame, however many of size, scale and scroll changed.
void DocumentPDFPage::updatePolish()
{
    const bool wasDrawn = drawn();
    settled_ = true;
    if (!view_ || page_ < 0 || page_ >= view_->pageCount() || width() <= 0 || height() <= 0) {
        if (view_) view_->tiles().want(page_, {});
        wanted_.clear();
        if (!parts_.isEmpty()) partsChanged_ = true;
        parts_.clear();
        update();
        if (wasDrawn != drawn()) Q_EMIT drawnChanged();
        return;
    }
    const QSize pixels = pagePixels();
    // Held parts have their place in pixels of the old page size, so none of them fits the new
    // one.
    if (pixels != pageSize_) {
        pageSize_ = pixels;
        parts_.clear();
        partsChanged_ = true;
    }
    const QList<DocumentPDFTiles::Tile> inSight = DocumentPDFTiles::covering(pageSize_, shownPixels());
    // Parts out of sight are let go: what a page holds stays within the screen's worth.
    const auto before = parts_.size();
    parts_.removeIf([&inSight](const Part& part) {
        return std::none_of(inSight.begin(), inSight.end(),
                            [&part](const DocumentPDFTiles::Tile& tile) { return tile.part == part.rect; });
    });
    if (parts_.size() != before) partsChanged_ = true;
    wanted_.clear();
    for (const DocumentPDFTiles::Tile& tile : inSight) {
        if (std::none_of(parts_.begin(), parts_.end(), [&tile](const Part& part) { return part.rect == tile.part; }))
            wanted_.append(tile);
    }
    // This replaces the page's earlier wish, so parts scrolled out of sight before their turn are
    // not drawn.
    view_->tiles().want(page_, wanted_);
    update();
    if (wasDrawn != drawn()) Q_EMIT drawnChanged();
}

void DocumentPDFPage::take(int page, QSize pageSize, QRect part, const QImage& image)
{
    // The signal reaches every page item of the view, and a drawing may finish after a zoom, so
    // results for another page or size are dropped here.
    if (page != page_ || pageSize != pageSize_) return;
    const auto wanted = std::find(wanted_.begin(), wanted_.end(), DocumentPDFTiles::Tile{pageSize, part});
    if (wanted == wanted_.end()) return;
    wanted_.erase(wanted);
    parts_.append(Part{part, image});
    partsChanged_ = true;
    update();
    if (wanted_.isEmpty()) Q_EMIT drawnChanged();
}

// Qt runs this on the render thread while the GUI thread is blocked, so the parts can be read
// without a lock.
QSGNode* DocumentPDFPage::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    QQuickWindow* shown = window();
    if (!shown) return node;
    if (!node) {
        node = shown->createRectangleNode();
        // A new node has no children, so the held parts must be put on it even if they did not
        // change.
        partsChanged_ = true;
    }
    auto* paper = static_cast<QSGRectangleNode*>(node);
    paper->setRect(boundingRect());
    paper->setColor(Qt::white);
    if (!partsChanged_) {
        // Only the item's size changed: the parts keep their pixels until new ones arrive.
        return node;
    }
    partsChanged_ = false;
    while (QSGNode* child = node->firstChild()) {
        node->removeChildNode(child);
        delete child;
    }
    const qreal ratio = shown->effectiveDevicePixelRatio();
    for (const Part& part : std::as_const(parts_)) {
        QSGImageNode* image = shown->createImageNode();
        image->setTexture(shown->createTextureFromImage(part.image));
        // The node frees its texture, so deleting the child nodes above also releases the old
        // images.
        image->setOwnsTexture(true);
        // Back from pixels to item coordinates: a part starting at pixel 2048 sits at 1024 when
        // the ratio is 2.
        image->setRect(QRectF(QPointF(part.rect.topLeft()) / ratio, QSizeF(part.rect.size()) / ratio));
        node->appendChildNode(image);
    }
    return node;
}

}  // namespace tarnel

#include "moc_DocumentPDFPage.cpp"
