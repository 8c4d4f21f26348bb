#pragma once

#include "app/models/documents/DocumentPDFTiles.h"
#include "app/models/documents/DocumentPDFView.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One page of the PDF sheet's document at the item's size: white, with the parts of it that are in
// sight drawn over it as they arrive from the bounded drawing process, so a tall page never costs
// more than the screen's worth of pixels. A page the drawing process could not draw says why.
class DocumentPDFPage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::DocumentPDFView* view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    // The part of the item in sight, in its own coordinates (the list's viewport).
    Q_PROPERTY(QRectF shownArea READ shownArea WRITE setShownArea NOTIFY shownAreaChanged)
    // Why the page shows nothing; empty while it can be drawn.
    Q_PROPERTY(QString failure READ failure NOTIFY drawnChanged)
    // Every part in sight is drawn (or the page failed), as of the last change of size or sight.
    Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)

public:
    explicit DocumentPDFPage(QQuickItem* parent = nullptr);

    DocumentPDFView* view() const { return view_; }
    void setView(DocumentPDFView* view);
    int page() const { return page_; }
    void setPage(int page);
    QRectF shownArea() const { return shownArea_; }
    void setShownArea(const QRectF& area);
    QString failure() const;
    bool drawn() const;
    // The parts drawn and held now.
    qsizetype heldParts() const { return parts_.size(); }

Q_SIGNALS:
    void viewChanged();
    void pageChanged();
    void shownAreaChanged();
    void drawnChanged();

protected:
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Part {
        QRect rect;  // in the page's pixels
        QImage image;
    };
    void refresh();
    void take(int page, QSize pageSize, QRect part, const QImage& image);
    QSize pagePixels() const;
    QRect shownPixels() const;

    QPointer<DocumentPDFView> view_;
    int page_ = 0;
    QRectF shownArea_;
    QSize pageSize_;  // the pixels the held parts were drawn at
    QList<DocumentPDFTiles::Tile> wanted_;
    QList<Part> parts_;
    bool partsChanged_ = true;
    bool settled_ = false;  // what is in sight was worked out since the last change
};

}  // namespace tarnel
