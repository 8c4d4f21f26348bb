#include "AppTestSupport.h"
#include "DeclaredPNG.h"
#include "HostilePictures.h"
#include "app/platform/LeadloomPictureFitter.h"
#include "app/platform/PictureDecoder.h"
#include "support/CommandOutput.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTest>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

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

std::string smallHEICPicture(const TemporaryFolder& folder)
{
    const auto png = folder.path() / "small.png";
    const auto heic = folder.path() / "small.heic";
    gradientPicture(96, 64).save(QString::fromStdString(png.string()));
    commandOutput("heif-enc -q 90 -o " + heic.string() + " " + png.string());
    std::ifstream file(heic, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

class PictureDecoderTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only readers that decode straight to a smaller size may be given a picture too large to hold
    // whole: a progressive JPEG keeps every coefficient and an interlaced PNG every pass.
    void theHeaderTellsWhichDecodersDecodeScaled()
    {
        TemporaryFolder folder;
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
            {"HEIC", smallHEICPicture(folder), false, {96, 64}},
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
};

TARNEL_TEST_SUITE(PictureDecoderTests);

}  // namespace tarnel::testing

#include "PictureDecoderTests.moc"
