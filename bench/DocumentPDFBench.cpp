// A document's PDF: a 20-page PDF from its bytes to its first page drawn at the sheet's fitted
// width (the document made, the scale worked out, the page rendered), goal 200 ms; and the demo
// PDF of an invoice written byte by byte, goal 1 ms.
#include "app/models/documents/DocumentPDFView.h"
#include "core/demo/DocumentDemoData.h"
#include "core/documents/DocumentPDF.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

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

void twentyPagesToTheFirstPageDrawn(benchmark::State& state)
{
    const QByteArray bytes = twentyPagePDF();
    for (auto _ : state) {
        tarnel::DocumentPDFView view;
        view.setViewWidth(736);
        view.setBytes(bytes);
        const QImage first = view.document().render(0, view.pageSize(0).toSize());
        benchmark::DoNotOptimize(first.constBits());
        if (view.pageCount() != 20) state.SkipWithError("the PDF did not load");
    }
}
BENCHMARK(twentyPagesToTheFirstPageDrawn)->Unit(benchmark::kMillisecond);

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
