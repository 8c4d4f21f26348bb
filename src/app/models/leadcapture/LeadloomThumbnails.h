#pragma once

#include <QPointer>
#include <QQuickImageProvider>

namespace tarnel {

class LeadloomCaptureModel;

// The thumbnails of the capture batch for the window's tiles: "image://leadloom/<item id>".
class LeadloomThumbnails final : public QQuickImageProvider {
public:
    explicit LeadloomThumbnails(LeadloomCaptureModel* model);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QPointer<LeadloomCaptureModel> model_;
};

}  // namespace tarnel
