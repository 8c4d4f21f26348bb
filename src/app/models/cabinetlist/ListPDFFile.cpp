/*
 * Turns the leading pages of a PDF into JPEGs ready to send. pages() has the drawing process
 * describe the file, turns a failed description into a sentence for the user, then has draw()
 * render one page at a time and ListPictureFile::image encode each page that isn't blank. Nothing
 * is kept between calls, and a failure or a stop on one page throws away the pages already made.
 */
#include "app/models/cabinetlist/ListPDFFile.h"

#include "app/models/cabinetlist/ListPictureFile.h"
#include "core/assistant/AssistantFailure.h"
#include "core/assistant/ListPicture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <span>

namespace tarnel {

bool ListPDFFile::isPDF(QByteArrayView bytes)
{
    // first() must not be asked for more bytes than the view has, so a file shorter than 1024
    // bytes is searched whole.
    return bytes.first(std::min<qsizetype>(bytes.size(), 1024)).indexOf("%PDF-") >= 0;
}

std::string ListPDFFile::cannotDraw(int page)
{
    return "Tarnel couldn't draw page " + std::to_string(page) + " of that PDF. Try a screenshot of the list instead.";
}

std::optional<ListPDFFile::Drawn> ListPDFFile::draw(const IsolatedPDFPages::Document& pdf, QSizeF points, int index)
{
    // The negated comparisons turn away NaN as well as zero and negative sizes; the division below
    // needs a positive longer side.
    if (!(points.width() > 0) || !(points.height() > 0)) return std::nullopt;
    // A page of 612 by 792 points gets a scale of 1568 / 792, about 1.98, and so 1212 by 1568
    // pixels.
    const double scale = ListPicture::side / std::max(points.width(), points.height());
    // A very narrow page could round to a side of 0, which makes a null image; one pixel is the
    // least.
    const QSize pixels(std::max(1L, std::lround(points.width() * scale)),
                       std::max(1L, std::lround(points.height() * scale)));
    const IsolatedPDFPages::Drawing drawing = pdf.draw(index, pixels);
    if (drawing.outcome != IsolatedPDFPages::Outcome::drawn) return std::nullopt;
    const QImage& rendered = drawing.image;
    // Four bytes a pixel, red first, rows without padding: what the blank test reads.
    QImage page(pixels, QImage::Format_RGBX8888);
    page.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read and the image is moved.
        QPainter painter(&page);
        painter.drawImage(QRect(QPoint(0, 0), pixels), rendered);
    }
    const auto* bits = page.constBits();
    // Tested before the return below moves the image away.
    const bool blankPage = ListPages::isBlank(std::span(bits, static_cast<std::size_t>(page.sizeInBytes())));
    return Drawn{std::move(page), blankPage};
}

ListPDF ListPDFFile::pages(const QByteArray& bytes, const IsCurrent& isCurrent, const Progress& progress)
{
    // The file is read, and its pages drawn, by the bounded drawing process.
    const IsolatedPDFPages::Document isolated(bytes);
    const IsolatedPDFPages::Description described = isolated.describe();
    using Reading = IsolatedPDFPages::Description::Outcome;
    if (described.outcome == Reading::locked) throw AssistantFailure(std::string(locked));
    if (const auto problem = IsolatedPDFPages::readerProblem(described.outcome))
        throw AssistantFailure(std::string(*problem));
    // A file that reads well but has no pages counts as damaged too.
    if (described.outcome != Reading::read || described.pageSizes.isEmpty())
        throw AssistantFailure(std::string(ListPictureFile::damagedPDF));

    const int count = static_cast<int>(described.pageSizes.size());
    const int last = std::min(count, ListPages::maxPages);
    // Without a callback the pages are wanted to the end.
    const auto wanted = [&isCurrent] { return !isCurrent || isCurrent(); };
    if (!wanted()) throw Stopped();
    if (progress) progress(1, last);
    ListPDF pdf;
    pdf.pageCount = count;
    for (int page = 1; page <= last; ++page) {
        // Pages are counted from 1 for the user and from 0 in the file.
        std::optional<Drawn> drawn = draw(isolated, described.pageSizes[page - 1], page - 1);
        if (!drawn) throw AssistantFailure(cannotDraw(page));
        if (drawn->blank)
            pdf.blank.push_back(page);
        else
            pdf.pages.push_back(ListPage{page, ListPictureFile::image(drawn->image)});
        // Asked after the last page too, so a finished but unwanted result is still dropped.
        if (!wanted()) throw Stopped();
        if (page != last && progress) progress(page + 1, last);
    }
    if (pdf.pages.empty()) throw AssistantFailure(std::string(blank));
    return pdf;
}

}  // namespace tarnel
