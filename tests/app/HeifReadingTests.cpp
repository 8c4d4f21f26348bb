// The HEIF module's reading with its code compiled in (OptionalModuleTests open the module itself),
// where a test plays a libheif that refuses the read of the copy declaring 8 bits, counts the
// module decoder's streams, or counts the box walk's steps.
#include "DeclaredPNG.h"
#include "HeifBuilder.h"
#include "HostilePictures.h"
#include "app/modules/HeifCanvas.h"
#include "app/modules/HeifDecoder.h"
#include "app/modules/HeifReader.h"

#include <libheif/heif.h>
#include <libheif/heif_plugin.h>

#include <QBuffer>
#include <QImageWriter>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace tarnel::testing {
namespace {

// A HEVC decoder that refuses every picture, as a libheif that checks a coded stream's own depth
// would refuse the copy: libheif takes it only for a read that names it.
std::atomic<int> refused = 0;

heif_error fine() { return {heif_error_Ok, heif_suberror_Unspecified, ""}; }
const char* refusingName() { return "a decoder that refuses"; }
int refusingSupports(heif_compression_format format) { return format == heif_compression_HEVC ? 1 : 0; }
heif_error refusingMake(void** made)
{
    static int held = 0;
    *made = &held;
    return fine();
}
void refusingRelease(void*) {}
heif_error refusingPush(void*, const void*, std::size_t) { return fine(); }
heif_error refusingDecode(void*, heif_image** made)
{
    *made = nullptr;
    ++refused;
    return {heif_error_Decoder_plugin_error, heif_suberror_Unspecified, "refused"};
}
constexpr const char* refusingID = "tarnel-test-refusing";
const heif_decoder_plugin refusing{3,       refusingName,   nullptr, nullptr, refusingSupports, refusingMake,
                                   refusingRelease, refusingPush, refusingDecode, nullptr, refusingID};

std::string png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes.toStdString();
}

bool near(QRgb got, QColor wanted)
{
    return std::abs(qRed(got) - wanted.red()) <= 8 && std::abs(qGreen(got) - wanted.green()) <= 8 &&
           std::abs(qBlue(got) - wanted.blue()) <= 8;
}

constexpr qint64 maxPixels = 25'000'000;

// heif-enc's coding of a grey 64 × 64 picture.
std::optional<HeifBuilder::Coded> greyTile()
{
    QImage grey(64, 64, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    return HeifBuilder::codedOf(HostilePictures::heicOf(png(grey), 50));
}

// An HEVC configuration's parameter sets as a coded stream carries them: each NAL unit after its
// length in four bytes (in the box: 22 bytes, a count of arrays, each a type and a count of units,
// each unit after its length in two bytes).
std::string parameterSetsOf(const std::string& configuration)
{
    std::string stream;
    std::size_t at = 8 + 22;
    const auto byte = [&](std::size_t from) { return static_cast<std::uint8_t>(configuration.at(from)); };
    const int arrays = byte(at++);
    for (int array = 0; array < arrays; ++array) {
        const int units = (byte(at + 1) << 8) | byte(at + 2);
        at += 3;
        for (int unit = 0; unit < units; ++unit) {
            const std::size_t length = (std::size_t{byte(at)} << 8) | byte(at + 1);
            stream += bigEndian(static_cast<std::uint32_t>(length)) + configuration.substr(at + 2, length);
            at += 2 + length;
        }
    }
    return stream;
}

}  // namespace

class HeifReadingTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { heif_register_decoder_plugin(&refusing); }

    // The fault mended here: where libheif refused the read of the copy declaring 8 bits, a deep
    // picture read as nothing, so that a libheif that checks the coded stream would have read no
    // 10-bit HEIC at all. The bytes as they are are read then, at their own depth.
    void aRefusedEightBitReadIsReadFromTheBytesAsTheyAre()
    {
        QImage picture(96, 64, QImage::Format_RGBX64);
        picture.fill(QColor(200, 100, 50));
        const std::string deep = HostilePictures::heicOf(png(picture));
        QVERIFY2(!deep.empty(), "heif-enc made no HEIC");
        refused = 0;
        const auto image = HeifReading::primaryImage(deep, 25'000'000, refusingID);
        QVERIFY(refused > 0);
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(96, 64));
        const QRgb got = image->pixel(40, 30);
        QVERIFY2(std::abs(qRed(got) - 200) <= 8 && std::abs(qGreen(got) - 100) <= 8 && std::abs(qBlue(got) - 50) <= 8,
                 qPrintable(QColor(got).name()));
        // Read as the module reads it, the copy is decoded and the bytes are not read again.
        refused = 0;
        QVERIFY(HeifReading::primaryImage(deep, 25'000'000));
        QCOMPARE(refused.load(), 0);
    }

    // The fault mended here: libheif took the module's decoder for a primary picture alone, and
    // its own for a grid's tiles, as a phone's photo is made of; the read's pixel allowance and
    // the refusal of a stream larger than declared never ran for them. Each tile of a 2 × 2 grid of
    // 10-bit tiles is decoded by the module's, rounded to 8 bits, in its place.
    void everyTileOfAGridIsDecodedByTheModulesDecoder()
    {
        const QColor colours[] = {QColor(200, 100, 50), QColor(40, 160, 90), QColor(30, 60, 210), QColor(230, 220, 20)};
        HeifBuilder file;
        std::vector<std::uint32_t> tiles;
        for (const QColor& colour : colours) {
            QImage picture(64, 64, QImage::Format_RGBX64);
            picture.fill(colour);
            const auto coded = HeifBuilder::codedOf(HostilePictures::heicOf(png(picture), 90, "-b 10"));
            QVERIFY2(coded, "heif-enc made no HEIC");
            tiles.push_back(file.coded(*coded));
        }
        const std::string grid =
            file.file(file.derived("grid", 128, 128, tiles, HeifBuilder::gridDescriptor(2, 2, 128, 128)));
        QVERIFY2(HeifDecoder::eightBitCopy(grid), "the tiles declare no deeper samples");
        const int before = HeifDecoder::streamsDecoded();
        const auto image = HeifReading::primaryImage(grid, maxPixels);
        QCOMPARE(HeifDecoder::streamsDecoded() - before, 4);
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(128, 128));
        const QPoint places[] = {{32, 32}, {96, 32}, {32, 96}, {96, 96}};
        for (int tile = 0; tile < 4; ++tile) {
            const QRgb got = image->pixel(places[tile]);
            QVERIFY2(near(got, colours[tile]), qPrintable(QColor(got).name() + " for " + colours[tile].name()));
        }
    }

    // Another reader of libheif in the process, outside the module's reads, keeps libheif's own
    // decoder, which the module's outranks only on a thread while a read is under way there.
    void anotherReaderOfLibheifKeepsItsOwnDecoder()
    {
        QImage grey(64, 64, QImage::Format_RGB32);
        grey.fill(Qt::gray);
        const std::string heic = HostilePictures::heicOf(png(grey), 50);
        QVERIFY2(!heic.empty(), "heif-enc made no HEIC");
        QVERIFY(HeifReading::primaryImage(heic, maxPixels));  // the module's decoder is registered
        const int before = HeifDecoder::streamsDecoded();
        heif_context* context = heif_context_alloc();
        heif_image_handle* handle = nullptr;
        heif_image* image = nullptr;
        QCOMPARE(heif_context_read_from_memory_without_copy(context, heic.data(), heic.size(), nullptr).code,
                 heif_error_Ok);
        QCOMPARE(heif_context_get_primary_image_handle(context, &handle).code, heif_error_Ok);
        const heif_error decoded = heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr);
        heif_image_release(image);
        heif_image_handle_release(handle);
        heif_context_free(context);
        QCOMPARE(decoded.code, heif_error_Ok);
        QCOMPARE(HeifDecoder::streamsDecoded(), before);
    }

    // The fault mended here: a phone's tile whose stream declares its pictures past its
    // configuration (here 10,000 × 10,000 where 64 × 64 is declared) was decoded by libheif's own
    // decoder, whole. The module's refuses it as its parameter sets arrive.
    void aTileWhoseStreamIsLargerThanItsConfigurationIsRefused()
    {
        const auto small = greyTile();
        const auto large = HeifBuilder::codedOf(HostilePictures::largeHEIC());
        QVERIFY2(small && large, "heif-enc made no HEIC");
        HeifBuilder::Coded disguised = *small;
        disguised.data = parameterSetsOf(large->configuration) + large->data;
        HeifBuilder file;
        const std::uint32_t tile = file.coded(disguised);
        const std::string grid = file.file(file.derived("grid", 64, 48, {tile}, HeifBuilder::gridDescriptor(1, 1, 64, 48)));
        QVERIFY(HeifCanvas::pixelsToDecode(grid, maxPixels));
        const int before = HeifDecoder::streamsDecoded();
        QVERIFY(!HeifReading::primaryImage(grid, maxPixels));
        QVERIFY(HeifDecoder::streamsDecoded() > before);
    }

    // The fault mended here: a grid of 1,024 tiles that thousands of one-tile grids take was
    // walked once for each (a 3.3 MB file took 4.4 s, and passed), and an item's extents of no
    // bytes were counted one by one (393 KB took 13.7 s). The walk's steps are bounded: such files
    // are refused within them, and a picture others take is worked out once. libheif, whose own
    // reading grows with the square of a file's standalone pictures, is given no more than 64.
    void theBoxWalkIsBoundedInSteps()
    {
        const auto laborious = HostilePictures::laboriousHEICs();
        QVERIFY2(!laborious.empty(), "heif-enc made no HEIC");
        for (const auto& each : laborious) {
            const auto walked = HeifCanvas::walk(each.bytes, maxPixels);
            QVERIFY2(!walked.readable && !walked.pixels, each.name);
            QVERIFY2(walked.steps <= HeifCanvas::maxSteps + 1, each.name);
        }

        // Taken by 60 grids, the grid of 1,024 tiles is walked once, within a few steps a grid;
        // by more than the standalone pictures a file may hold, it is not given to libheif.
        const auto reused = HeifCanvas::walk(HostilePictures::reusedGrid(HeifCanvas::maxStandalone - 4), maxPixels);
        QVERIFY(reused.pixels);
        QVERIFY2(reused.steps < 12 * 1024, qPrintable(QString::number(reused.steps)));
        QVERIFY(!HeifCanvas::walk(HostilePictures::reusedGrid(HeifCanvas::maxStandalone + 1), maxPixels).readable);

        // A photo of 1,024 tiles, each its own, is well within the bound.
        const auto small = greyTile();
        QVERIFY2(small, "heif-enc made no HEIC");
        HeifBuilder photo;
        std::vector<std::uint32_t> tiles;
        for (int tile = 0; tile < 1024; ++tile) tiles.push_back(photo.coded(*small));
        const auto tiled = HeifCanvas::walk(
            photo.file(photo.derived("grid", 2048, 2048, tiles, HeifBuilder::gridDescriptor(32, 32, 2048, 2048))),
            maxPixels);
        QVERIFY(tiled.pixels);
        QVERIFY2(tiled.steps < HeifCanvas::maxSteps / 4, qPrintable(QString::number(tiled.steps)));
    }
};

}  // namespace tarnel::testing

QTEST_GUILESS_MAIN(tarnel::testing::HeifReadingTests)
#include "HeifReadingTests.moc"
