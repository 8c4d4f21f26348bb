#include "app/theme/SharedPictureItem.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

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

qint64 nowMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// A picture replaced sooner than this after the last one belongs to an animation.
constexpr qint64 movingWithinMs = 250;

}  // namespace

SharedPictureItem::SharedPictureItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

int SharedPictureItem::drawnCount() { return picturesDrawn.load(); }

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

QSGNode* SharedPictureItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    QQuickWindow* const shownIn = window();
    if (!shownIn || !isVisible() || width() <= 0 || height() <= 0 || drawsNothing()) {
        delete node;
        shownKey_.clear();
        return nullptr;
    }
    const qreal scale = shownIn->effectiveDevicePixelRatio();
    const QSize pixels(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale)));
    PictureKey key;
    key.add(pixels.width()).add(pixels.height()).add(static_cast<double>(scale)).add(antialiasing()).add(smooth());
    addToKey(key);
    if (node && key.bytes() == shownKey_) return node;

    KeptPictures& kept = keptPictures();
    QImage drawn = kept.find(key.bytes());
    if (drawn.isNull()) {
        drawn = picture(pixels, scale);
        ++picturesDrawn;
        const qint64 now = nowMs();
        if (madeAtMs_ < 0 || now - madeAtMs_ >= movingWithinMs) kept.keep(key.bytes(), drawn);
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

void SharedPictureItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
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
