/*
 * Builds PDF files in memory as bytes. Apart from garbage(), each builder ends in a list of object
 * bodies, where a body's index plus one is its object number, and withTable() turns that list into
 * a file. The catalog must come first, because the trailer names object 1 as the root, and the
 * page tree second, because the catalog and the pages point to object 2.
 */
#include "HostilePDFs.h"

namespace tarnel::testing::HostilePDFs {

namespace {

// Objects numbered from 1 in order, then the table of where each begins.
QByteArray withTable(const QList<QByteArray>& objects)
{
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray table;
    for (qsizetype index = 0; index < objects.size(); ++index) {
        // Taken before the object is appended, so it is the object's own offset: the first is
        // 0000000009, after the nine-byte header. Each entry must be exactly 20 bytes.
        table += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const QByteArray start = QByteArray::number(pdf.size());
    // One more than the objects, for the free entry 0.
    const QByteArray size = QByteArray::number(objects.size() + 1);
    pdf += "xref\n0 " + size + "\n0000000000 65535 f \n" + table + "trailer\n<< /Size " + size +
           " /Root 1 0 R >>\nstartxref\n" + start + "\n%%EOF\n";
    return pdf;
}

QByteArray stream(const QByteArray& content, bool compressed)
{
    // qCompress gives a zlib stream after four bytes of length: what FlateDecode reads.
    const QByteArray data = compressed ? qCompress(content, 9).mid(4) : content;
    // The length is that of the bytes as stored, after any compression.
    return "<< /Length " + QByteArray::number(data.size()) + (compressed ? " /Filter /FlateDecode" : "") +
           " >>\nstream\n" + data + "\nendstream";
}

}  // namespace

QByteArray made(const QList<Page>& pages)
{
    // The empty body holds number 2 until the kids are known.
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", {}};
    QByteArray kids;
    for (const Page& page : pages) {
        // Pages take 3, 5, 7 and their contents 4, 6, 8, so the two appends must stay together in
        // this order.
        const qsizetype pageObject = objects.size() + 1;
        kids += QByteArray::number(pageObject) + " 0 R ";
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [" + page.mediaBox + "] /Contents " +
                       QByteArray::number(pageObject + 1) + " 0 R >>");
        objects.append(stream(page.content, page.compressed));
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>";
    return withTable(objects);
}

QByteArray pathBomb(int megabytes)
{
    const QByteArray line = "0 0 m 1 1 l S\n";
    QByteArray content;
    // The last line may overshoot: one megabyte gives 71,429 lines of 14 bytes, 1,000,006 in all.
    content.reserve(qsizetype{megabytes} * 1000 * 1000 + line.size());
    while (content.size() < qsizetype{megabytes} * 1000 * 1000) content += line;
    return made({Page{"0 0 612 792", content, true}});
}

QByteArray tallPage()
{
    return made({Page{"0 0 100 14400", "0 0 1 rg 10 10 80 14380 re f\n1 0 0 rg 0 0 100 100 re f\n", false}});
}

QByteArray garbage()
{
    QByteArray bytes = "%PDF-1.7\n";
    // The same bytes on every run: 0, 138, 25 and so on.
    for (int index = 0; index < 4096; ++index) bytes += static_cast<char>((index * 7919) % 251);
    return bytes;
}

QByteArray manyPages(int count)
{
    // Every page names the same content stream, so the file stays small.
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", {},
                              stream("0 0 1 rg 72 72 200 100 re f\n", false)};
    QByteArray kids;
    for (int page = 0; page < count; ++page) {
        // The first page is object 4, after the shared stream.
        kids += QByteArray::number(objects.size() + 1) + " 0 R ";
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 3 0 R >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>";
    return withTable(objects);
}

QByteArray selfListing()
{
    return withTable({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 1 >>",
                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
}

}  // namespace tarnel::testing::HostilePDFs
