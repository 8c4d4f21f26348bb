// Quote picture pages drawn offscreen: pixel positions, photos and placeholders, page breaks, the
// density and the quote each page carries, checked by pngcheck and written to the gallery.
#include "AppTestSupport.h"

#include "app/pictures/QuotePictureRenderer.h"
#include "core/pictures/PictureQuote.h"
#include "core/pictures/QuotePicturePapers.h"
#include "support/PngCheck.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace tarnel::testing {
namespace {

// Builds made-up quotes and flat-coloured photos, renders them to PNG pages and compares single
// pixels with positions worked out by hand. One test fixes the drawing of a five-row letter page.
// The next renders 3 and 40 lines on both papers and holds the pages against the layout computed
// separately. The last checks fonts and text measuring. Pages are decoded from memory for the
// pixel checks, while a copy with a quote embedded goes to the gallery folder, which must exist
// before the first write.
const QString rendererGallery = QStringLiteral(TARNEL_GALLERY_OUTPUT "/pictures");

// Every line costs 240.00 but the totals are fixed text, so they add up only for 40 lines: 40 ×
// 240 = 9,600, plus 6.25% tax of 600 and 40 delivery gives 10,240. Other counts keep the same
// totals, since the tests look at drawing and not at arithmetic.
QuotePicture rendererPicture(std::size_t lines)
{
    QuotePicture picture;
    picture.company = QuoteCompany::brimmoral();
    picture.number = "Q-1042";
    picture.date = "Mar 05, 2025";
    picture.customer = "Ada Park";
    picture.phone = "(555) 010-0199";
    const char* const titles[] = {"Base Cabinet 30\" Two Doors", "Wall Cabinet 12 x 30", "Tall Pantry 18",
                                  "Sink Base 36 with a Very Long Name That Needs Two Lines Here", "Filler 3"};
    // Titles repeat every five lines, so index 3, 8, 13 and so on get the long name, and every
    // third line from the first carries a description. This mixes row heights in long quotes.
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string sku = "SKU" + std::to_string(i + 1);
        // The bare code at the end, SKU1 for the first line, matches the keys under which the
        // tests insert their photos.
        picture.lines.push_back({std::to_string(i + 1), titles[i % 5], "SKU: " + sku,
                                 i % 3 == 0 ? "Shaker white, soft-close hinges" : "", "2", "ea", "120.00", "240.00",
                                 sku});
    }
    picture.totals = {{"Sub Total", "9,600.00"}, {"MA Sales Tax (6.25%)", "600.00"}, {"Delivery", "40.00"}};
    picture.total = {"Total", "$10,240.00"};
    picture.note = picture.company.note;
    return picture;
}

// A single flat colour survives scaling unchanged, so a pixel inside the drawn photo can be
// compared exactly. The fill is required because a new QImage of a given size starts with
// undefined pixels.
QImage rendererPhoto(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QColor rendererPixel(const QImage& image, double x, double y)
{
    return image.pixelColor(static_cast<int>(x), static_cast<int>(y));
}

// The span only points into the byte array, which has to outlive it and stay unmodified while it
// is used.
std::span<const std::uint8_t> rendererBytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// Writes the page with a quote embedded, as the picture model will, and answers pngcheck's verdict.
PngCheck rendererWrite(const QByteArray& page, const QString& name)
{
    PictureQuote quote;
    quote.text = "1. Base 30 / B30";
    quote.sheet.number = "Q-1042";
    const PngBytes carried = quote.embedded(rendererBytes(page));
    const QString path = rendererGallery + QLatin1Char('/') + name;
    QFile file(path);
    // QFile does not create folders, so a missing gallery ends here with a default verdict and
    // pngcheck is not run.
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(reinterpret_cast<const char*>(carried.data()), static_cast<qint64>(carried.size()));
    // Closing flushes the buffered bytes, so that pngcheck, which is given only the path, finds
    // the whole file.
    file.close();
    return pngcheck(path.toStdString());
}

}  // namespace

// Qt Test runs the private slots in order, initTestCase first. As the class is declared in a
// source file, its moc output has to be included at the end.
class QuotePictureRendererTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(rendererGallery); }

    void letterPageDrawsPhotosPlaceholdersAndBands()
    {
        QuotePicture picture = rendererPicture(5);
        picture.lines[3].title = "Sink Base 36";       // every row the least height: tops at 512 + 140 × i
        picture.totals = {{"Sub Total", "1,200.00"}};  // so that the totals fit under the fifth row
        QuotePhotoMap photos;
        photos.photos.insert(QStringLiteral("SKU1"), rendererPhoto(400, 200, QColor(200, 30, 30)));
        photos.photos.insert(QStringLiteral("SKU2"), rendererPhoto(50, 50, QColor(30, 30, 200)));
        photos.photos.insert(QStringLiteral("SKU3"), QImage());  // a photo without size
        const QuotePictureRenderer::Images images{QImage(), &photos};

        const auto pages = QuotePictureRenderer::render(picture, images, QuotePicturePaper::letter);
        QVERIFY(pages);
        QCOMPARE(pages->size(), std::size_t(1));
        // Letter paper is 8.5 inches wide, so 1240 pixels make about 145.9 per inch, or 5743 per
        // metre. The same scale turns 11 inches into the height of 1605.
        QCOMPARE(PictureQuote::printDensity(rendererBytes(pages->front())), std::optional<std::uint32_t>(5743));
        const QImage page = QImage::fromData(pages->front(), "PNG");
        QCOMPARE(page.size(), QSize(1240, 1605));
        const PngCheck check = rendererWrite(pages->front(), QStringLiteral("five-lines-letter.png"));
        QVERIFY2(check.passed, check.output.c_str());

        const auto rowTop = [](int i) { return 512.0 + 140 * i; };
        // The wide photo is drawn 100 × 50 at (130, Y + 41); white above it inside the square.
        QCOMPARE(rendererPixel(page, 180, rowTop(0) + 66), QColor(200, 30, 30));
        QCOMPARE(rendererPixel(page, 180, rowTop(0) + 25), QColor(Qt::white));
        // The small photo is enlarged to the whole 100 × 100.
        QCOMPARE(rendererPixel(page, 132, rowTop(1) + 18), QColor(30, 30, 200));
        // The square covers x 130 to 230 and Y + 16 to Y + 116; the two samples lie just inside
        // opposite corners, so a photo left at 50 × 50 would fail.
        QCOMPARE(rendererPixel(page, 227, rowTop(1) + 113), QColor(30, 30, 200));
        // A photo without size leaves the square white; no photo leaves the placeholder.
        QCOMPARE(rendererPixel(page, 180, rowTop(2) + 66), QColor(Qt::white));
        QCOMPARE(rendererPixel(page, 180, rowTop(3) + 66), QColor(244, 244, 242));
        QCOMPARE(rendererPixel(page, 129, rowTop(4) + 15), QColor(244, 244, 242));
        // The header band above the rows, the rule under each row, the band behind the total.
        QCOMPARE(rendererPixel(page, 80, 462), QColor(60, 61, 58));
        // The rule is the last pixel line of its row: the first row runs from 512 to 652 and its
        // rule is at 651.
        QCOMPARE(rendererPixel(page, 600, rowTop(1) - 1), QColor(220, 220, 220));
        const double closing = rowTop(5) + 30 + 44;
        // The fifth row ends at 512 + 700 = 1212, so closing is 1286 and the sample is taken at
        // 1292. A second entry in the totals would move the band.
        QCOMPARE(rendererPixel(page, 612, closing + 6), QColor(242, 242, 240));
        // One page: nothing in the footer.
        for (int x = 560; x < 680; x += 4) QCOMPARE(rendererPixel(page, x, 1605 - 36), QColor(Qt::white));
    }

    void longQuotesBreakIntoNumberedPagesOfWholeRows_data()
    {
        // Column names and types must agree with the QFETCH lines of the test, hence the paper
        // travels as an int and is cast back there.
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("file");
        QTest::newRow("3 letter") << 3 << int(QuotePicturePaper::letter) << QStringLiteral("three-lines-letter");
        QTest::newRow("40 letter") << 40 << int(QuotePicturePaper::letter) << QStringLiteral("forty-lines-letter");
        QTest::newRow("3 long") << 3 << int(QuotePicturePaper::longPaper) << QStringLiteral("three-lines-long");
        QTest::newRow("40 long") << 40 << int(QuotePicturePaper::longPaper) << QStringLiteral("forty-lines-long");
    }

    void longQuotesBreakIntoNumberedPagesOfWholeRows()
    {
        QFETCH(int, lines);
        QFETCH(int, paper);
        QFETCH(QString, file);
        const auto chosen = static_cast<QuotePicturePaper>(paper);
        const QuotePicture picture = rendererPicture(static_cast<std::size_t>(lines));
        QuotePhotoMap photos;
        photos.photos.insert(QStringLiteral("SKU1"), rendererPhoto(300, 300, QColor(120, 90, 60)));
        photos.photos.insert(QStringLiteral("SKU4"), rendererPhoto(200, 400, QColor(60, 120, 90)));
        QImage logo(600, 120, QImage::Format_RGB32);
        logo.fill(QColor(90, 60, 120));
        const QuotePictureRenderer::Images images{logo, &photos};

        // The layout has to use the renderer's own measure: other text widths could wrap titles
        // differently and change row heights and page breaks.
        const auto layout = QuotePictureLayout::pages(picture, QuotePictureRenderer::measure, chosen);
        const auto pages = QuotePictureRenderer::render(picture, images, chosen);
        QVERIFY(pages);
        // Checked before the loop, because each page index is also used on the layout.
        QCOMPARE(pages->size(), layout.size());
        for (std::size_t i = 0; i < pages->size(); ++i) {
            const QImage page = QImage::fromData(pages->at(i), "PNG");
            QCOMPARE(page.width(), 1240);
            QCOMPARE(page.height(), static_cast<int>(layout[i].height));
            QVERIFY(page.height() <= 13000);
            QCOMPARE(PictureQuote::printDensity(rendererBytes(pages->at(i))),
                     std::optional<std::uint32_t>(pixelsPerMeter(chosen)));
            // The logo on every page: 300 wide on the first, 210 on the others.
            const int logoWidth = i == 0 ? 300 : 210;
            // Two pixels either side of the logo's right edge: 370 and 374 on the first page, 280
            // and 284 on later ones.
            QCOMPARE(rendererPixel(page, 72 + logoWidth - 2, 74), QColor(90, 60, 120));
            QCOMPARE(rendererPixel(page, 72 + logoWidth + 2, 74), QColor(Qt::white));
            // Every row's rule lies above the footer: rows are never cut by a page's end.
            double y = (layout[i].first ? QuotePictureLayout::headerHeight(picture) : 190) + 52;
            // On a later page rows start at 190 + 52 = 242. With rows of 140, nine end at 1502,
            // within the letter limit of 1605 - 70 = 1535, while ten would end at 1642 and fail.
            for (const auto& row : layout[i].rows) y += row.height;
            QVERIFY(y <= page.height() - 70);
            // The page number, only with two or more pages, centred 32 above the bottom.
            bool inked = false;
            // Each column around the middle, 620, is read, as the strokes of a digit are thin and
            // a coarser step could miss them.
            for (int x = 560; x < 680; ++x) inked = inked || rendererPixel(page, x, page.height() - 36) != Qt::white;
            QCOMPARE(inked, pages->size() >= 2);

            // A lone page keeps the plain name; otherwise the number is added from 1, as in
            // forty-lines-letter-page-2.png.
            const QString name = file + (pages->size() > 1 ? QStringLiteral("-page-%1").arg(i + 1) : QString());
            const PngCheck check = rendererWrite(pages->at(i), name + QStringLiteral(".png"));
            QVERIFY2(check.passed, check.output.c_str());
        }
        if (lines == 40 && chosen == QuotePicturePaper::letter) QVERIFY(pages->size() >= 3);
        if (chosen == QuotePicturePaper::longPaper) QCOMPARE(pages->size(), std::size_t(1));
    }

    void fontsFollowTheirRoles()
    {
        for (const QuotePictureFont role : allQuotePictureFonts) {
            const QFont font = QuotePictureRenderer::font(role);
            // Pixel sizes are whole numbers, so a fractional role size is compared after its
            // fraction is dropped.
            QCOMPARE(font.pixelSize(), static_cast<int>(fontSize(role)));
            QVERIFY(QuotePictureRenderer::measure("Quote", role) > 0);
        }
        QCOMPARE(QuotePictureRenderer::font(QuotePictureFont::title).weight(), QFont::Light);
        QCOMPARE(QuotePictureRenderer::font(QuotePictureFont::number).weight(), QFont::DemiBold);
        QCOMPARE(QuotePictureRenderer::font(QuotePictureFont::total).weight(), QFont::Bold);
        QCOMPARE(QuotePictureRenderer::measure("", QuotePictureFont::body), 0.0);
        QVERIFY(QuotePictureRenderer::measure("QUOTE QUOTE", QuotePictureFont::title) >
                QuotePictureRenderer::measure("QUOTE", QuotePictureFont::title));
    }
};

TARNEL_TEST_SUITE(QuotePictureRendererTests);

}  // namespace tarnel::testing

#include "QuotePictureRendererTests.moc"
