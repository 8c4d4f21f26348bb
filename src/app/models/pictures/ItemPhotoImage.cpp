/*
 * Loads one item's photo through the library and paints it. A new library, SKU or index leads to
 * restart(), which raises attempt_ and starts load(); after its wait, load() goes on only if its
 * attempt is still the current one. hasPhoto() ties the image to the SKU it was loaded for, so
 * paint() draws nothing between a change of SKU and the new answer.
 */
#include "app/models/pictures/ItemPhotoImage.h"

#include "app/models/Blocking.h"
#include "app/models/ClockAlarm.h"
#include "app/models/StaleGuard.h"
#include "app/models/pictures/PhotoLibrary.h"
#include "core/pictures/PhotoIndex.h"
#include "core/pictures/StorefrontPhotos.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tarnel {

ItemPhotoImage::ItemPhotoImage(QQuickItem* parent) : ShownPaintedItem(parent) { setAntialiasing(true); }

// Defined here because unique_ptr needs the whole ClockAlarm type to delete it, and the header
// only declares it.
ItemPhotoImage::~ItemPhotoImage() = default;

void ItemPhotoImage::setLibrary(PhotoLibrary* library)
{
    if (library_ == library) return;
    QObject::disconnect(indexWatch_);
    library_ = library;
    if (library_) indexWatch_ = connect(library_, &PhotoLibrary::indexChanged, this, &ItemPhotoImage::restart);
    Q_EMIT libraryChanged();
    restart();
}

void ItemPhotoImage::setSku(const QString& sku)
{
    if (sku_ == sku) return;
    // Asked before sku_ changes, since hasPhoto() compares against it.
    const bool had = hasPhoto();
    sku_ = sku;
    Q_EMIT skuChanged();
    if (had != hasPhoto()) Q_EMIT photoChanged();
    restart();
}

void ItemPhotoImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius_, radius)) return;
    radius_ = radius;
    Q_EMIT radiusChanged();
    update();
}

void ItemPhotoImage::componentComplete()
{
    ShownPaintedItem::componentComplete();
    restart();
}

void ItemPhotoImage::restart()
{
    // QML sets the properties one by one; componentComplete() starts the first load once they are
    // all in.
    if (!isComponentComplete()) return;
    // Raised even when nothing will be loaded, so that a load under way cannot bring back its
    // picture.
    const int attempt = ++attempt_;
    retry_.reset();
    if (StorefrontPhotos::key(sku_.toStdString()).empty() || !library_) {
        const bool had = hasPhoto();
        image_ = {};
        loadedSku_ = sku_;
        if (had) Q_EMIT photoChanged();
        update();
        return;
    }
    [[maybe_unused]] auto started = load(attempt);
}

QCoro::Task<> ItemPhotoImage::load(int attempt)
{
    const StaleGuard<ItemPhotoImage, int> guard(this, {}, &ItemPhotoImage::currentAttempt);
    PhotoLibrary* const library = library_;
    if (library->needsRefresh()) library->startRefresh();
    auto call = outcomeOf(library->image(sku_));
    auto got = co_await call;
    if (guard.stale() || !library_) co_return;
    const bool had = hasPhoto();
    // A failure and an answer without a picture both end as a null image.
    image_ = !blocking::failure(got) && blocking::value(got) ? *blocking::value(got) : QImage();
    loadedSku_ = sku_;
    if (had != hasPhoto() || hasPhoto()) Q_EMIT photoChanged();
    update();
    if (hasPhoto()) co_return;
    // An index without this SKU ends the tries until it changes; with no index yet, they go on.
    if (library_->index() && !library_->index()->source(sku_.toStdString())) co_return;
    Clock& clock = library_->clock();
    retry_ =
        std::make_unique<ClockAlarm>(clock, clock.monotonic() + std::chrono::seconds(retrySeconds), [this, attempt] {
            if (attempt != attempt_) return;
            // Does not go through restart(), which would destroy the alarm whose callback is
            // running.
            const int next = ++attempt_;
            [[maybe_unused]] auto again = load(next);
        });
}

void ItemPhotoImage::paint(QPainter* painter)
{
    if (!hasPhoto()) return;
    const QRectF square = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath outline;
    outline.addRoundedRect(square, radius_, radius_);
    painter->fillPath(outline, Qt::white);

    // At width 100 and radius 8, the inset is 6 and the inner radius 2; at width 200 the inset is
    // 12 and the inner radius stops at 0.
    const qreal inset = square.width() * 0.06;
    const QRectF inner = square.adjusted(inset, inset, -inset, -inset);
    const qreal innerRadius = std::max<qreal>(0, radius_ - inset);
    QPainterPath clip;
    clip.addRoundedRect(inner, innerRadius, innerRadius);
    painter->setClipPath(clip);
    // A 400 by 200 picture in an 88 by 88 inner square becomes 88 by 44, centred with white above
    // and below.
    QSizeF fitted = QSizeF(image_.size()).scaled(inner.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(inner.center());
    painter->drawImage(target, image_);
}

}  // namespace tarnel

#include "moc_ItemPhotoImage.cpp"
