#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QPdfDocument>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QPrinter;

namespace tarnel {

// The PDF shown in the PDF sheet: the document made from the sheet's bytes, remade only when the
// bytes change, so zoom and scroll survive a re-render; its scale (fitted to the view's width, or
// fixed), and printing it. Sizes are in view points: a page at scale 1 is as many points wide as
// the PDF says.
class DocumentPDFView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray bytes READ bytes WRITE setBytes NOTIFY documentChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY documentChanged)
    Q_PROPERTY(int loads READ loads NOTIFY documentChanged)
    Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY scaleChanged)
    Q_PROPERTY(bool fitsWidth READ fitsWidth NOTIFY scaleChanged)
    Q_PROPERTY(qreal scale READ scale NOTIFY scaleChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY scaleChanged)

public:
    static constexpr qreal margin = 12;
    static constexpr qreal zoomStep = 1.25;
    static constexpr qreal smallestScale = 0.1;
    static constexpr qreal largestScale = 8;

    // Where a page goes on the paper: turned a quarter when its orientation differs from the
    // paper's, scaled down to fit (never up) and centred. `target` is the page's rectangle in the
    // paper's frame, turned with the page when `rotated`, in the paper's units.
    struct Placement {
        bool rotated = false;
        qreal scale = 1;
        QRectF target;
    };

    explicit DocumentPDFView(QObject* parent = nullptr);

    QByteArray bytes() const { return bytes_; }
    void setBytes(const QByteArray& bytes);
    int pageCount() const;
    int loads() const { return loads_; }
    qreal viewWidth() const { return viewWidth_; }
    void setViewWidth(qreal width);
    bool fitsWidth() const { return fitsWidth_; }
    qreal scale() const;
    qreal contentWidth() const;
    QPdfDocument& document() { return document_; }

    // A page's size at the current scale; an empty size for a page that does not exist.
    Q_INVOKABLE QSizeF pageSize(int page) const;
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    // Exactly 100 %, no longer following the view's width.
    Q_INVOKABLE void actualSize();
    // Following the view's width again.
    Q_INVOKABLE void fit();
    // The print dialog, then every page printed under `title` as the job's name with the progress
    // panel up, whose Cancel stops the job.
    Q_INVOKABLE void print(const QString& title);

    static Placement placement(QSizeF page, QSizeF paper);
    // Asked before each page (counted from 0) is drawn; false stops the job there.
    using BeforePage = std::function<bool(int page)>;
    // Every page of the document on the printer, placed as `placement` says, in a job named
    // `title`. False when `beforePage` stopped it: the job is then aborted.
    static bool printPages(QPdfDocument& document, QPrinter& printer, const QString& title,
                           const BeforePage& beforePage = {});

Q_SIGNALS:
    void documentChanged();
    void scaleChanged();

private:
    qreal widestPage() const;
    void setFixedScale(qreal scale);

    QByteArray bytes_;
    QBuffer buffer_;
    QPdfDocument document_;
    int loads_ = 0;
    qreal viewWidth_ = 0;
    bool fitsWidth_ = true;
    qreal fixedScale_ = 1;
};

}  // namespace tarnel
