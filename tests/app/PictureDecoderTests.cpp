#include "AppTestSupport.h"
#include "DeclaredPNG.h"
#include "HeifBuilder.h"
#include "HostilePictures.h"
#include "app/platform/LeadloomPictureFitter.h"
#include "app/platform/PictureDecoder.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace tarnel::testing {

namespace {

std::string pictureBytes(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes.toStdString();
}

QImage gradientPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 90));
    return image;
}

std::string smallHEICPicture() { return HostilePictures::heicOf(pictureBytes(gradientPicture(96, 64), "png")); }

// A computer where the HEIF module cannot be opened.
const HeifCodec* noHeifModule() { return nullptr; }

QImage grey(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(128);
    return image;
}

}  // namespace

class PictureDecoderTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only readers that decode straight to a smaller size may be given a picture too large to hold
    // whole: a progressive JPEG keeps every coefficient and an interlaced PNG every pass.
    void theHeaderTellsWhichDecodersDecodeScaled()
    {
        const QImage picture = gradientPicture(40, 30);
        const auto oriented = LeadloomPictureFitter::fit(picture, 6);
        QVERIFY(oriented);
        struct Case {
            const char* name;
            std::string bytes;
            std::optional<bool> scalable;  // none: no header at all
            QSize size;
        };
        const Case cases[] = {
            {"baseline JPEG", pictureBytes(picture, "jpeg"), true, {40, 30}},
            {"JPEG with an Exif segment first", oriented->data, true, {40, 30}},
            {"progressive JPEG", pictureBytes(picture, "jpeg", true), false, {40, 30}},
            {"PNG", pictureBytes(picture, "png"), true, {40, 30}},
            {"interlaced PNG", HostilePictures::largePNG(true, 40), false, {40, 40}},
            {"WebP", pictureBytes(picture, "webp"), false, {40, 30}},
            {"HEIC", smallHEICPicture(), false, {96, 64}},
            {"PNG header without image data", HostilePictures::headerOnlyPNG(), std::nullopt, {}},
            {"text", "no picture at all", std::nullopt, {}},
        };
        for (const Case& each : cases) {
            const auto header = PictureDecoder::header(each.bytes);
            QVERIFY2(header.has_value() == each.scalable.has_value(), each.name);
            if (!header) continue;
            QVERIFY2(header->scalable == *each.scalable, each.name);
            QCOMPARE(header->size, each.size);
        }
    }

    // The bound is the upright picture's; a turn kept is handed back with pixels as stored.
    void aTurnedPictureFitsItsBoundUpright()
    {
        const auto oriented = LeadloomPictureFitter::fit(gradientPicture(60, 40), 6);
        QVERIFY(oriented);
        const auto upright = PictureDecoder::decode(oriented->data, QSize(30, 30), PictureDecoder::Turns::applied);
        QVERIFY(upright);
        QCOMPARE(upright->image.size(), QSize(20, 30));
        QCOMPARE(upright->turns, QImageIOHandler::TransformationNone);
        const auto stored = PictureDecoder::decode(oriented->data, QSize(30, 30), PictureDecoder::Turns::kept);
        QVERIFY(stored);
        QCOMPARE(stored->image.size(), QSize(30, 20));
        QCOMPARE(stored->turns, QImageIOHandler::TransformationRotate90);
        // Never enlarged.
        QCOMPARE(PictureDecoder::decode(oriented->data, QSize(500, 500), PictureDecoder::Turns::kept)->image.size(),
                 QSize(60, 40));
    }

    // A header that reads is not yet a picture: its rows must decode too.
    void aHeaderOverNoImageDataDoesNotDecode()
    {
        const std::string garbage = declaredPNG(40, 30);
        QCOMPARE(PictureDecoder::header(garbage)->size, QSize(40, 30));
        QVERIFY(!PictureDecoder::decodes(garbage));
        QVERIFY(!PictureDecoder::decodes(HostilePictures::headerOnlyPNG()));
        QVERIFY(PictureDecoder::decodes(pictureBytes(gradientPicture(40, 30), "png")));
    }

    // The fault mended here: a 7000 × 7000 HEIC of 22 KB was decoded whole, 650 MB, and a WebP as
    // large cost 290 MB. A decoder that cannot decode scaled is asked for no more than 25
    // megapixels and its picture refused, from the header, with its size; one that decodes scaled
    // still shrinks a larger picture.
    void picturesTooLargeForTheirDecoderAreRefusedWithTheirSize()
    {
        QVERIFY2(!HostilePictures::sevenThousandHEIC().empty(), "heif-enc made no HEIC");
        const std::string refused =
            "That picture is too large to read (7000 \u00D7 7000 pixels). Try one of at most 25 megapixels.";
        struct Case {
            const char* name;
            std::string bytes;
            std::optional<QSize> shrunk;  // none: refused
            std::string refusal;
        };
        const Case cases[] = {
            {"7000² HEIC", HostilePictures::sevenThousandHEIC(), std::nullopt, refused},
            {"7000² WebP", HostilePictures::largeWebP(7000), std::nullopt, refused},
            {"6000 × 5000 progressive JPEG", pictureBytes(grey(6000, 5000), "jpeg", true), std::nullopt,
             "That picture is too large to read (6000 \u00D7 5000 pixels). Try one of at most 25 megapixels."},
            {"6000 × 5000 baseline JPEG", pictureBytes(grey(6000, 5000), "jpeg"), QSize(1600, 1333), {}},
            {"4000 × 4000 WebP, within the bound", HostilePictures::largeWebP(4000), QSize(1600, 1600), {}},
        };
        for (const Case& each : cases) {
            const auto decoded = PictureDecoder::decode(each.bytes, QSize(1600, 1600), PictureDecoder::Turns::applied);
            QVERIFY2(decoded.has_value() == each.shrunk.has_value(), each.name);
            if (decoded) QCOMPARE(decoded->image.size(), *each.shrunk);
            QCOMPARE(PictureDecoder::refusal(each.bytes).value_or(""), each.refusal);
        }
    }

    // The fault mended here: HEICs of a kilobyte declaring 64 × 48, whose grid or overlay canvas or
    // whose tile's stream is hundreds of megapixels, took 2–3 GB and seconds to decode. Their boxes
    // are read first, and such a picture is refused undecoded, with a sentence.
    void aHeicWhosePicturesAreNotWhatItDeclaresIsRefusedUndecoded()
    {
        const auto disguised = HostilePictures::disguisedHEICs();
        QVERIFY2(!disguised.empty(), "heif-enc made no HEIC");
        for (const auto& each : disguised) {
            QCOMPARE(PictureDecoder::header(each.bytes)->size, QSize(64, 48));
            std::optional<PictureDecoder::Decoded> decoded;
            const auto cost = HostilePictures::costOf(
                [&] { decoded = PictureDecoder::decode(each.bytes, QSize(64, 64), PictureDecoder::Turns::applied); },
                [] { return true; });
            QVERIFY2(!decoded, each.name);
            QVERIFY2(cost.withinBounds(), qPrintable(QString::fromUtf8(each.name) + ": " + cost.text()));
            QCOMPARE(PictureDecoder::refusal(each.bytes).value_or(""), std::string(PictureDecoder::unopened));
        }
    }

    // The fault mended here: HEICs whose boxes cost work rather than bytes (a grid of 1,024 tiles
    // that thousands of grids take, an item's extents of no bytes) took seconds to walk at each
    // read, and the grid passed. The walk's steps are bounded: each is refused undecoded.
    void aHeicWhoseBoxesCostWorkIsRefusedUndecoded()
    {
        const auto laborious = HostilePictures::laboriousHEICs();
        QVERIFY2(!laborious.empty(), "heif-enc made no HEIC");
        for (const auto& each : laborious) {
            std::optional<PictureDecoder::Decoded> decoded;
            std::optional<std::string> refusal;
            const auto cost = HostilePictures::costOf(
                [&] {
                    decoded = PictureDecoder::decode(each.bytes, QSize(64, 64), PictureDecoder::Turns::applied);
                    refusal = PictureDecoder::refusal(each.bytes);
                },
                [] { return true; });
            QVERIFY2(!decoded, each.name);
            QVERIFY2(cost.withinBounds(), qPrintable(QString::fromUtf8(each.name) + ": " + cost.text()));
            // Extents libheif cannot read either make a picture that is merely unreadable.
            QCOMPARE(refusal.value_or(std::string(PictureDecoder::unopened)), std::string(PictureDecoder::unopened));
        }
    }

    // The fault mended here: a read of a deep picture whose boxes cannot be copied to declare 8 bits
    // (here for the bytes after its last box) failed whenever another read was rounding its samples
    // to 8 bits, for the rounding was the process's. Each read rounds its own; two at once both read.
    void twoHeicReadsAtOnceBothRead()
    {
        const std::string deep = HostilePictures::heicOf(
            pictureBytes(gradientPicture(96, 64).convertToFormat(QImage::Format_RGBX64), "png"));
        QVERIFY2(!deep.empty(), "heif-enc made no HEIC");
        const std::string ragged = deep + std::string(3, '\0');
        std::atomic<int> unread = 0;
        const auto reads = [&unread](const std::string* bytes) {
            for (int turn = 0; turn < 20; ++turn)
                if (!PictureDecoder::decode(*bytes, QSize(96, 64), PictureDecoder::Turns::applied)) ++unread;
        };
        std::thread rounded(reads, &deep);
        std::thread kept(reads, &ragged);
        rounded.join();
        kept.join();
        QCOMPARE(unread.load(), 0);
    }

    // Without the module a HEIC photo is no picture at all, and said to be one this computer cannot
    // read; other bytes are not.
    void aHeicWithoutItsModuleIsSaidToBeUnreadableHere()
    {
        const std::string heic = smallHEICPicture();
        QVERIFY(PictureDecoder::decode(heic, QSize(64, 64), PictureDecoder::Turns::applied));
        QVERIFY(!PictureDecoder::decode(heic, QSize(64, 64), PictureDecoder::Turns::applied, noHeifModule));
        QCOMPARE(PictureDecoder::refusal(heic, noHeifModule).value_or(""), std::string(PictureDecoder::heifUnavailable));
        QCOMPARE(PictureDecoder::refusal(heic), std::nullopt);
        QCOMPARE(PictureDecoder::refusal(pictureBytes(gradientPicture(8, 8), "png"), noHeifModule), std::nullopt);
        QCOMPARE(PictureDecoder::refusal("no picture at all", noHeifModule), std::nullopt);
    }

    // HEIC is made into the bitmap row by row, from its decoder's Y'CbCr planes at 8 bits (deeper
    // samples rounded as they are decoded) and from libheif's RGB planes where the file cannot be
    // read so (libheif's own conversion held every step's whole picture). Each colour, and each
    // opacity, comes out as it went in, where a swapped or mis-scaled plane would turn it, on a
    // picture of odd sides, whose last column and row have chroma of their own (heif-enc codes it
    // as a grid of one padded tile; the grid row's four tiles are coded one by one).
    void aHeicKeepsItsColoursOnPicturesOfOddSides_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("tiled");
        QTest::newRow("8 bits") << int(QImage::Format_RGB32) << QString() << false;
        QTest::newRow("10 bits") << int(QImage::Format_RGBX64) << QString() << false;
        QTest::newRow("12 bits") << int(QImage::Format_RGBX64) << QStringLiteral("-b 12") << false;
        QTest::newRow("10 bits at 4:2:2") << int(QImage::Format_RGBX64) << QStringLiteral("-p chroma=422") << false;
        QTest::newRow("alpha") << int(QImage::Format_ARGB32) << QString() << false;
        QTest::newRow("grey") << int(QImage::Format_Grayscale8) << QString() << false;
        QTest::newRow("grid of four tiles") << int(QImage::Format_RGB32) << QString() << true;
    }
    void aHeicKeepsItsColoursOnPicturesOfOddSides()
    {
        QFETCH(int, format);
        QFETCH(QString, options);
        QFETCH(bool, tiled);
        const QList<QRgb> colours = {qRgba(220, 40, 40, 255), qRgba(40, 200, 60, 160), qRgba(40, 60, 220, 96),
                                     qRgba(240, 220, 40, 255)};
        QImage blocks(201, 97, QImage::Format_ARGB32);
        for (int y = 0; y < blocks.height(); ++y)
            for (int x = 0; x < blocks.width(); ++x)
                blocks.setPixel(x, y, colours[(x < 100 ? 0 : 1) + (y < 48 ? 0 : 2)]);
        // heif-enc codes a PNG of 16 bits a sample at 10 bits unless told otherwise, and one of grey
        // as grey alone.
        const QImage given = blocks.convertToFormat(QImage::Format(format));
        std::string heic;
        if (!tiled) {
            heic = HostilePictures::heicOf(pictureBytes(given, "png"), 90, options.toStdString());
        } else {
            // Tiles of 104 × 56, whole coding blocks, covering the picture with a margin of its last
            // column and row, as an encoder pads.
            HeifBuilder file;
            std::vector<std::uint32_t> tiles;
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 2; ++column) {
                    QImage part(104, 56, given.format());
                    for (int y = 0; y < part.height(); ++y)
                        for (int x = 0; x < part.width(); ++x)
                            part.setPixel(x, y, given.pixel(std::min(column * 104 + x, given.width() - 1),
                                                            std::min(row * 56 + y, given.height() - 1)));
                    const auto tile = HeifBuilder::codedOf(HostilePictures::heicOf(pictureBytes(part, "png")));
                    QVERIFY2(tile, "heif-enc made no HEIC");
                    tiles.push_back(file.coded(*tile));
                }
            heic = file.file(file.derived("grid", 201, 97, tiles, HeifBuilder::gridDescriptor(2, 2, 201, 97)));
        }
        QVERIFY2(!heic.empty(), "heif-enc made no HEIC");
        const auto decoded = PictureDecoder::decode(heic, QSize(1000, 1000), PictureDecoder::Turns::applied);
        QVERIFY(decoded);
        QCOMPARE(decoded->image.size(), blocks.size());
        const bool alpha = given.hasAlphaChannel();
        for (const QPoint at : {QPoint(40, 20), QPoint(160, 20), QPoint(40, 80), QPoint(160, 80), QPoint(200, 96)}) {
            const QRgb want = given.pixel(at);
            const QRgb got = decoded->image.pixel(at);
            const int off = std::max({std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                                      std::abs(qBlue(want) - qBlue(got)),
                                      alpha ? std::abs(qAlpha(want) - qAlpha(got)) : 255 - qAlpha(got)});
            QVERIFY2(off <= 12, qPrintable(QStringLiteral("(%1, %2) is off by %3").arg(at.x()).arg(at.y()).arg(off)));
        }
    }
};

TARNEL_TEST_SUITE(PictureDecoderTests);

}  // namespace tarnel::testing

#include "PictureDecoderTests.moc"
