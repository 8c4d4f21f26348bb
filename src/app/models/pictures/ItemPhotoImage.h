#pragma once

#include "app/theme/ShownPaintedItem.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarnel {

class ClockAlarm;
class PhotoLibrary;

// The photo of a catalog item by its SKU, drawn on white inside a rounded square. It loads when it
// is shown and again whenever the SKU or the library's index changes; while the index promises a
// photo that has not come (or there is no index yet), it tries again every 61 seconds. A picture
// loaded for another SKU is never drawn.
class ItemPhotoImage : public tarnel::ShownPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::PhotoLibrary* library READ library WRITE setLibrary NOTIFY libraryChanged)
    Q_PROPERTY(QString sku READ sku WRITE setSku NOTIFY skuChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
public:
    static constexpr int retrySeconds = 61;

    explicit ItemPhotoImage(QQuickItem* parent = nullptr);
    ~ItemPhotoImage() override;

    PhotoLibrary* library() const { return library_; }
    void setLibrary(PhotoLibrary* library);
    QString sku() const { return sku_; }
    void setSku(const QString& sku);
    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    bool hasPhoto() const { return !image_.isNull() && loadedSku_ == sku_; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void libraryChanged();
    void skuChanged();
    void radiusChanged();
    void photoChanged();

protected:
    void componentComplete() override;

private:
    void restart();
    // Each restart is a new attempt: a load answers for its own only.
    int currentAttempt() const { return attempt_; }
    QCoro::Task<> load(int attempt);

    QPointer<PhotoLibrary> library_;
    QMetaObject::Connection indexWatch_;
    QString sku_;
    qreal radius_ = 8;
    QImage image_;
    QString loadedSku_;
    bool hasLoadedSku_ = false;
    // Each load has its number; a newer one makes every older one stale.
    int attempt_ = 0;
    std::unique_ptr<ClockAlarm> retry_;
};

}  // namespace tarnel
