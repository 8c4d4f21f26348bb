/*
 * Draws a quote as page images and encodes them as PNG. Layout::pages breaks the quote into pages
 * with this class's own `measure`, so lines are broken by the metrics of the fonts that draw them.
 * drawPage then makes a white image and has a PagePainter put the header, the table and, on the
 * last page, the closing part on it. `draw` does this page by page on the calling thread; `render`
 * does it on pool threads and gives every page or nothing. Fonts belong to a thread, but the
 * quote, the logo and the photo source are read by the threads together.
 */
#include "app/pictures/QuotePictureRenderer.h"

#include "app/pictures/PngPageWriter.h"

#include "core/common/LargePages.h"
#include "core/pictures/QuotePicturePapers.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QtConcurrent>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>

namespace tarnel {
namespace {

using Layout = QuotePictureLayout;

// The picture's own colours: it never follows the application's theme.
struct Palette {
    QColor text{38, 38, 38};
    QColor secondary{107, 107, 107};
    QColor rule{220, 220, 220};
    QColor header{60, 61, 58};
    QColor headerText{255, 255, 255};
    QColor totalBand{242, 242, 240};
    QColor placeholder{244, 244, 242};
};

const Palette& palette()
{
    // Initialised once even when several page threads come here together, and only read after
    // that.
    static const Palette colours;
    return colours;
}

enum class Align { left, right, centre };

// Edges in picture pixels, on a width of 1240 with margins of 72. The number columns are
// right-aligned, so theirs is the edge where the text ends, 16 pixels inside the column: the
// amount column takes 190, so rates end at 1168 - 190 - 16 = 962.
constexpr double right = Layout::width - Layout::margin;                                      // 1168
constexpr double quantityRight = right - Layout::Column::amount - Layout::Column::rate - 16;  // 792
constexpr double rateRight = right - Layout::Column::amount - 16;                             // 962
constexpr double amountRight = right - 16;                                                    // 1152
constexpr double indexLeft = Layout::margin + 18;                                             // 90
constexpr double itemLeft = Layout::margin + Layout::Column::index;                           // 128
constexpr double textLeft = itemLeft + Layout::Column::photo + 12;                            // 252
constexpr double labelRight = right - 230;                                                    // 938

// The length goes along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Each thread keeps its own fonts and metrics: Qt's font objects are not shared across threads.
struct Fonts {
    // Indexed by the role's numeric value, so the roles must count up from 0 without gaps and all
    // be listed in allQuotePictureFonts.
    std::array<QFont, allQuotePictureFonts.size()> fonts;
    // Held by pointer because QFontMetricsF has no default constructor to fill an array with.
    std::array<std::unique_ptr<QFontMetricsF>, allQuotePictureFonts.size()> metrics;
};

// Made at a thread's first measuring or drawing and kept until the thread ends, so a pool thread
// that draws several pages pays for its fonts once.
Fonts& threadFonts()
{
    thread_local Fonts made = [] {
        Fonts fonts;
        for (const QuotePictureFont role : allQuotePictureFonts) {
            const auto at = static_cast<std::size_t>(role);
            fonts.fonts[at] = QuotePictureRenderer::font(role);
            fonts.metrics[at] = std::make_unique<QFontMetricsF>(fonts.fonts[at]);
        }
        return fonts;
    }();
    return made;
}

// Paints the parts of one page. It keeps references to the quote and the images and paints
// straight into the given image, so all three must outlive it. The positions are fixed steps that
// have to agree with the heights Layout worked out beforehand: a step changed here needs the same
// change there.
class PagePainter {
public:
    PagePainter(QImage& image, const QuotePicture& picture, const QuotePictureRenderer::Images& images)
        : painter_(&image), picture_(picture), images_(images)
    {
        painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    }

    // `x` is the left edge, the right edge or the middle of the text, as `align` says, and
    // `baseline` is where the letters stand. A text 80 wide, right-aligned at 1152, starts at
    // 1072; centred at 620, it starts at 580.
    void text(std::string_view content, double x, double baseline, QuotePictureFont role, const QColor& colour,
              Align align = Align::left)
    {
        if (content.empty()) return;
        // Only an aligned text needs its width: measuring lays the text out as drawing it does.
        if (align != Align::left) {
            const double width = QuotePictureRenderer::measure(content, role);
            x -= align == Align::right ? width : width / 2;
        }
        painter_.setFont(threadFonts().fonts[static_cast<std::size_t>(role)]);
        painter_.setPen(colour);
        painter_.drawText(QPointF(x, baseline), qt(content));
    }

    void fill(const QRectF& rect, const QColor& colour) { painter_.fillRect(rect, colour); }

    // Stretches the picture to the rectangle, so callers must work out one of the picture's own
    // proportions.
    void image(const QImage& picture, const QRectF& rect) { painter_.drawImage(rect, picture); }

    void header(const Layout::Page& page)
    {
        if (!images_.logo.isNull() && images_.logo.width() > 0 && images_.logo.height() > 0) {
            // The width is fixed and the height follows: a logo of 600 × 200 becomes 300 × 100 on
            // the first page and 210 × 70 on later ones.
            const double width = page.first ? 300 : 210;
            image(images_.logo,
                  QRectF(Layout::margin, Layout::margin, width, width * images_.logo.height() / images_.logo.width()));
        }
        const Palette& colours = palette();
        text("QUOTE", right, Layout::margin + 44, QuotePictureFont::title, colours.text, Align::right);
        if (!picture_.number.empty())
            text("# " + picture_.number, right, Layout::margin + 82, QuotePictureFont::number, colours.text,
                 Align::right);
        // Later pages repeat just the logo, the title and the number, and their table starts at
        // Layout::headerNext.
        if (!page.first) return;

        text(picture_.company.name, Layout::margin, 172, QuotePictureFont::company, colours.text);
        double y = 204;
        for (const std::string& line : pictureLines(picture_.company)) {
            text(line, Layout::margin, y, QuotePictureFont::small, colours.secondary);
            y += Layout::LineHeight::small;
        }
        // The block moves down with the company's lines. The table's top comes from
        // Layout::headerHeight and not from what is drawn here, so a line added here needs room
        // there too.
        const double billTo = 360 + Layout::companyExtra(picture_);
        text("Bill To", Layout::margin, billTo, QuotePictureFont::small, colours.secondary);
        // 1240 - 144 - 400 = 696, so the customer's column ends at 768. The widest fact, 380
        // without a label, starts at 788.
        const double nameWidth = Layout::width - 2 * Layout::margin - 400;
        text(fit(picture_.customer.empty() ? "—" : picture_.customer, nameWidth, QuotePictureFont::bold),
             Layout::margin, billTo + 32, QuotePictureFont::bold, colours.text);
        if (!picture_.phone.empty())
            text(fit(picture_.phone, nameWidth, QuotePictureFont::small), Layout::margin, billTo + 60,
                 QuotePictureFont::small, colours.secondary);
        const std::vector<QuotePicture::Row> facts = picture_.facts();
        for (std::size_t i = 0; i < facts.size(); ++i) {
            // The first fact stands level with the customer's name, the others 32 apart below it.
            // Labels end at 908 and a labelled value is fitted to 245, so it starts at 923 or
            // further right.
            const double baseline = billTo + 32 + 32 * static_cast<double>(i);
            const bool labelled = !facts[i].label.empty();
            if (labelled)
                text(facts[i].label, right - 260, baseline, QuotePictureFont::small, colours.secondary, Align::right);
            text(fit(facts[i].value, labelled ? 245 : 380, QuotePictureFont::body), right, baseline,
                 QuotePictureFont::body, colours.text, Align::right);
        }
    }

    // The table's header band and rows from `top`; answers the bottom of the last row.
    double table(const Layout::Page& page, double top)
    {
        // A page without rows gets no header band, and what follows starts where the table would
        // have.
        if (page.rows.empty()) return top;
        const Palette& colours = palette();
        fill(QRectF(Layout::margin, top, Layout::width - 2 * Layout::margin, Layout::tableHeader), colours.header);
        const double band = top + 33;
        text("#", indexLeft, band, QuotePictureFont::header, colours.headerText);
        text("Item & Description", itemLeft, band, QuotePictureFont::header, colours.headerText);
        text("Qty", quantityRight, band, QuotePictureFont::header, colours.headerText, Align::right);
        text("Rate", rateRight, band, QuotePictureFont::header, colours.headerText, Align::right);
        text("Amount", amountRight, band, QuotePictureFont::header, colours.headerText, Align::right);

        // Row heights were settled by Layout when it broke the pages; nothing is measured again
        // here.
        double y = top + Layout::tableHeader;
        for (const Layout::Row& row : page.rows) {
            drawRow(row, y);
            y += row.height;
        }
        return y;
    }

    // The totals, the band with the final total, and the notes, from the bottom of the table. With
    // two totals and `y` at 1000, their baselines are 1058 and 1102, the band runs from 1122 to
    // 1178 with its text at 1160, and "Notes" stands at 1218 with its lines from 1248.
    void closing(double y)
    {
        const Palette& colours = palette();
        y += 30;
        for (const QuotePicture::Row& row : picture_.totals) {
            text(row.label, labelRight, y + 28, QuotePictureFont::body, colours.text, Align::right);
            text(row.value, amountRight, y + 28, QuotePictureFont::body, colours.text, Align::right);
            y += 44;
        }
        // Filled before its texts are drawn, or it would cover them.
        fill(QRectF(right - 560, y + 4, 560, 56), colours.totalBand);
        text(picture_.total.label, labelRight, y + 42, QuotePictureFont::total, colours.text, Align::right);
        text(picture_.total.value, amountRight, y + 42, QuotePictureFont::total, colours.text, Align::right);
        if (picture_.note.empty()) return;
        text("Notes", Layout::margin, y + 100, QuotePictureFont::smallBold, colours.text);
        double baseline = y + 130;
        for (const std::string& line : Layout::noteLines(picture_, QuotePictureRenderer::measure)) {
            text(line, Layout::margin, baseline, QuotePictureFont::small, colours.secondary);
            baseline += Layout::LineHeight::small;
        }
    }

private:
    // Cuts a text to a single line by taking the first one `wrap` gives. No lines give an empty
    // text, which `text` skips.
    static std::string fit(const std::string& content, double width, QuotePictureFont role)
    {
        const auto lines = Layout::wrap(content, width, role, QuotePictureRenderer::measure, 1);
        return lines.empty() ? std::string() : lines.front();
    }

    // `y` is the top of the row. Title and description arrive already broken into lines, and the
    // columns are placed independently of one another from that top.
    void drawRow(const Layout::Row& row, double y)
    {
        const Palette& colours = palette();
        const QuotePicture::Line& line = row.line;
        text(line.index, indexLeft, y + 38, QuotePictureFont::body, colours.text);
        const QRectF square(itemLeft, y + 14, 104, 104);
        fill(square, colours.placeholder);
        // Without a source, or without a photo for the SKU, the grey square stays. Under `render`
        // the pages ask at the same time, so a source's `photo` must bear calls from several
        // threads.
        if (const auto photo = images_.photos ? images_.photos->photo(line.sku) : std::nullopt) {
            // White covers the grey, which would otherwise show beside a photo that is not square
            // or through a transparent one.
            fill(square, Qt::white);
            if (photo->width() > 0 && photo->height() > 0) {
                const double w = photo->width();
                const double h = photo->height();
                // Fits the photo into 100 × 100, centred, with 2 pixels of the square left around
                // it; 130 is itemLeft + 2 and must move with it. A photo of 400 × 200 is scaled by
                // 0.25 to 100 × 50 and starts at y + 41; a smaller photo is enlarged.
                const double scale = std::min(100 / w, 100 / h);
                image(*photo,
                      QRectF(130 + (100 - scale * w) / 2, y + 16 + (100 - scale * h) / 2, scale * w, scale * h));
            }
        }
        double baseline = y + 38;
        for (const std::string& title : row.title) {
            text(title, textLeft, baseline, QuotePictureFont::bold, colours.text);
            baseline += Layout::LineHeight::body;
        }
        // Counted afresh from the title's lines: the smaller text starts 2 pixels above where
        // another title line would stand.
        baseline = y + 36 + Layout::LineHeight::body * static_cast<double>(row.title.size());
        for (const std::string& description : row.description) {
            text(description, textLeft, baseline, QuotePictureFont::small, colours.secondary);
            baseline += Layout::LineHeight::small;
        }
        text(line.quantity, quantityRight, y + 38, QuotePictureFont::body, colours.text, Align::right);
        if (!line.unit.empty())
            text(line.unit, quantityRight, y + 64, QuotePictureFont::small, colours.secondary, Align::right);
        text(line.rate, rateRight, y + 38, QuotePictureFont::body, colours.text, Align::right);
        text(line.amount, amountRight, y + 38, QuotePictureFont::body, colours.text, Align::right);
        // The rule is the row's own last pixel line, so it adds nothing to the height and the next
        // row starts right below it.
        fill(QRectF(Layout::margin, y + row.height - 1, Layout::width - 2 * Layout::margin, 1), colours.rule);
    }

    QPainter painter_;
    const QuotePicture& picture_;
    const QuotePictureRenderer::Images& images_;
};

// A page's pixels on large pages: fresh memory of a letter page (8 MB) faulted in 4 KB at a time
// cost some 2,000 faults, more than drawing it.
struct PageMemory {
    void* memory = nullptr;
    // Kept with the pointer because releasing needs the size, and QImage's cleanup is handed one
    // pointer only.
    std::size_t bytes = 0;
};

// QImage calls this when the last copy sharing the pixels goes, on whichever thread that happens.
// The fields are read before the record holding them is deleted.
void releasePageMemory(void* info)
{
    const auto* page = static_cast<PageMemory*>(info);
    largepages::release(page->memory, page->bytes);
    delete page;
}

// Gives a null image for an empty size or when QImage does not accept the memory. At four bytes a
// pixel a row needs no padding: 1240 × 1600 takes 4,960 bytes a row and 7,936,000 in all.
QImage pageImage(int width, int height)
{
    if (width <= 0 || height <= 0) return {};
    const qsizetype bytesPerLine = qsizetype{width} * 4;
    const auto bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height);
    auto page = std::make_unique<PageMemory>(PageMemory{largepages::allocate(bytes), bytes});
    QImage image(static_cast<uchar*>(page->memory), width, height, bytesPerLine, QImage::Format_RGB32,
                 releasePageMemory, page.get());
    // A null image has taken nothing over and will not run the cleanup, so that is done here. The
    // unique_ptr lets go first, as the cleanup deletes the record itself.
    if (image.isNull()) {
        releasePageMemory(page.release());
        return {};
    }
    (void)page.release();  // the image frees it
    return image;
}

// `number` counts from 1, as the footer shows it. A null image means that the page could not be
// made.
QImage drawPage(const Layout::Page& page, std::size_t number, std::size_t count, const QuotePicture& picture,
                const QuotePictureRenderer::Images& images)
{
    const int height = static_cast<int>(roundedPictureSize(page.height));
    QImage image = pageImage(static_cast<int>(Layout::width), height);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    {
        // The painter lives in this block only, so that painting has ended before the image is
        // handed on.
        PagePainter painter(image, picture, images);
        painter.header(page);
        const double top = page.first ? Layout::headerHeight(picture) : Layout::headerNext;
        const double bottom = painter.table(page, top);
        if (page.last) painter.closing(bottom);
        // A quote of a single page gets no page number.
        if (count >= 2)
            painter.text("Page " + std::to_string(number) + " of " + std::to_string(count), Layout::width / 2,
                         height - 32, QuotePictureFont::footer, palette().secondary, Align::centre);
    }
    return image;
}

}  // namespace

QFont QuotePictureRenderer::font(QuotePictureFont role)
{
    // Chosen at the first call and kept for the process, so all threads and pages use one family.
    // QFontDatabase needs a QGuiApplication to exist by then.
    static const QString family = [] {
        const QString wanted = QStringLiteral("Helvetica Neue");
        return QFontDatabase::hasFamily(wanted) ? wanted
                                                : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    QFont font(family);
    // Pixels rather than points: the layout counts in pixels, and a size in points would vary with
    // the screen's resolution.
    font.setPixelSize(static_cast<int>(fontSize(role)));
    switch (fontWeight(role)) {
    case QuotePictureFontWeight::light:
        font.setWeight(QFont::Light);
        break;
    case QuotePictureFontWeight::regular:
        font.setWeight(QFont::Normal);
        break;
    case QuotePictureFontWeight::semibold:
        font.setWeight(QFont::DemiBold);
        break;
    case QuotePictureFontWeight::bold:
        font.setWeight(QFont::Bold);
        break;
    }
    return font;
}

// The advance width in the calling thread's own metrics, so it may be called from any thread.
// Layout breaks lines with it and `text` aligns with it; both rely on it using the very font that
// draws.
double QuotePictureRenderer::measure(std::string_view text, QuotePictureFont role)
{
    return threadFonts().metrics[static_cast<std::size_t>(role)]->horizontalAdvance(qt(text));
}

// Unlike `render`, this leaves a page that could not be made in the list as a null image, and sets
// no density for the paper.
std::vector<QImage> QuotePictureRenderer::draw(const QuotePicture& picture, const Images& images,
                                               QuotePicturePaper paper)
{
    const std::vector<Layout::Page> pages = Layout::pages(picture, measure, paper);
    std::vector<QImage> drawn;
    drawn.reserve(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        drawn.push_back(drawPage(pages[i], i + 1, pages.size(), picture, images));
    return drawn;
}

std::optional<std::vector<QByteArray>> QuotePictureRenderer::render(const QuotePicture& picture, const Images& images,
                                                                    QuotePicturePaper paper)
{
    // Laid out once before the threads start and only read by them. The call below blocks until
    // the last page is done, so its lambda may hold these locals by reference.
    const std::vector<Layout::Page> pages = Layout::pages(picture, measure, paper);
    const auto density = static_cast<int>(pixelsPerMeter(paper));
    // The pages are mapped by index because a task needs its page's number as well: index 0 draws
    // "Page 1 of 3". The results keep this order.
    std::vector<std::size_t> numbers(pages.size());
    std::iota(numbers.begin(), numbers.end(), std::size_t{0});
    // Each page drawn and encoded on a thread of the pool of its own: a page takes as long as the
    // others, and encoding is most of it. An empty page is a failure.
    const auto encoded = QtConcurrent::blockingMapped<std::vector<QByteArray>>(numbers, [&](std::size_t index) {
        QImage page = drawPage(pages[index], index + 1, pages.size(), picture, images);
        if (page.isNull()) return QByteArray();
        // The PNG writer puts the density in its pHYs chunk, right after IHDR.
        page.setDotsPerMeterX(density);
        page.setDotsPerMeterY(density);
        return encodedPage(page);
    });
    // One failed page fails the whole quote, so a caller never gets one with a page missing.
    if (std::any_of(encoded.begin(), encoded.end(), [](const QByteArray& png) { return png.isEmpty(); }))
        return std::nullopt;
    return encoded;
}

// The writer clamps `compression` to 0 to 9. Pages made here are RGB32 without texts or a colour
// space, which it can write without going through Qt's writer.
QByteArray QuotePictureRenderer::encodedPage(const QImage& page, int compression)
{
    return PngPageWriter::write(page, compression);
}

}  // namespace tarnel
