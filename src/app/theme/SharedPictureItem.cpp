#include "app/theme/SharedPictureItem.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSet>

#include <atomic>
#include <cmath>
#include <list>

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
    QImage find(const QByteArray& key)
    {
        const QMutexLocker lock(&mutex_);
        const auto at = where_.constFind(key);
        if (at == where_.constEnd()) return {};
        entries_.splice(entries_.begin(), entries_, at.value());
        return entries_.front().image;
    }

    void keep(const QByteArray& key, const QImage& image)
    {
        // One picture never pushes out most of the others.
        if (image.sizeInBytes() > limitBytes / 4) return;
        const QMutexLocker lock(&mutex_);
        if (where_.contains(key)) return;
        entries_.push_front({key, image});
        where_.insert(key, entries_.begin());
        bytes_ += image.sizeInBytes();
        while (bytes_ > limitBytes) {
            bytes_ -= entries_.back().image.sizeInBytes();
            where_.remove(entries_.back().key);
            entries_.pop_back();
        }
    }

private:
    struct Entry {
        QByteArray key;
        QImage image;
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
    QImage find(const QByteArray& key)
    {
        const QMutexLocker lock(&mutex_);
        return pictures_.value(key);
    }

    void keep(const QByteArray& key, const QImage& image)
    {
        const QMutexLocker lock(&mutex_);
        if (bytes_ + image.sizeInBytes() > limitBytes) return;
        pictures_.insert(key, image);
        bytes_ += image.sizeInBytes();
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
    QHash<QByteArray, QImage> pictures_;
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
    QImage drawn = kept.find(key.bytes());
    if (drawn.isNull()) drawn = framePictures().find(key.bytes());
    if (drawn.isNull()) {
        drawn = picture(pixels, scale);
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
    QSGImageNode* const image = shownIn->createImageNode();
    image->setOwnsTexture(true);
    image->setTexture(shownIn->createTextureFromImage(drawn));
    image->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    // The picture's own pixels, unscaled, as a painted item shows its image.
    image->setRect(QRectF(0, 0, pixels.width() / scale, pixels.height() / scale));
    shownKey_ = key.bytes();
    return image;
}

QQuickItem* SharedPictureItem::hiddenBy() const
{
    const QRectF own = boundingRect();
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
