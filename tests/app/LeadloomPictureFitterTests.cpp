/*
 * Runs LeadloomPictureFitter over generated, converted and deliberately false pictures and checks
 * what comes back. Input goes in either as encoded bytes or as pixels with an optional EXIF
 * orientation, and the outcome is the same bytes kept, a new PNG or JPEG, or no result. The
 * helpers build the input, and sizeOf decodes the output again, so dimensions and orientation are
 * judged from the written picture itself. The tests share no state and can run in any order.
 */
#include "AppTestSupport.h"
#include "DeclaredPNG.h"
#include "HostilePictures.h"
#include "app/platform/LeadloomPictureFitter.h"
#include "support/CommandOutput.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace tarnel::testing {

namespace {

namespace Fitter = LeadloomPictureFitter;

// Pixels no encoder can shrink much, so sizes can be pushed past the budget.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same pixels every run, so encoded sizes do not vary between runs
    // with the same encoder.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        // RGB32 holds one 32-bit word a pixel and expects its top byte to be 0xFF; the other 24
        // bits stay random.
        for (int x = 0; x < width; ++x) line[x] = random.generate() | 0xFF000000U;
    }
    return image;
}

std::string encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // A format Qt has no writer for ends here as an empty string, which the fitter gives no result
    // for, so the calling test fails at its check of the result.
    if (!writer.write(image)) return {};
    return bytes.toStdString();
}

// Readers stop at the end-of-image marker, so bytes after it only make the file larger.
std::string paddedTo(std::string bytes, std::size_t size)
{
    // A size below the current length would cut the picture instead, so callers must pass at least
    // its length.
    bytes.resize(size, '\0');
    return bytes;
}

// Gives the size of the pixels as stored. With automatic turning on, a 60 × 40 picture marked for
// a quarter turn would come out as 40 × 60 and hide whether the fitter had turned it. Bytes that
// cannot be decoded give 0 × 0.
QSize sizeOf(const std::string& bytes, int* orientation = nullptr)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromStdString(bytes));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (orientation) *orientation = static_cast<int>(reader.transformation());
    return image.size();
}

}  // namespace

class LeadloomPictureFitterTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPictureWithinTheBudgetComesBackUntouched()
    {
        // Padded to exactly the budget, so this also holds the limit to be inclusive.
        const std::string jpeg = paddedTo(encoded(noise(64, 48), "jpeg", 90), Fitter::budget);
        const auto fitted = Fitter::fit(jpeg);
        QVERIFY(fitted);
        QCOMPARE(fitted->type, LeadloomPictureType::jpeg);
        QVERIFY(fitted->data == jpeg);

        // One byte more and it is decoded: upright, so its PNG is tried first and fits.
        const auto over = Fitter::fit(paddedTo(jpeg, Fitter::budget + 1));
        QVERIFY(over);
        QCOMPARE(over->type, LeadloomPictureType::png);
        QCOMPARE(sizeOf(over->data), QSize(64, 48));
    }

    void anOrientedPictureIsNeverAPNGAndKeepsItsOrientation()
    {
        TARNEL_NEEDS(missingProgram("exiftool", "libimage-exiftool-perl"));
        // An oriented JPEG made by the fitter itself, then pushed over the budget.
        const auto oriented = Fitter::fit(noise(60, 40), 6);
        QVERIFY(oriented);
        QCOMPARE(oriented->type, LeadloomPictureType::jpeg);

        // Ten bytes over the budget rule out passing the file through, so the orientation has to
        // survive a decode and a second encode.
        const auto refitted = Fitter::fit(paddedTo(oriented->data, Fitter::budget + 10));
        QVERIFY(refitted);
        QCOMPARE(refitted->type, LeadloomPictureType::jpeg);
        int transformation = -1;
        // The pixels were never turned: still 60 wide, with the turn kept as metadata.
        QCOMPARE(sizeOf(refitted->data, &transformation), QSize(60, 40));
        QCOMPARE(transformation, static_cast<int>(QImageIOHandler::TransformationRotate90));

        TemporaryFolder folder;
        const auto path = folder.path() / "oriented.jpg";
        std::ofstream(path, std::ios::binary) << refitted->data;
        // exiftool reads the tag without Qt, so a mistake shared by Qt's writer and reader would
        // still show. With -n it prints the number and with -s3 the bare value, hence "6" and a
        // line end.
        QCOMPARE(QString::fromStdString(commandOutput("exiftool -s3 -n -Orientation " + path.string())), QStringLiteral("6\n"));
    }

    void eachOrientationIsWrittenAsExifReadersSeeIt()
    {
        // Ordered by EXIF orientation, with value n at index n - 1: orientation 6 reads index 5,
        // Rotate90. The loop starts at 2 because 1 is upright, and an upright picture may become a
        // PNG.
        const std::array<QImageIOHandler::Transformations, 8> turns{
            QImageIOHandler::TransformationNone,       QImageIOHandler::TransformationMirror,
            QImageIOHandler::TransformationRotate180,  QImageIOHandler::TransformationFlip,
            QImageIOHandler::TransformationFlipAndRotate90, QImageIOHandler::TransformationRotate90,
            QImageIOHandler::TransformationMirrorAndRotate90, QImageIOHandler::TransformationRotate270};
        for (int orientation = 2; orientation <= 8; ++orientation) {
            const auto fitted = Fitter::fit(noise(20, 10), orientation);
            QVERIFY(fitted);
            QCOMPARE(fitted->type, LeadloomPictureType::jpeg);
            int transformation = -1;
            // Orientations 5 to 8 swap the sides when shown, so turned pixels would measure 10 ×
            // 20 here.
            QCOMPARE(sizeOf(fitted->data, &transformation), QSize(20, 10));
            QCOMPARE(transformation, static_cast<int>(turns[static_cast<std::size_t>(orientation - 1)]));
        }
    }

    void theLadderSkipsEdgesAboveThePicturesOwn()
    {
        // The picture's own longer edge comes first, then the fixed steps not above it: 3000 drops
        // 4096 and 3072. A step equal to the edge stays, so 4096 appears twice, and 1200 lies
        // below them all and stands alone.
        QCOMPARE(Fitter::ladder(3000), (std::vector<int>{3000, 2048, 1600}));
        QCOMPARE(Fitter::ladder(4096), (std::vector<int>{4096, 4096, 3072, 2048, 1600}));
        QCOMPARE(Fitter::ladder(1200), (std::vector<int>{1200}));
    }

    void aScreenshotTooLargeAsPNGBecomesAJPEGOnTheLadder()
    {
        // Six million pixels of 24 random bits are about 18 MB that PNG cannot shrink.
        const QImage screenshot = noise(3000, 2000);
        const auto fitted = Fitter::fit(screenshot, std::nullopt);
        QVERIFY(fitted);
        QCOMPARE(fitted->type, LeadloomPictureType::jpeg);
        QVERIFY(fitted->data.size() <= Fitter::budget);
        const QSize size = sizeOf(fitted->data);
        // Which step fits depends on the JPEG encoder, so each one is accepted. The shorter side
        // is cut to a whole pixel, not rounded: 2000 × 1600 / 3000 is 1066.67 and gives 1066.
        QVERIFY2(size == QSize(3000, 2000) || size == QSize(2048, 1365) || size == QSize(1600, 1066),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }

    void otherFormatsAreConverted()
    {
        // These are far too small to need shrinking; they are converted for their format alone,
        // while the WebP below keeps its bytes.
        for (const char* format : {"bmp", "tiff"}) {
            const auto fitted = Fitter::fit(encoded(noise(30, 20), format));
            QVERIFY2(fitted, format);
            QCOMPARE(fitted->type, LeadloomPictureType::png);
            QCOMPARE(sizeOf(fitted->data), QSize(30, 20));
        }
        const std::string webp = encoded(noise(30, 20), "webp", 80);
        const auto kept = Fitter::fit(webp);
        QVERIFY(kept);
        QCOMPARE(kept->type, LeadloomPictureType::webp);
        QVERIFY(kept->data == webp);
        QVERIFY(!Fitter::fit(std::string("just a note, not a picture")));
        QVERIFY(!Fitter::fit(std::string()));
    }

    void aHEICPhotoIsConverted()
    {
        TemporaryFolder folder;
        const auto png = folder.path() / "photo.png";
        const auto heic = folder.path() / "photo.heic";
        QVERIFY(noise(96, 64).save(QString::fromStdString(png.string())));
        commandOutput("heif-enc -q 90 -o " + heic.string() + " " + png.string());
        std::ifstream file(heic, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // The exit of heif-enc is not looked at, so a missing or failing encoder is caught here,
        // before the fitter is blamed for it.
        QVERIFY(bytes.size() > 100);

        const auto fitted = Fitter::fit(bytes);
        QVERIFY(fitted);
        QCOMPARE(fitted->type, LeadloomPictureType::png);
        QCOMPARE(sizeOf(fitted->data), QSize(96, 64));
        // Cut short, it is no picture.
        QVERIFY(!Fitter::fit(bytes.substr(0, bytes.size() / 2)));
    }

    void aSmallFileDeclaringAHugePictureIsUnreadable()
    {
        QVERIFY(!Fitter::fit(declaredPNG(100'000, 100'000)));
        // 100,010,000 pixels, just past the 100,000,000 that the next PNG declares.
        QVERIFY(!Fitter::fit(declaredPNG(10'001, 10'000)));
        // A header over bytes that are no image data is no picture, however small: it is never
        // passed through.
        QVERIFY(!Fitter::fit(declaredPNG(10'000, 10'000)));
        QVERIFY(!Fitter::fit(HostilePictures::headerOnlyPNG()));
    }

    // Exactly the limit, with its rows: too large to decode whole or to pass through, so it is
    // decoded at the ladder's largest edge and fitted from there.
    void aPictureTooLargeToDecodeWholeIsFittedFromTheLargestEdge()
    {
        const auto fitted = Fitter::fit(HostilePictures::largePNG());
        QVERIFY(fitted);
        QCOMPARE(fitted->type, LeadloomPictureType::png);
        // Scaling down does not by itself lead to a JPEG: the reduced picture is still tried as a
        // PNG and fits.
        QCOMPARE(sizeOf(fitted->data), QSize(Fitter::largestEdge, Fitter::largestEdge));
    }
};

TARNEL_TEST_SUITE(LeadloomPictureFitterTests);

}  // namespace tarnel::testing

#include "LeadloomPictureFitterTests.moc"
