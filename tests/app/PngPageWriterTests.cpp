// Pages written unfiltered by libpng: the same pixels read back, the density kept, and images the
// writer does not take (texts, a colour space, other formats) left to Qt's writer with what they carry.
#include "AppTestSupport.h"

#include "app/pictures/PngPageWriter.h"
#include "support/PngCheck.h"
#include "support/TemporaryFolder.h"

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace tarnel::testing {
namespace {

// A page-like picture: flat fields, text and a gradient, so that every row differs.
QImage pagePicture(QImage::Format format)
{
    // The opaque fill lies under everything painted later, so even the ARGB32 picture ends up with
    // opaque pixels: it has an alpha channel, but no see-through spot.
    QImage image(301, 97, format);
    image.fill(QColor(250, 248, 240));
    QPainter painter(&image);
    painter.fillRect(10, 10, 120, 40, QColor(20, 90, 160));
    // Column x gets its own colour: at x = 256 red starts again at 0, and the alpha runs from 40
    // to 239, falling back to 40 at x = 200.
    for (int x = 0; x < image.width(); ++x)
        painter.fillRect(x, 60, 1, 30, QColor(x % 256, 255 - x % 256, 128, 40 + x % 200));
    painter.drawText(140, 40, QStringLiteral("Base cabinet 30 — $1,240.00"));
    return image;
}

// The decoder chooses its own format for the image, so it is converted to the asked one before a
// comparison.
QImage readBack(const QByteArray& png, QImage::Format format)
{
    return QImage::fromData(png, "PNG").convertToFormat(format);
}

}  // namespace

class PngPageWriterTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSamePixelsAndDensityComeBackValidAtEveryLevel_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("level");
        QTest::newRow("rgb32-level-3") << static_cast<int>(QImage::Format_RGB32) << 3;
        QTest::newRow("rgb32-level-0") << static_cast<int>(QImage::Format_RGB32) << 0;
        QTest::newRow("rgb32-level-9") << static_cast<int>(QImage::Format_RGB32) << 9;
        QTest::newRow("argb32-level-3") << static_cast<int>(QImage::Format_ARGB32) << 3;
        // A level outside 0 to 9 must still give a valid PNG with the same pixels, not an empty
        // result.
        QTest::newRow("rgb32-level-out-of-range") << static_cast<int>(QImage::Format_RGB32) << 42;
    }
    void theSamePixelsAndDensityComeBackValidAtEveryLevel()
    {
        QFETCH(int, format);
        QFETCH(int, level);
        const auto imageFormat = static_cast<QImage::Format>(format);
        QImage image = pagePicture(imageFormat);
        // 150 pixels an inch are 150 / 0.0254 = 5905.5 pixels a metre, rounded to 5906.
        image.setDotsPerMeterX(5906);  // 150 pixels an inch
        image.setDotsPerMeterY(5906);
        const QByteArray png = PngPageWriter::write(image, level);
        QVERIFY(!png.isEmpty());
        const QImage decoded = QImage::fromData(png, "PNG");
        QCOMPARE(decoded.hasAlphaChannel(), imageFormat == QImage::Format_ARGB32);
        // Images of different formats compare as unequal, so the decoded one is converted first.
        QCOMPARE(decoded.convertToFormat(imageFormat), image);
        QCOMPARE(decoded.dotsPerMeterX(), 5906);
        QCOMPARE(decoded.dotsPerMeterY(), 5906);

        const TemporaryFolder folder;
        const std::filesystem::path file = folder.path() / "page.png";
        QFile out(QString::fromStdString(file.string()));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(png);
        // Closing writes out what is still buffered; pngcheck reads the file from the disk and
        // would otherwise find it cut short.
        out.close();
        // The chunk order is tested by position in the tool's output. A missing pHYs gives npos,
        // the largest position, so the comparison below fails for it too.
        const PngCheck check = pngcheck(file);
        QVERIFY2(check.passed, check.output.c_str());
        // Its chunks in the order Qt's writer gives them: the density right after the header.
        QVERIFY2(check.output.find("chunk pHYs") < check.output.find("chunk IDAT"), check.output.c_str());
    }

    // Each picture carries one thing the fast path has no place for. Losing it would go unnoticed
    // in the pixels, so the text and the colour space are read back themselves.
    void picturesWithTextsAColourSpaceOrAnotherFormatKeepWhatTheyCarry()
    {
        QImage described = pagePicture(QImage::Format_RGB32);
        described.setText(QStringLiteral("Title"), QStringLiteral("Quote Q-1042"));
        QCOMPARE(QImage::fromData(PngPageWriter::write(described, 3), "PNG").text(QStringLiteral("Title")),
                 QStringLiteral("Quote Q-1042"));

        QImage coloured = pagePicture(QImage::Format_RGB32);
        coloured.setColorSpace(QColorSpace::DisplayP3);
        QCOMPARE(QImage::fromData(PngPageWriter::write(coloured, 3), "PNG").colorSpace(), coloured.colorSpace());

        const QImage gray = pagePicture(QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8);
        QCOMPARE(readBack(PngPageWriter::write(gray, 3), QImage::Format_Grayscale8), gray);

        // A null image gives empty bytes and no exception, so a caller has to check for an empty
        // result.
        QVERIFY(PngPageWriter::write(QImage(), 3).isEmpty());
    }
};

TARNEL_TEST_SUITE(PngPageWriterTests);

}  // namespace tarnel::testing

#include "PngPageWriterTests.moc"
