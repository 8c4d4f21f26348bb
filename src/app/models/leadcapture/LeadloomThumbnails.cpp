/*
 * Serves the tray's tiles by looking up an item's thumbnail in the model and scaling it,
 * proportions kept, when QML names a valid size.
 */
#include "app/models/leadcapture/LeadloomThumbnails.h"

#include "app/models/leadcapture/LeadloomCaptureModel.h"

namespace tarnel {

LeadloomThumbnails::LeadloomThumbnails(LeadloomCaptureModel* model)
    : QQuickImageProvider(QQuickImageProvider::Image), model_(model)
{
}

QImage LeadloomThumbnails::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // The pointer clears itself when the model is destroyed; a late request gets a null image.
    QImage image = model_ ? model_->thumbnail(id) : QImage();
    if (!image.isNull() && requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size) *size = image.size();
    return image;
}

}  // namespace tarnel
