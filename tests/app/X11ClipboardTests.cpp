#include "AppTestSupport.h"
#include "ListFixtures.h"

#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/models/cabinetlist/ListPictureFile.h"
#include "app/models/import/QuoteImportStart.h"
#include "core/pictures/PictureQuote.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace tarnel::testing {

namespace {

// A program that owns the X clipboard with `contents` of one type, as a screenshot tool or a file
// manager would. xclip stays in the background serving it until another owner takes over.
bool copiedByXclip(const QString& type, const QByteArray& contents, QClipboard::Mode mode = QClipboard::Clipboard)
{
    TARNEL_NEEDS(missingProgram("xclip", "xclip"), false);
    QProcess xclip;
    const QString selection = mode == QClipboard::Selection ? QStringLiteral("primary") : QStringLiteral("clipboard");
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), selection, QStringLiteral("-t"), type, QStringLiteral("-i")});
    if (!xclip.waitForStarted(5000)) return false;
    xclip.write(contents);
    xclip.closeWriteChannel();
    // The foreground process exits once its background copy owns the selection.
    if (!xclip.waitForFinished(10000)) return false;
    // Until the clipboard gives these very bytes: an earlier copy of the same type may still be what it shows.
    return QTest::qWaitFor(
        [&type, &contents, mode] {
            const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData(mode);
            return clipboard != nullptr && clipboard->data(type) == contents;
        },
        10000);
}

QByteArray screenshotPNG()
{
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

class X11ClipboardTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A picture another program copied arrives byte for byte and is read into list text.
    void aPictureCopiedByAnotherProgramIsRead()
    {
        const QByteArray png = screenshotPNG();
        QVERIFY(copiedByXclip(QStringLiteral("image/png"), png));
        QCOMPARE(ListPictureFile::data(*QGuiApplication::clipboard()->mimeData()), std::optional<QByteArray>(png));

        auto script = std::make_shared<ScriptedAnswers>();
        script->answer = [](int) { return std::string(R"({"lines":["B30 x2","SB36"],"note":null})"); };
        script->allow(1);
        FakeQuote quote;
        quote.assistant = ScriptedAnswers::assistant(script);
        CabinetListSheet sheet(quote.host(), listCatalog(), 1, "");
        sheet.pastePicture();
        QVERIFY(sheet.picturing());
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.picturing(), 20000);
        QCOMPARE(script->called(), 1);
        QVERIFY(!sheet.pictureFailed());
        QCOMPARE(sheet.text(), std::string("B30 x2\nSB36"));
    }

    // A quote picture another program copied opens the import sheet's picture face; one whose quote
    // was taken out says so.
    void aQuotePictureCopiedByAnotherProgramStartsTheImport()
    {
        PictureQuote carried;
        carried.text = "Quote\nCustomer: Ann Lee\nCurrency: USD\n\nItems:\n1. B30 \u2014 Base: 2 ea \u00d7 10.00 = "
                       "20.00\n\nSubtotal: USD 20.00\nEstimated total: USD 20.00";
        carried.sheet.project = "Lane kitchen";
        const QByteArray plain = screenshotPNG();
        const PngBytes page = carried.embedded(std::span(reinterpret_cast<const std::uint8_t*>(plain.constData()),
                                                         static_cast<std::size_t>(plain.size())));
        QVERIFY(copiedByXclip(QStringLiteral("image/png"), QByteArray(reinterpret_cast<const char*>(page.data()),
                                                                      static_cast<qsizetype>(page.size()))));
        const QuoteImportStart start = QuoteImportStart::read(QGuiApplication::clipboard()->mimeData());
        QVERIFY(start.picture);
        QCOMPARE(start.picture->sheet.project, std::string("Lane kitchen"));
        QVERIFY(!start.error);

        QVERIFY(copiedByXclip(QStringLiteral("image/png"), plain));
        const QuoteImportStart stripped = QuoteImportStart::read(QGuiApplication::clipboard()->mimeData());
        QVERIFY(!stripped.picture);
        QVERIFY(stripped.error && stripped.error->starts_with("This picture doesn't hold a quote."));
    }

    // A file manager copies a file as its address: the file is read, not the clipboard's text.
    void aCopiedPdfFileIsReadFromItsAddress()
    {
        QTemporaryDir folder;
        const QByteArray pdf = listPDF(1);
        const QString path = writtenListFile(folder, QStringLiteral("list.pdf"), pdf);
        const QByteArray address = QUrl::fromLocalFile(path).toEncoded() + "\r\n";
        QVERIFY(copiedByXclip(QStringLiteral("text/uri-list"), address));
        QCOMPARE(ListPictureFile::data(*QGuiApplication::clipboard()->mimeData()), std::optional<QByteArray>(pdf));
    }

    // Text on the clipboard is no picture: the sheet says how to copy one.
    void copiedTextIsNoPicture()
    {
        QVERIFY(copiedByXclip(QStringLiteral("text/plain"), "B30 x2\n"));
        FakeQuote quote;
        quote.assistant = std::make_shared<DemoListAssistant>();
        CabinetListSheet sheet(quote.host(), listCatalog(), 1, "");
        sheet.pastePicture();
        QCOMPARE(sheet.pictureMessage(), std::optional<std::string>(ListPictureFile::noPicture));
        QVERIFY(sheet.pictureFailed());
    }

    void aMiddleClickPasteIsCappedAsAPasteIs_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("taken");
        // Another program's selection one character past the list's limit, over the list "B30".
        QTest::newRow("added to the list") << 0 << false;
        QTest::newRow("over the whole list") << 3 << true;
    }

    // A middle-click pastes the desktop's selection: past the list's limit, it is refused with the
    // paste's sentence and the list stays.
    void aMiddleClickPasteIsCappedAsAPasteIs()
    {
        QFETCH(int, selected);
        QFETCH(bool, taken);
        if (!QGuiApplication::clipboard()->supportsSelection()) QSKIP("This desktop keeps no selection.");
        const QByteArray selection(static_cast<qsizetype>(CabinetListSheet::maxText) - 2, 'x');
        QVERIFY(copiedByXclip(QStringLiteral("text/plain"), selection, QClipboard::Selection));
        FakeQuote quote;
        CabinetListSheet sheet(quote.host(), listCatalog(), 1, "B30");
        QCOMPARE(sheet.takesSelectionPaste(3, selected), taken);
        QCOMPARE(sheet.error(), taken ? std::nullopt : std::optional<std::string>(CabinetListSheet::tooLong()));
        QCOMPARE(sheet.text(), std::string("B30"));
    }
};

TARNEL_TEST_SUITE(X11ClipboardTests);

}  // namespace tarnel::testing

#include "X11ClipboardTests.moc"
