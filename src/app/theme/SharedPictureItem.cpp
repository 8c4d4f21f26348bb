#include "app/theme/SharedPictureItem.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <list>
#include <vector>

namespace tarnel {

PictureKey& PictureKey::add(double value)
{
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
}

PictureKey& PictureKey::add(int value)
{
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
}

PictureKey& PictureKey::add(const QColor& color)
{
    const QRgba64 rgba = color.rgba64();
    bytes_.append(reinterpret_cast<const char*>(&rgba), sizeof rgba);
    return *this;
}

PictureKey& PictureKey::add(const QString& text)
{
    add(static_cast<int>(text.size()));
    bytes_.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype{sizeof(QChar)});
    return *this;
}

namespace {

std::atomic<int> picturesDrawn{0};

// The pictures drawn lately, most recently used first, up to a total size. Windows that render on
// threads of their own reach it at once, hence the lock.
class KeptPictures {
public:
    RepeatingPicture find(const QByteArray& key)
    {
        const QMutexLocker lock(&mutex_);
        const auto at = where_.constFind(key);
        if (at == where_.constEnd()) return {};
        entries_.splice(entries_.begin(), entries_, at.value());
        return entries_.front().picture;
    }

    void keep(const QByteArray& key, const RepeatingPicture& picture)
    {
        // One picture never pushes out most of the others.
        if (picture.image.sizeInBytes() > limitBytes / 4) return;
        const QMutexLocker lock(&mutex_);
        if (where_.contains(key)) return;
        entries_.push_front({key, picture});
        where_.insert(key, entries_.begin());
        bytes_ += picture.image.sizeInBytes();
        while (bytes_ > limitBytes) {
            bytes_ -= entries_.back().picture.image.sizeInBytes();
            where_.remove(entries_.back().key);
            entries_.pop_back();
        }
    }

private:
    struct Entry {
        QByteArray key;
        RepeatingPicture picture;
    };
    static constexpr qsizetype limitBytes = qsizetype{24} << 20;

    QMutex mutex_;
    std::list<Entry> entries_;
    QHash<QByteArray, std::list<Entry>::iterator> where_;
    qsizetype bytes_ = 0;
};

KeptPictures& keptPictures()
{
    static KeptPictures pictures;
    return pictures;
}

// The moving pictures of the frame being made: equal items changing together (every card of a
// look while its corners are dragged) draw one, and none of them stays to push out kept pictures.
class FramePictures {
public:
    RepeatingPicture find(const QByteArray& key)
    {
        const QMutexLocker lock(&mutex_);
        return pictures_.value(key);
    }

    void keep(const QByteArray& key, const RepeatingPicture& picture)
    {
        const QMutexLocker lock(&mutex_);
        if (bytes_ + picture.image.sizeInBytes() > limitBytes) return;
        pictures_.insert(key, picture);
        bytes_ += picture.image.sizeInBytes();
    }

    void clear()
    {
        const QMutexLocker lock(&mutex_);
        pictures_.clear();
        bytes_ = 0;
    }

    // Forgets them as each window begins to take in a frame. Windows rendering on threads of
    // their own may clear each other's: they then share less, never a picture of another look.
    void follow(QQuickWindow* window)
    {
        if (!window || followed_.contains(window)) return;
        followed_.insert(window);
        QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [this] { clear(); }, Qt::DirectConnection);
        QObject::connect(window, &QObject::destroyed, [this, window] { followed_.remove(window); });
    }

private:
    static constexpr qsizetype limitBytes = qsizetype{8} << 20;

    QMutex mutex_;
    QHash<QByteArray, RepeatingPicture> pictures_;
    qsizetype bytes_ = 0;
    // Touched on the GUI thread only, as items enter windows.
    QSet<QQuickWindow*> followed_;
};

// Never destroyed: a window closed after the statics are gone still tells it.
FramePictures& framePictures()
{
    static auto* const pictures = new FramePictures;
    return *pictures;
}

std::atomic<qint64> clockAheadMs{0};

qint64 nowMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed() + clockAheadMs.load();
}

// A picture replaced sooner than this after the last one belongs to an animation.
constexpr qint64 movingWithinMs = 250;

// A repeating picture of more pixels than this is shown in pieces, its repeated column and row
// stretched, rather than as one whole picture: a card around a long list would otherwise be one
// picture as tall as the list, past what a texture may hold.
constexpr qint64 piecesAbovePixels = 256 * 256;

// The row of the repeating picture that row `full` of the whole one shows: the `kept` first ones
// are the same, the `added` ones after them repeat the last of those, and the rest follow shifted.
int repeatedIndex(int full, int kept, int added) { return full < kept ? full : std::max(kept - 1, full - added); }

// `small` filled out to `pixels` by copies of its repeated column and row.
QImage wholePicture(const RepeatingPicture& small, QSize pixels)
{
    const QImage& image = small.image;
    const int atX = small.repeatedColumn >= 0 ? small.repeatedColumn : image.width() - 1;
    const int atY = small.repeatedRow >= 0 ? small.repeatedRow : image.height() - 1;
    const int addedX = pixels.width() - image.width();
    const int addedY = pixels.height() - image.height();
    QImage full(pixels, image.format());
    const int rightStart = atX + 1;
    for (int y = 0; y < full.height(); ++y) {
        const int from = repeatedIndex(y, atY + 1, addedY);
        auto* const out = reinterpret_cast<QRgb*>(full.scanLine(y));
        const auto* const in = reinterpret_cast<const QRgb*>(image.constScanLine(from));
        std::copy(in, in + rightStart, out);
        std::fill(out + rightStart, out + rightStart + addedX, in[atX]);
        std::copy(in + rightStart, in + image.width(), out + rightStart + addedX);
    }
    return full;
}

// One piece of a picture along one side: `length` pixels from `from`, shown at `to` over `shown`.
struct Span {
    int from = 0;
    int length = 0;
    int to = 0;
    int shown = 0;
};

// A side of `length` pixels whose pixel `repeated` (-1 for none) stretches to `full` pixels.
std::vector<Span> spans(int length, int repeated, int full)
{
    if (repeated < 0) return {{0, length, 0, length}};
    const int stretch = full - length + 1;
    std::vector<Span> along;
    if (repeated > 0) along.push_back({0, repeated, 0, repeated});
    along.push_back({repeated, 1, repeated, stretch});
    if (repeated + 1 < length)
        along.push_back({repeated + 1, length - repeated - 1, repeated + stretch, length - repeated - 1});
    return along;
}

}  // namespace

SharedPictureItem::SharedPictureItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

int SharedPictureItem::drawnCount() { return picturesDrawn.load(); }

void SharedPictureItem::moveClockPastAnimations() { clockAheadMs += movingWithinMs; }

QImage SharedPictureItem::picture(QSize pixels, qreal scale) const
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiasing());
    painter.scale(scale, scale);
    paint(&painter);
    return image;
}

RepeatingPicture SharedPictureItem::repeatingPicture(QSize pixels, qreal scale) const
{
    return {picture(pixels, scale)};
}

void SharedPictureItem::paint(QPainter*) const {}

QSize SharedPictureItem::pixelSize(qreal scale) const
{
    return {static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale))};
}

QSGNode* SharedPictureItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    QQuickWindow* const shownIn = window();
    if (!shownIn || !isVisible() || width() <= 0 || height() <= 0 || drawsNothing()) {
        delete node;
        shownKey_.clear();
        shownSize_ = {};
        stopWaiting();
        return nullptr;
    }
    const qreal scale = shownIn->effectiveDevicePixelRatio();
    const QSize pixels = pixelSize(scale);
    PictureKey key;
    key.add(pixels.width()).add(pixels.height()).add(static_cast<double>(scale)).add(antialiasing()).add(smooth());
    addToKey(key);
    if (node && key.bytes() == shownKey_) {
        stopWaiting();
        return node;
    }
    // A picture nobody can see waits: the old one stays, clipped away, until the item is seen.
    if (node) {
        if (QQuickItem* const hider = hiddenBy()) {
            waitForSight(hider);
            return node;
        }
    }
    stopWaiting();

    KeptPictures& kept = keptPictures();
    RepeatingPicture drawn = kept.find(key.bytes());
    if (drawn.image.isNull()) drawn = framePictures().find(key.bytes());
    if (drawn.image.isNull()) {
        drawn = repeatingPicture(pixels, scale);
        const bool repeats = drawn.repeatedColumn >= 0 || drawn.repeatedRow >= 0;
        if (repeats && qint64{pixels.width()} * pixels.height() <= piecesAbovePixels)
            drawn = {wholePicture(drawn, pixels)};
        ++picturesDrawn;
        const qint64 now = nowMs();
        if (madeAtMs_ < 0 || now - madeAtMs_ >= movingWithinMs)
            kept.keep(key.bytes(), drawn);
        else
            framePictures().keep(key.bytes(), drawn);
        madeAtMs_ = now;
    }
    // A new node for a new picture: the node owns its texture and lets it go with itself.
    delete node;
    shownKey_ = key.bytes();
    shownSize_ = QSizeF(pixels.width() / scale, pixels.height() / scale);
    QSGTexture* const texture = shownIn->createTextureFromImage(drawn.image);
    const QSGTexture::Filtering filtering = smooth() ? QSGTexture::Linear : QSGTexture::Nearest;
    if (drawn.repeatedColumn < 0 && drawn.repeatedRow < 0) {
        QSGImageNode* const image = shownIn->createImageNode();
        image->setOwnsTexture(true);
        image->setTexture(texture);
        image->setFiltering(filtering);
        // The picture's own pixels, unscaled, as a painted item shows its image.
        image->setRect(QRectF(0, 0, pixels.width() / scale, pixels.height() / scale));
        return image;
    }
    // The pieces share the texture; the last one, let go last, owns it. A stretched piece repeats
    // its one pixel wide line exactly, as the whole picture would.
    auto* const pieces = new QSGNode;
    const QSize small = drawn.image.size();
    for (const Span& row : spans(small.height(), drawn.repeatedRow, pixels.height())) {
        for (const Span& column : spans(small.width(), drawn.repeatedColumn, pixels.width())) {
            QSGImageNode* const piece = shownIn->createImageNode();
            piece->setTexture(texture);
            piece->setFiltering(row.length == row.shown && column.length == column.shown ? filtering
                                                                                         : QSGTexture::Nearest);
            piece->setSourceRect(QRectF(column.from, row.from, column.length, row.length));
            piece->setRect(QRectF(column.to / scale, row.to / scale, column.shown / scale, row.shown / scale));
            pieces->appendChildNode(piece);
        }
    }
    static_cast<QSGImageNode*>(pieces->lastChild())->setOwnsTexture(true);
    return pieces;
}

QQuickItem* SharedPictureItem::hiddenBy() const
{
    // The picture shown may be larger than the item has become (a card around a list whose
    // height was first estimated): it is seen wherever it reaches.
    const QRectF own = boundingRect().united(QRectF(QPointF(), shownSize_));
    for (QQuickItem* above = parentItem(); above; above = above->parentItem()) {
        if (above->clip() && !mapRectToItem(above, own).intersects(above->clipRect())) return above;
    }
    return nullptr;
}

void SharedPictureItem::waitForSight(QQuickItem* hider)
{
    if (hider == watchedHider_) return;
    stopWaiting();
    watchedHider_ = hider;
    const auto look = [this] {
        if (!hiddenBy()) {
            stopWaiting();
            update();
        }
    };
    for (QQuickItem* between = this; between && between != hider; between = between->parentItem()) {
        sightWatch_.push_back(connect(between, &QQuickItem::xChanged, this, look));
        sightWatch_.push_back(connect(between, &QQuickItem::yChanged, this, look));
    }
    sightWatch_.push_back(connect(hider, &QQuickItem::widthChanged, this, look));
    sightWatch_.push_back(connect(hider, &QQuickItem::heightChanged, this, look));
}

void SharedPictureItem::stopWaiting()
{
    for (const QMetaObject::Connection& watched : sightWatch_) disconnect(watched);
    sightWatch_.clear();
    watchedHider_ = nullptr;
}

void SharedPictureItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) framePictures().follow(value.window);
    // Moved to other items: what hid it may no longer lie above it.
    if (change == ItemParentHasChanged || change == ItemSceneChange) {
        stopWaiting();
        update();
    }
    // Sent when the item or any item it lies in is shown or hidden.
    if (change == ItemVisibleHasChanged || change == ItemDevicePixelRatioHasChanged || change == ItemAntialiasingHasChanged)
        update();
}

void SharedPictureItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) update();
}

}  // namespace tarnel

#include "moc_SharedPictureItem.cpp"
