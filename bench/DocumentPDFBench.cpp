// A document's PDF: a 20-page PDF from its bytes to its first page drawn at the sheet's fitted
// width (the bytes read, the scale worked out, the page drawn, each by the drawing process within
// its bound), goal 200 ms (50 ms with the bound); a 20,000-page PDF's sizes read there and every
// delegate's size; and the demo PDF of an invoice written byte by byte, goal 1 ms.
#include "app/models/documents/DocumentPDFView.h"
#include "core/demo/DocumentDemoData.h"
#include "core/documents/DocumentPDF.h"

#include "BenchOnce.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

// The view's bytes read by the drawing process: its answer arrives through the event loop.
void read(tarnel::DocumentPDFView& view)
{
    while (view.reading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Twenty US Letter pages of invoice-like text.
QByteArray twentyPagePDF()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Helvetica"), 11));
    for (int page = 0; page < 20; ++page) {
        if (page > 0) writer.newPage();
        painter.drawText(56, 60, QStringLiteral("Invoice INV-%1").arg(page + 1));
        for (int line = 0; line < 40; ++line)
            painter.drawText(56, 90 + line * 16,
                             QStringLiteral("B%1_WS  White Shaker Base Cabinet   Qty %2   $%3.00")
                                 .arg(line + 12)
                                 .arg(line % 5 + 1)
                                 .arg(189 * (line % 5 + 1)));
    }
    painter.end();
    return buffer.data();
}

// The page is drawn as the sheet draws it: its parts in sight, by the bounded drawing process. That
// process is started once per run of the application, before the timing (it is then reused).
void twentyPagesToTheFirstPageDrawn(benchmark::State& state)
{
    const QByteArray bytes = twentyPagePDF();
    {
        const tarnel::IsolatedPDFPages::Document warm(bytes);
        (void)warm.draw(0, QSize(8, 8));
    }
    for (auto _ : state) {
        tarnel::DocumentPDFView view;
        view.setViewWidth(736);
        view.setBytes(bytes);
        read(view);
        const QSize page = view.pageSize(0).toSize();
        for (const tarnel::DocumentPDFTiles::Tile& tile : tarnel::DocumentPDFTiles::covering(page, QRect(0, 0, 736, 860))) {
            const tarnel::IsolatedPDFPages::Drawing drawn = view.drawable()->draw(0, page, tile.part);
            if (drawn.outcome != tarnel::IsolatedPDFPages::Outcome::drawn) state.SkipWithError("the page was not drawn");
            benchmark::DoNotOptimize(drawn.image.constBits());
        }
        if (view.pageCount() != 20) state.SkipWithError("the PDF did not load");
    }
}
BENCHMARK(twentyPagesToTheFirstPageDrawn)->Unit(benchmark::kMillisecond);

// Twenty thousand letter pages sharing one content stream; 500 in the test command's run.
const int pdfBenchPages = static_cast<int>(tarnel::bench::items(20'000));

QByteArray manyPagesPDF()
{
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray table;
    const auto add = [&pdf, &table](int number, const QByteArray& body) {
        table += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    QByteArray kids;
    for (int page = 0; page < pdfBenchPages; ++page) kids += QByteArray::number(page + 4) + " 0 R ";
    add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    add(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pdfBenchPages) + " >>");
    add(3, "<< /Length 0 >>\nstream\n\nendstream");
    for (int page = 0; page < pdfBenchPages; ++page)
        add(page + 4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 3 0 R >>");
    const QByteArray start = QByteArray::number(pdf.size());
    const QByteArray objects = QByteArray::number(pdfBenchPages + 4);
    pdf += "xref\n0 " + objects + "\n0000000000 65535 f \n" + table + "trailer\n<< /Size " + objects +
           " /Root 1 0 R >>\nstartxref\n" + start + "\n%%EOF\n";
    return pdf;
}

// The drawing process reads every page's size once; then the list's width and each new delegate's
// size.
void twentyThousandPagesLoadedAndEveryDelegateSized(benchmark::State& state)
{
    const QByteArray bytes = manyPagesPDF();
    for (auto _ : state) {
        tarnel::DocumentPDFView view;
        view.setViewWidth(736);
        view.setBytes(bytes);
        read(view);
        qreal height = view.contentWidth();
        for (int page = 0; page < view.pageCount(); ++page) height += view.pageSize(page).height();
        benchmark::DoNotOptimize(height);
        if (view.pageCount() != pdfBenchPages) state.SkipWithError("the PDF did not load");
    }
}
BENCHMARK(twentyThousandPagesLoadedAndEveryDelegateSized)->Unit(benchmark::kMillisecond);

void writingTheDemoInvoicePDF(benchmark::State& state)
{
    const auto records =
        tarnel::DocumentDemoData::records(tarnel::DocumentKind::invoices, tarnel::Date::fromUnixSeconds(1.8e9));
    const tarnel::DocumentRecord& invoice = records.at(1);
    for (auto _ : state) {
        std::string bytes = tarnel::DocumentPDF::demo(invoice);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(writingTheDemoInvoicePDF)->Unit(benchmark::kMicrosecond);

}  // namespace
