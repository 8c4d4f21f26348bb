// The HEIF module's reading with its code compiled in (OptionalModuleTests open the module itself),
// where a test plays a libheif that refuses the read of the copy declaring 8 bits.
#include "HostilePictures.h"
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
};

}  // namespace tarnel::testing

QTEST_GUILESS_MAIN(tarnel::testing::HeifReadingTests)
#include "HeifReadingTests.moc"
