/*
 * Draws the wished parts of pages one after another on a waiting thread and reports each by
 * signal. A call to want stores a page's wish under a rising stamp, and next takes the first part
 * of the newest wish; each finished drawing calls next again until no wish is left. The running
 * watcher doubles as the busy mark, so it must be cleared before next can start anything.
 */
#include "app/models/documents/DocumentPDFTiles.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace tarnel {

DocumentPDFTiles::DocumentPDFTiles(QObject* parent) : QObject(parent) {}

DocumentPDFTiles::~DocumentPDFTiles() = default;

void DocumentPDFTiles::setDocument(std::shared_ptr<const IsolatedPDFPages::Document> document)
{
    document_ = std::move(document);
    wanted_.clear();
    failed_.clear();
    // A drawing of the last document still running is let go: its watcher reports to nobody.
    if (running_) {
        // Disconnected first, or a late result would be reported as a part of the new document.
        running_->disconnect(this);
        running_->deleteLater();
        running_ = nullptr;
    }
}

void DocumentPDFTiles::want(int page, const QList<Tile>& tiles)
{
    if (tiles.isEmpty() || failed_.contains(page)) {
        wanted_.erase(page);
        return;
    }
    wanted_[page] = Wish{++stamp_, tiles};
    next();
}

QList<DocumentPDFTiles::Tile> DocumentPDFTiles::covering(QSize pageSize, QRect shown)
{
    QList<Tile> tiles;
    if (pageSize.isEmpty()) return tiles;
    // As wide as the page where that fits a tile (one part for an ordinary page), as tall as the
    // tile's pixels then allow.
    const int width = std::min(pageSize.width(), 2048);
    // A page 1240 pixels wide gets parts 1691 high (2097152 / 1240); one 3000 wide gets parts of
    // 2048 by 1024.
    const int height = std::max(256, tilePixels / width);
    const QRect visible = shown.intersected(QRect(QPoint(0, 0), pageSize));
    if (visible.isEmpty()) return tiles;
    // Starts on the grid line at or above the visible top, so the same part has the same rectangle
    // at every scroll position.
    for (int top = visible.top() / height * height; top <= visible.bottom(); top += height) {
        for (int left = visible.left() / width * width; left <= visible.right(); left += width) {
            const QRect part = QRect(left, top, width, height).intersected(QRect(QPoint(0, 0), pageSize));
            tiles.append(Tile{pageSize, part});
        }
    }
    return tiles;
}

void DocumentPDFTiles::next()
{
    if (running_ || !document_ || wanted_.empty()) return;
    const auto latest = std::max_element(wanted_.begin(), wanted_.end(),
                                         [](const auto& a, const auto& b) { return a.second.stamp < b.second.stamp; });
    const int page = latest->first;
    // The part leaves the wish when its drawing starts, so it is not drawn twice.
    const Tile tile = latest->second.tiles.takeFirst();
    if (latest->second.tiles.isEmpty()) wanted_.erase(latest);
    running_ = new QFutureWatcher<IsolatedPDFPages::Drawing>(this);
    connect(running_, &QFutureWatcherBase::finished, this, [this, page, tile] {
        const IsolatedPDFPages::Drawing drawing = running_->result();
        running_->deleteLater();
        running_ = nullptr;
        if (drawing.outcome == IsolatedPDFPages::Outcome::drawn) {
            Q_EMIT drawn(page, tile.pageSize, tile.part, drawing.image);
        } else {
            failed_.insert(page);
            wanted_.erase(page);
            Q_EMIT pageFailed(page);
        }
        // A slot may already have started a drawing through want; this call then returns at once.
        next();
    });
    running_->setFuture(QtConcurrent::run(&IsolatedPDFPages::waitingThread(), [document = document_, page, tile] {
        return document->draw(page, tile.pageSize, tile.part);
    }));
}

}  // namespace tarnel

#include "moc_DocumentPDFTiles.cpp"
