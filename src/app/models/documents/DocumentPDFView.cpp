/*
 * Holds a PDF's bytes, page sizes and display scale, and prints it. setBytes resets the state and
 * starts a reading on another thread; show takes the result, fills in the sizes and gives the
 * document to the tiles that draw it for the screen. A drawable document is kept only when it has
 * pages, and printing depends on it. Printing first asks through a callback, then draws page by
 * page with a chance to stop before each.
 */
#include "app/models/documents/DocumentPDFView.h"

#include "app/models/documents/DocumentPrintProgress.h"

#include <QFutureWatcher>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace tarnel {

namespace {

// Pages are drawn for the printer at no more than this many dots per inch: enough for print, and
// far smaller than a 1200 dpi bitmap of a whole page.
constexpr qreal printDotsPerInch = 300;
constexpr qreal pointsPerInch = 72;

// A document in the drawing process and what it read of it.
struct DescribedPDF {
    // Kept together so that the document that was described is also the one drawn later.
    std::shared_ptr<const IsolatedPDFPages::Document> document;
    IsolatedPDFPages::Description description;
};

}  // namespace

DocumentPDFView::DocumentPDFView(QObject* parent) : QObject(parent) {}

// Lets a reading that still waits end early; its result has no receiver any more.
DocumentPDFView::~DocumentPDFView() { readingStop_.request_stop(); }

// The load counter lets the first call through even with empty bytes, which would otherwise equal
// the initial ones and announce nothing.
void DocumentPDFView::setBytes(const QByteArray& bytes)
{
    // Equal bytes keep the document, and with it the zoom and the scroll position.
    if (loads_ > 0 && bytes == bytes_) return;
    bytes_ = bytes;
    pageSizes_.clear();
    widestPage_ = 0;
    unreadable_ = false;
    readerProblem_.reset();
    drawable_.reset();
    // The tiles let go of the old document at once, so none of its parts arrive while the new
    // bytes are being read.
    tiles_.setDocument(nullptr);
    // A reading of the last bytes that still waits (for a file that reads for ever, up to its
    // bound) is abandoned, so these are read at once.
    readingStop_.request_stop();
    // A stop cannot be taken back, so each reading gets a new source, and read must take its token
    // after this line.
    readingStop_ = std::stop_source();
    // Empty bytes start no reading and leave the view without pages, but not marked unreadable.
    reading_ = !bytes_.isEmpty();
    ++loads_;
    if (reading_) read();
    Q_EMIT documentChanged();
    Q_EMIT scaleChanged();
}

void DocumentPDFView::read()
{
    const std::stop_token stop = readingStop_.get_token();
    auto* watcher = new QFutureWatcher<DescribedPDF>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, stop] {
        watcher->deleteLater();
        // The token belongs to this reading. If newer bytes came meanwhile it has been stopped,
        // and its result must not replace theirs.
        if (stop.stop_requested()) return;
        DescribedPDF described = watcher->result();
        show(std::move(described.document), described.description);
    });
    // The sizes are read once, for every page and the delegates that show them.
    watcher->setFuture(QtConcurrent::run(&IsolatedPDFPages::waitingThread(), [bytes = bytes_, stop] {
        // The lambda works on its own copy of the bytes and does not touch the view, which may
        // change or go while it runs.
        auto document = std::make_shared<const IsolatedPDFPages::Document>(bytes);
        IsolatedPDFPages::Description description = document->describe(stop);
        return DescribedPDF{std::move(document), std::move(description)};
    }));
}

void DocumentPDFView::show(std::shared_ptr<const IsolatedPDFPages::Document> document,
                           const IsolatedPDFPages::Description& described)
{
    reading_ = false;
    // With any other outcome the sizes stay empty, so a PDF that failed and one that was read but
    // has no pages both end up unreadable.
    if (described.outcome == IsolatedPDFPages::Description::Outcome::read) pageSizes_ = described.pageSizes;
    for (const QSizeF& page : pageSizes_) widestPage_ = std::max(widestPage_, page.width());
    unreadable_ = pageSizes_.isEmpty();
    readerProblem_ = IsolatedPDFPages::readerProblem(described.outcome);
    drawable_ = unreadable_ ? nullptr : std::move(document);
    // The tiles get the document before the signal goes out, because pages ask for their parts in
    // answer to it.
    tiles_.setDocument(drawable_);
    Q_EMIT documentChanged();
    Q_EMIT scaleChanged();
}

QString DocumentPDFView::unreadableText()
{
    return QStringLiteral("Could not open the PDF. ") +
           QString::fromUtf8(unreadableReason.data(), static_cast<qsizetype>(unreadableReason.size()));
}

QString DocumentPDFView::shownUnreadableText() const
{
    // A specific reason from the reader is preferred; the general text serves when there is none.
    if (!readerProblem_) return unreadableText();
    const std::string_view reason = *readerProblem_;
    return QStringLiteral("Could not open the PDF. ") +
           QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
}

// Describes the bytes in the caller's thread and waits for the answer. No value means that the PDF
// opens and has at least one page.
std::optional<std::string_view> DocumentPDFView::whyUnopened(const QByteArray& bytes, std::stop_token stop)
{
    const IsolatedPDFPages::Description described = IsolatedPDFPages::Document(bytes).describe(std::move(stop));
    using Reading = IsolatedPDFPages::Description::Outcome;
    if (described.outcome == Reading::read && !described.pageSizes.isEmpty()) return std::nullopt;
    return IsolatedPDFPages::readerProblem(described.outcome).value_or(unreadableReason);
}

QSizeF DocumentPDFView::pagePoints(int page) const
{
    return page >= 0 && page < pageSizes_.size() ? pageSizes_[page] : QSizeF();
}

void DocumentPDFView::setViewWidth(qreal width)
{
    // qFuzzyCompare is of no use when one value is zero, so both are moved up by one.
    if (qFuzzyCompare(width + 1, viewWidth_ + 1)) return;
    viewWidth_ = width;
    Q_EMIT scaleChanged();
}

// When fitting, the widest page sets the scale for all pages, so they keep their relative sizes. A
// widest page of 600 points with 900 left between the margins gives 1.5 before clamping. With no
// pages or no room the scale is 1.
qreal DocumentPDFView::scale() const
{
    if (!fitsWidth_) return fixedScale_;
    const qreal widest = widestPage_;
    if (widest <= 0 || viewWidth_ <= 2 * margin) return 1;
    return std::clamp((viewWidth_ - 2 * margin) / widest, smallestScale, largestScale);
}

qreal DocumentPDFView::contentWidth() const { return widestPage_ * scale() + 2 * margin; }

QSizeF DocumentPDFView::pageSize(int page) const
{
    if (page < 0 || page >= pageCount()) return {};
    return pageSizes_[page] * scale();
}

// Every fixed scale ends the fitting to the width, until fit is called again.
void DocumentPDFView::setFixedScale(qreal scale)
{
    fitsWidth_ = false;
    fixedScale_ = std::clamp(scale, smallestScale, largestScale);
    Q_EMIT scaleChanged();
}

// Starts from the scale in effect, so zooming out of the fitted width goes on from what is on
// screen.
void DocumentPDFView::zoomIn() { setFixedScale(scale() * zoomStep); }

void DocumentPDFView::zoomOut() { setFixedScale(scale() / zoomStep); }

void DocumentPDFView::actualSize() { setFixedScale(1); }

void DocumentPDFView::fit()
{
    fitsWidth_ = true;
    Q_EMIT scaleChanged();
}

// Asks for the print settings and prints once the answer comes. The printer is shared with the
// callback, which keeps it alive until then.
void DocumentPDFView::print(const QString& title, const AskToPrint& ask)
{
    if (!drawable_) return;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    printer->setPageSize(startingPaper(QPrinterInfo::defaultPrinter(), QLocale::system()));
    // The progress shows over the window the print is asked from, as the print dialog does.
    const QPointer<QWindow> asking = QGuiApplication::focusWindow();
    // The answer may come after the sheet, and this view, went.
    auto answered = [self = QPointer<DocumentPDFView>(this), printer, title, asking](bool print) {
        // Checked again because the view may have gone, or got other bytes, while the question was
        // open.
        if (!print || !self || !self->drawable_) return;
        DocumentPrintProgress progress(title, self->pageCount(), asking);
        printPages(*self, *printer, title, [&progress](int page) { return progress.step(page); });
        progress.finish();
    };
    if (ask)
        ask(printer, std::move(answered));
    else
        askWithPrintDialog(printer, std::move(answered));
}

QPageSize DocumentPDFView::startingPaper(const QPrinterInfo& printer, const QLocale& locale)
{
    // Qt starts every dialog on A4; the printer's own paper comes first, then the locale's.
    if (!printer.isNull() && printer.defaultPageSize().isValid()) return printer.defaultPageSize();
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

// Fits a page on the paper without ever enlarging it, turning it when one is wide and the other is
// not. A page of 1000 by 500 on paper of 600 by 800 is turned, so the frame is 800 by 600, the
// scale 0.8 and the target 800 by 400 at (0, 100).
DocumentPDFView::Placement DocumentPDFView::placement(QSizeF page, QSizeF paper)
{
    Placement placed;
    if (page.isEmpty() || paper.isEmpty()) return placed;
    // A square counts as upright, so a square page is not turned on upright paper.
    placed.rotated = (page.width() > page.height()) != (paper.width() > paper.height());
    const QSizeF frame = placed.rotated ? paper.transposed() : paper;
    placed.scale = std::min({1.0, frame.width() / page.width(), frame.height() / page.height()});
    const QSizeF size = page * placed.scale;
    placed.target = QRectF(QPointF((frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2), size);
    return placed;
}

// Gives false when there is no document, when the printer cannot be started or when beforePage
// stops the job. A page that cannot be drawn does not stop it.
bool DocumentPDFView::printPages(const DocumentPDFView& view, QPrinter& printer, const QString& title,
                                 const BeforePage& beforePage)
{
    printer.setDocName(title);
    QPainter painter;
    if (!view.drawable_ || !painter.begin(&printer)) return false;
    const qreal dotsPerPoint = printer.resolution() / pointsPerInch;
    const QSizeF paper = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    for (int page = 0; page < view.pageCount(); ++page) {
        if (beforePage && !beforePage(page)) {
            // Where the printer can't drop the job, it ends with the pages drawn so far.
            printer.abort();
            if (painter.isActive()) painter.end();
            return false;
        }
        // A started job already has its first page, so only later ones need a new sheet.
        if (page > 0) printer.newPage();
        const QSizeF points = view.pageSizes_[page];
        const Placement placed = placement(points * dotsPerPoint, paper);
        // The bitmap's density is capped, not its printed size: at 1200 dpi an A4 page of 595 by
        // 842 points is drawn at 2479 by 3508 pixels and then stretched to the target.
        const qreal drawn = std::min(printDotsPerInch, static_cast<qreal>(printer.resolution())) / pointsPerInch;
        // The placement's scale is a plain ratio, so although it was worked out in printer dots it
        // applies to points as well.
        const IsolatedPDFPages::Drawing drawing = view.drawable_->draw(page, (points * placed.scale * drawn).toSize());
        painter.save();
        if (placed.rotated) {
            // A quarter turn clockwise about the paper's centre.
            painter.translate(paper.width() / 2, paper.height() / 2);
            painter.rotate(90);
            // The sides are swapped here because the turned frame is as wide as the paper is high,
            // which is also how the target was computed.
            painter.translate(-paper.height() / 2, -paper.width() / 2);
        }
        if (drawing.outcome == IsolatedPDFPages::Outcome::drawn) {
            painter.drawImage(placed.target, drawing.image);
        } else {
            // The reason is printed in the page's place, so the page count stays right and the
            // pages after it still come out.
            QFont font = painter.font();
            font.setPointSizeF(12);
            painter.setFont(font);
            painter.drawText(placed.target, Qt::AlignCenter | Qt::TextWordWrap,
                             QString::fromUtf8(pageOverBound.data(), static_cast<qsizetype>(pageOverBound.size())));
        }
        // Undoes the turn and the font, which would otherwise carry over to the next page.
        painter.restore();
    }
    return painter.end();
}

}  // namespace tarnel

#include "moc_DocumentPDFView.cpp"
