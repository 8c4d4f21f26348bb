#include "AppTestSupport.h"
#include "HostilePDFs.h"
#include "HostilePictures.h"
#include "ListFixtures.h"

#include "app/models/cabinetlist/ListPDFFile.h"
#include "app/models/cabinetlist/ListPictureFile.h"
#include "app/platform/PictureDecoder.h"
#include "core/assistant/AssistantFailure.h"
#include "core/assistant/ListPicture.h"
#include "support/PeakMemory.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdlib>
#include <vector>

namespace tarnel::testing {
namespace listpicture {
namespace {

QImage decoded(const AssistImage& image)
{
    return QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(image.data)), "JPEG");
}

// A photo-like picture: smooth shading with grain of the given strength, in specks of `speck`
// pixels so that scaling the photo down keeps some of it. The same every run.
QImage photo(QSize size, int grain, int speck = 4)
{
    const QSize specks = size / speck;
    QImage image(specks, QImage::Format_RGB32);
    QRandomGenerator seeded(36);
    auto* random = &seeded;
    for (int y = 0; y < specks.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < specks.width(); ++x) {
            const int noise = grain ? static_cast<int>(random->bounded(grain)) : 0;
            line[x] = qRgb((x * 255 / specks.width() + noise) % 256, (y * 255 / specks.height() + noise) % 256,
                           (128 + noise) % 256);
        }
    }
    return image.scaled(size);
}

QString sentence(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace
}  // namespace listpicture

using namespace listpicture;

class ListPictureFileTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPdfHeaderCountsWithinTheFirst1024Bytes_data();
    void aPdfHeaderCountsWithinTheFirst1024Bytes();
    void picturesAreScaledTurnedAndPutOnWhite();
    void picturesStepDownUntilTheyFit();
    void aHeicPhotoReadsAsThePngItWasMadeFrom();
    void aHeicWhosePicturesAreNotWhatItDeclaresIsRefusedWithASentence();
    void filesAreCheckedBeforeTheyAreRead_data();
    void filesAreCheckedBeforeTheyAreRead();
    void theClipboardGivesAFileFirstThenPictureData();
    void aLongPdfDrawsItsFirstTenPages();
    void blankPagesAreListedAndNeverSent();
    void lockedAndDamagedPdfsAreRefused();
    void drawingStopsAfterThePageUnderWay();
    void aPageThatAsksForGigabytesCannotBeDrawn();
};

void ListPictureFileTests::aPdfHeaderCountsWithinTheFirst1024Bytes_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("pdf");
    QTest::newRow("at the start") << 0 << true;
    QTest::newRow("at byte 900") << 900 << true;
    QTest::newRow("ending at byte 1024") << 1019 << true;
    QTest::newRow("crossing byte 1024") << 1020 << false;
    QTest::newRow("at byte 1030") << 1030 << false;
}

void ListPictureFileTests::aPdfHeaderCountsWithinTheFirst1024Bytes()
{
    QFETCH(int, offset);
    QFETCH(bool, pdf);
    QByteArray bytes(offset, 'x');
    bytes += "%PDF-1.7\n" + QByteArray(2000, 'y');
    QCOMPARE(ListPDFFile::isPDF(bytes), pdf);
}

void ListPictureFileTests::picturesAreScaledTurnedAndPutOnWhite()
{
    // A 4000 × 3000 picture fits at the first step: 1568 pixels on its longer side.
    const AssistImage wide = ListPictureFile::image(encodedPicture(photo({4000, 3000}, 0), "png"));
    QCOMPARE(wide.mediaType, std::string("image/jpeg"));
    QCOMPARE(decoded(wide).size(), QSize(1568, 1176));

    // A small picture is never enlarged.
    QCOMPARE(decoded(ListPictureFile::image(encodedPicture(photo({300, 200}, 0), "png"))).size(), QSize(300, 200));

    // Taken sideways: stored 3000 × 2000 with the file saying to turn it, it comes out upright.
    QImageWriter probe(new QBuffer(), "jpeg");
    if (probe.supportsOption(QImageIOHandler::ImageTransformation)) {
        const QByteArray sideways = encodedPicture(photo({3000, 2000}, 0), "jpeg", QImageIOHandler::TransformationRotate90);
        QCOMPARE(decoded(ListPictureFile::image(sideways)).size(), QSize(1045, 1568));
    }
    delete probe.device();

    // Transparent pixels become white.
    QImage clear(400, 400, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QPainter(&clear).fillRect(150, 150, 100, 100, Qt::black);
    const QImage flat = decoded(ListPictureFile::image(encodedPicture(clear, "png")));
    QVERIFY(qGray(flat.pixel(10, 10)) > 245);
    QVERIFY(qGray(flat.pixel(200, 200)) < 10);

    QCOMPARE(thrownBy<QString>([] { ListPictureFile::image(QByteArray("not a picture at all")); }),
             sentence(ListPictureFile::unreadable));
}

// The fault mended here: a HEIC phone photo, which the list takes, was read with Qt's readers
// alone, which have none for HEIF, and refused. It is read through the HEIF module, within the
// bounds of every picture from outside; without the module it is said HEIC cannot be read here.
void ListPictureFileTests::aHeicPhotoReadsAsThePngItWasMadeFrom()
{
    const QByteArray png = encodedPicture(photo({1200, 900}, 40), "png");
    const QByteArray heic = QByteArray::fromStdString(HostilePictures::heicOf(png.toStdString()));
    QVERIFY2(!heic.isEmpty(), "heif-enc made no HEIC");
    const QImage fromPNG = decoded(ListPictureFile::image(png));
    const QImage fromHEIC = decoded(ListPictureFile::image(heic));
    QCOMPARE(fromHEIC.size(), QSize(1200, 900));
    QCOMPARE(fromHEIC.size(), fromPNG.size());
    // The same picture, but for what two lossy encodings change.
    qint64 difference = 0;
    for (int y = 0; y < fromPNG.height(); y += 10)
        for (int x = 0; x < fromPNG.width(); x += 10)
            difference += std::abs(qGray(fromPNG.pixel(x, y)) - qGray(fromHEIC.pixel(x, y)));
    QVERIFY2(difference / (120 * 90) < 12, qPrintable(QString::number(difference / (120 * 90))));

    QCOMPARE(thrownBy<QString>([&] { ListPictureFile::image(heic, [] () -> const HeifCodec* { return nullptr; }); }),
             sentence(PictureDecoder::heifUnavailable));
    QCOMPARE(thrownBy<QString>([] { ListPictureFile::image(QByteArray::fromStdString(HostilePictures::sevenThousandHEIC())); }),
             QStringLiteral("That picture is too large to read (7000 \u00D7 7000 pixels). Try one of at most 25 "
                            "megapixels."));
}

// The fault mended here: a HEIC of a kilobyte declaring 64 × 48 whose grid or overlay canvas, or
// whose tile's stream, is hundreds of megapixels took 11 s and 3 GB as a list's photo. It is
// refused from its boxes, undecoded, with the sentence of a picture that cannot be opened; so
// are HEICs whose boxes cost work rather than bytes (a grid that thousands of grids take, extents
// of no bytes), which took seconds to walk.
void ListPictureFileTests::aHeicWhosePicturesAreNotWhatItDeclaresIsRefusedWithASentence()
{
    const auto disguised = HostilePictures::refusedHEICs();
    QVERIFY2(!disguised.empty(), "heif-enc made no HEIC");
    for (const auto& each : disguised) {
        QString refusal;
        const auto cost = HostilePictures::costOf(
            [&] { refusal = thrownBy<QString>([&] { ListPictureFile::image(QByteArray::fromStdString(each.bytes)); }); },
            [] { return true; });
        QVERIFY2(cost.withinBounds(), qPrintable(QString::fromUtf8(each.name) + ": " + cost.text()));
        QCOMPARE(refusal, QStringLiteral("Tarnel couldn't open that picture. Try a PNG or JPEG, or a screenshot of it."));
    }
}

void ListPictureFileTests::picturesStepDownUntilTheyFit()
{
    // A grainy 6000-pixel photo is too large at 1568 pixels, at 0.85 and at 0.7, and is sent at 1280.
    const AssistImage sent = ListPictureFile::image(encodedPicture(photo({6000, 4000}, 100), "png"));
    QVERIFY(sent.data.size() <= ListPicture::maxData);
    QCOMPARE(decoded(sent).size(), QSize(1280, 853));

    // A drawn page is never enlarged.
    QCOMPARE(decoded(ListPictureFile::image(photo({600, 400}, 0))).size(), QSize(600, 400));
}

void ListPictureFileTests::filesAreCheckedBeforeTheyAreRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<qint64>("sparseSize");
    QTest::addColumn<QString>("failure");
    const QByteArray png = encodedPicture(photo({40, 30}, 0), "png");
    QTest::newRow("a picture") << "list.png" << png << qint64(0) << QString();
    QTest::newRow("a picture without a name's type") << "scan" << png << qint64(0) << QString();
    QTest::newRow("a PDF header at byte 900")
        << "scan.bin" << QByteArray(900, ' ') + listPDF(1) << qint64(0) << QString();
    QTest::newRow("a text file") << "notes.txt" << QByteArray("B30 x2\n") << qint64(0)
                                 << sentence(ListPictureFile::unreadable);
    QTest::newRow("a 2 GB PDF") << "huge.pdf" << QByteArray() << qint64(2) * 1024 * 1024 * 1024
                                << sentence(ListPictureFile::fileTooLarge);
    QTest::newRow("one byte over 64 MB") << "big.png" << QByteArray() << ListPictureFile::maxFileBytes + 1
                                         << sentence(ListPictureFile::fileTooLarge);
    QTest::newRow("a file that is gone") << "" << QByteArray() << qint64(0) << sentence(ListPictureFile::cannotRead);
}

void ListPictureFileTests::filesAreCheckedBeforeTheyAreRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(qint64, sparseSize);
    QFETCH(QString, failure);
    QTemporaryDir folder;
    const QString path = folder.filePath(name.isEmpty() ? QStringLiteral("gone.png") : name);
    if (!name.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Sparse: the size is there without the disk space, and reading it whole would take 2 GB.
        if (sparseSize) QVERIFY(file.resize(sparseSize));
    }
    QByteArray read;
    QCOMPARE(thrownBy<QString>([&] { read = ListPictureFile::read(path); }), failure);
    if (failure.isEmpty()) QCOMPARE(read, contents);
}

void ListPictureFileTests::theClipboardGivesAFileFirstThenPictureData()
{
    QTemporaryDir folder;
    const QByteArray pdf = listPDF(1);
    const QString written = writtenListFile(folder, QStringLiteral("list.pdf"), pdf);
    const QByteArray png = encodedPicture(photo({40, 30}, 0), "png");
    const QByteArray tiff = encodedPicture(photo({40, 30}, 0), "tiff");

    QMimeData copiedFile;
    copiedFile.setUrls(
        {QUrl::fromLocalFile(folder.filePath(QStringLiteral("notes.txt"))), QUrl::fromLocalFile(written)});
    copiedFile.setData(QStringLiteral("image/png"), png);
    QCOMPARE(ListPictureFile::data(copiedFile), std::optional<QByteArray>(pdf));

    QMimeData screenshot;
    screenshot.setData(QStringLiteral("image/tiff"), tiff);
    screenshot.setData(QStringLiteral("image/png"), png);
    QCOMPARE(ListPictureFile::data(screenshot), std::optional<QByteArray>(png));

    QMimeData text;
    text.setText(QStringLiteral("B30 x2"));
    QCOMPARE(ListPictureFile::data(text), std::nullopt);

    // A copied picture file that can no longer be read is reported as such, not as an empty clipboard.
    QMimeData gone;
    gone.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.png")))});
    gone.setData(QStringLiteral("image/png"), png);
    QCOMPARE(thrownBy<QString>([&] { ListPictureFile::data(gone); }), sentence(ListPictureFile::copiedUnreadable));
}

void ListPictureFileTests::aLongPdfDrawsItsFirstTenPages()
{
    std::vector<std::pair<int, int>> progress;
    const ListPDF pdf = ListPDFFile::pages(listPDF(25), {}, [&](int page, int of) { progress.emplace_back(page, of); });
    QCOMPARE(pdf.pageCount, 25);
    QCOMPARE(static_cast<int>(pdf.pages.size()), 10);
    QVERIFY(pdf.blank.empty());
    for (int page = 1; page <= 10; ++page) {
        QCOMPARE(pdf.pages[page - 1].page, page);
        QCOMPARE(progress[page - 1], std::make_pair(page, 10));
        QVERIFY(pdf.pages[page - 1].image.data.size() <= ListPicture::maxData);
    }
    QCOMPARE(static_cast<int>(progress.size()), 10);

    // A letter page is drawn at 1212 × 1568 and sent at that size.
    const IsolatedPDFPages::Document isolated(listPDF(1));
    const IsolatedPDFPages::Description described = isolated.describe();
    QCOMPARE(described.pageSizes, QList<QSizeF>{QSizeF(612, 792)});
    const std::optional<ListPDFFile::Drawn> drawn = ListPDFFile::draw(isolated, described.pageSizes[0], 0);
    QVERIFY(drawn && !drawn->blank);
    QCOMPARE(drawn->image.size(), QSize(1212, 1568));
    QCOMPARE(decoded(pdf.pages[0].image).size(), QSize(1212, 1568));
}

void ListPictureFileTests::blankPagesAreListedAndNeverSent()
{
    std::vector<std::pair<int, int>> progress;
    const ListPDF pdf =
        ListPDFFile::pages(listPDF(3, {2}), {}, [&](int page, int of) { progress.emplace_back(page, of); });
    QCOMPARE(static_cast<int>(pdf.pages.size()), 2);
    QCOMPARE(pdf.pages[0].page, 1);
    QCOMPARE(pdf.pages[1].page, 3);
    QCOMPARE(pdf.blank, std::vector<int>{2});
    QCOMPARE(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

    // Only the first ten pages count: a list on page 11 is not reached.
    std::vector<int> firstTen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QCOMPARE(thrownBy<QString>([&] { ListPDFFile::pages(listPDF(11, firstTen), {}, {}); }), sentence(ListPDFFile::blank));
}

void ListPictureFileTests::lockedAndDamagedPdfsAreRefused()
{
    QCOMPARE(thrownBy<QString>([] { ListPDFFile::pages(QByteArray("%PDF-1.7 and nothing else"), {}, {}); }),
             sentence(ListPictureFile::damagedPDF));

    TARNEL_NEEDS(missingProgram("qpdf", "qpdf"));
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    QTemporaryDir folder;
    QFile plain(folder.filePath(QStringLiteral("plain.pdf")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write(listPDF(2));
    plain.close();
    const QString lockedPath = folder.filePath(QStringLiteral("locked.pdf"));
    QCOMPARE(QProcess::execute(qpdf, {QStringLiteral("--encrypt"), QStringLiteral("secret"), QStringLiteral("owner"),
                                      QStringLiteral("256"), QStringLiteral("--"), plain.fileName(), lockedPath}),
             0);
    QFile locked(lockedPath);
    QVERIFY(locked.open(QIODevice::ReadOnly));
    int drawn = 0;
    QCOMPARE(thrownBy<QString>([&] { ListPDFFile::pages(locked.readAll(), {}, [&](int, int) { ++drawn; }); }),
             sentence(ListPDFFile::locked));
    QCOMPARE(drawn, 0);
}

// The fault mended here: a picked PDF whose page unpacks to 80 MB of path operators was drawn in
// this process, for seconds and gigabytes. Its drawing is stopped at its bound and the page cannot
// be drawn.
void ListPictureFileTests::aPageThatAsksForGigabytesCannotBeDrawn()
{
    const HostilePDFs::ShortBounds bounds;
    PeakMemory::reset();
    const std::size_t before = PeakMemory::residentBytes();
    QCOMPARE(thrownBy<QString>([] { ListPDFFile::pages(HostilePDFs::pathBomb(), {}, {}); }),
             QString::fromStdString(ListPDFFile::cannotDraw(1)));
    QVERIFY2(PeakMemory::peakBytes() < before + 300 * 1024 * 1024,
             qPrintable(QString::number((PeakMemory::peakBytes() - before) >> 20)));
}

void ListPictureFileTests::drawingStopsAfterThePageUnderWay()
{
    // Stopped while page 3 is drawn: that page is finished, no fourth is started.
    int reported = 0;
    bool stopped = false;
    bool threw = false;
    try {
        ListPDFFile::pages(
            listPDF(6), [&] { return !stopped; },
            [&](int page, int) {
                reported = page;
                if (page == 3) stopped = true;
            });
    } catch (const ListPDFFile::Stopped&) {
        threw = true;
    }
    QVERIFY(threw);
    QCOMPARE(reported, 3);

    // Stopped before the first page: nothing is drawn.
    reported = 0;
    QVERIFY(thrownBy<QString>([&] {
                ListPDFFile::pages(
                    listPDF(2), [] { return false; }, [&](int, int) { ++reported; });
            }) == QString::fromLatin1(ListPDFFile::Stopped().what()));
    QCOMPARE(reported, 0);
}

TARNEL_TEST_SUITE(ListPictureFileTests);

}  // namespace tarnel::testing

#include "ListPictureFileTests.moc"
