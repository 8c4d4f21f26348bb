#pragma once

#include "app/models/documents/DocumentPDFView.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One page of the PDF sheet's document, drawn at the item's size.
class DocumentPDFPage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::DocumentPDFView* view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)

public:
    explicit DocumentPDFPage(QQuickItem* parent = nullptr);

    DocumentPDFView* view() const { return view_; }
    void setView(DocumentPDFView* view);
    int page() const { return page_; }
    void setPage(int page);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void viewChanged();
    void pageChanged();

private:
    void redraw();

    QPointer<DocumentPDFView> view_;
    int page_ = 0;
    QImage drawn_;
};

}  // namespace tarnel
