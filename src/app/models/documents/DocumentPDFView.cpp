#include "app/models/documents/DocumentPDFView.h"

#include "app/models/documents/DocumentPrintProgress.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace tarnel {

namespace {

// Pages are drawn for the printer at no more than this many dots per inch: enough for print, and
// far smaller than a 1200 dpi bitmap of a whole page.
constexpr qreal printDotsPerInch = 300;
constexpr qreal pointsPerInch = 72;

}  // namespace

DocumentPDFView::DocumentPDFView(QObject* parent) : QObject(parent), document_(this)
{
    connect(&document_, &QPdfDocument::statusChanged, this, [this] {
        Q_EMIT documentChanged();
        Q_EMIT scaleChanged();
    });
}

void DocumentPDFView::setBytes(const QByteArray& bytes)
{
    // Equal bytes keep the document, and with it the zoom and the scroll position.
    if (loads_ > 0 && bytes == bytes_) return;
    bytes_ = bytes;
    document_.close();
    buffer_.close();
    buffer_.setData(bytes_);
    buffer_.open(QIODevice::ReadOnly);
    document_.load(&buffer_);
    ++loads_;
    Q_EMIT documentChanged();
    Q_EMIT scaleChanged();
}

int DocumentPDFView::pageCount() const
{
    return document_.status() == QPdfDocument::Status::Ready ? document_.pageCount() : 0;
}

void DocumentPDFView::setViewWidth(qreal width)
{
    if (qFuzzyCompare(width + 1, viewWidth_ + 1)) return;
    viewWidth_ = width;
    Q_EMIT scaleChanged();
}

qreal DocumentPDFView::widestPage() const
{
    qreal widest = 0;
    for (int page = 0; page < pageCount(); ++page) widest = std::max(widest, document_.pagePointSize(page).width());
    return widest;
}

qreal DocumentPDFView::scale() const
{
    if (!fitsWidth_) return fixedScale_;
    const qreal widest = widestPage();
    if (widest <= 0 || viewWidth_ <= 2 * margin) return 1;
    return std::clamp((viewWidth_ - 2 * margin) / widest, smallestScale, largestScale);
}

qreal DocumentPDFView::contentWidth() const { return widestPage() * scale() + 2 * margin; }

QSizeF DocumentPDFView::pageSize(int page) const
{
    if (page < 0 || page >= pageCount()) return {};
    return document_.pagePointSize(page) * scale();
}

void DocumentPDFView::setFixedScale(qreal scale)
{
    fitsWidth_ = false;
    fixedScale_ = std::clamp(scale, smallestScale, largestScale);
    Q_EMIT scaleChanged();
}

void DocumentPDFView::zoomIn() { setFixedScale(scale() * zoomStep); }

void DocumentPDFView::zoomOut() { setFixedScale(scale() / zoomStep); }

void DocumentPDFView::actualSize() { setFixedScale(1); }

void DocumentPDFView::fit()
{
    fitsWidth_ = true;
    Q_EMIT scaleChanged();
}

void DocumentPDFView::print(const QString& title)
{
    if (pageCount() == 0) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted) return;
    DocumentPrintProgress progress(title, pageCount());
    printPages(document_, printer, title, [&progress](int page) { return progress.step(page); });
    progress.finish();
}

DocumentPDFView::Placement DocumentPDFView::placement(QSizeF page, QSizeF paper)
{
    Placement placed;
    if (page.isEmpty() || paper.isEmpty()) return placed;
    placed.rotated = (page.width() > page.height()) != (paper.width() > paper.height());
    const QSizeF frame = placed.rotated ? paper.transposed() : paper;
    placed.scale = std::min({1.0, frame.width() / page.width(), frame.height() / page.height()});
    const QSizeF size = page * placed.scale;
    placed.target = QRectF(QPointF((frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2), size);
    return placed;
}

bool DocumentPDFView::printPages(QPdfDocument& document, QPrinter& printer, const QString& title,
                                 const BeforePage& beforePage)
{
    printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const qreal dotsPerPoint = printer.resolution() / pointsPerInch;
    const QSizeF paper = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    for (int page = 0; page < document.pageCount(); ++page) {
        if (beforePage && !beforePage(page)) {
            // Where the printer can't drop the job, it ends with the pages drawn so far.
            printer.abort();
            if (painter.isActive()) painter.end();
            return false;
        }
        if (page > 0) printer.newPage();
        const QSizeF points = document.pagePointSize(page);
        const Placement placed = placement(points * dotsPerPoint, paper);
        const qreal drawn = std::min(printDotsPerInch, static_cast<qreal>(printer.resolution())) / pointsPerInch;
        const QImage image = document.render(page, (points * placed.scale * drawn).toSize());
        painter.save();
        if (placed.rotated) {
            // A quarter turn clockwise about the paper's centre.
            painter.translate(paper.width() / 2, paper.height() / 2);
            painter.rotate(90);
            painter.translate(-paper.height() / 2, -paper.width() / 2);
        }
        painter.drawImage(placed.target, image);
        painter.restore();
    }
    return painter.end();
}

}  // namespace tarnel
