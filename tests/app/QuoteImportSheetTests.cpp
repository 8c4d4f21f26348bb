// The quote import sheet in the composer: what it opens with from the clipboard, its two faces,
// the pictures read into it and the import itself, on the demo catalog with real PNG pages.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/models/handoff/QuoteHandOffModel.h"
#include "app/models/import/QuoteImportStart.h"
#include "app/models/quote/QuotePaneState.h"
#include "app/panel/ItemPanel.h"
#include "app/pictures/QuotePictureRenderer.h"
#include "app/platform/TarnelWindow.h"
#include "app/shell/AppRoot.h"
#include "app/theme/ThemedRoot.h"
#include "core/common/TarnelError.h"
#include "core/pictures/PngChunks.h"
#include "core/pictures/QuotePicture.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The smallest scene that can host the sheet: a quote pane with the sheet given to it as a
// component, sharing the pane's own state object. The window takes its 680 by 1400 size from this
// root. App.model and App.items must be installed before it loads.
const char* const importSheetHarness = R"(import QtQuick
import Tarnel
ThemeGround {
    ground: "surface"
    width: 680
    height: 1400
    QuotePane {
        id: pane
        objectName: "quotePane"
        anchors.fill: parent
        model: App.model
        quote: App.items.quote
        quoteImportSheet: Component {
            QuoteImportSheet {
                paneState: pane.paneState
            }
        }
    }
}
)";

// The sentences are written out here and not borrowed from the application, so a change of wording
// shows up as a failing test.
const std::string importNotAQuote =
    "This picture doesn't hold a quote. Only pictures made by Tarnel can be imported. Apps such as Messenger and "
    "WhatsApp remove the quote when they send a picture.";
const std::string importNewer = "This picture was made by a newer Tarnel. Update Tarnel, then import it again.";

// This QByteArray constructor copies the bytes, so the result stays valid after the source vector
// is gone; importPage relies on that when it passes a temporary.
QByteArray importBytes(const PngBytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The span only borrows: the byte array must outlive it and must not be changed while it is in
// use.
std::span<const std::uint8_t> importSpan(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// A page as the picture model makes it: drawn from the quote and carrying it.
QByteArray importPage(const QuoteDraft& draft, const QuoteSheet& sheet)
{
    // The date is fixed, so the page does not depend on the day the tests run. Company, currency
    // and paper are fixed too, which leaves the draft and the sheet as the only inputs.
    const QuotePicture content =
        QuotePicture::make(draft, sheet, QuoteCompany::brimmoral(), std::nullopt, "USD", Date::fromUnixSeconds(1.7e9));
    // A failed or empty rendering gives an empty array, which the clipboard test checks for before
    // it builds its cases.
    const auto pages = QuotePictureRenderer::render(content, {}, QuotePicturePaper::letter);
    if (!pages || pages->empty()) return {};
    // Only the first page is used. The quote is written into that page's PNG bytes, so one page is
    // enough to import from.
    return importBytes(PictureQuote::make(draft, sheet, std::nullopt).embedded(importSpan(pages->front())));
}

// A PNG with no quote in it.
QByteArray importPlainPng()
{
    // A real image that decodes normally, so the missing quote is the only reason to refuse it.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The page with its payload chunk's data changed by `edit` (`fixCrc` false leaves the old CRC).
QByteArray importDamaged(const QByteArray& page, const std::function<void(PngBytes&)>& edit, bool fixCrc)
{
    // Splits the page into chunks and writes them out again behind a fresh signature, passing only
    // the iTXt data through the edit. The page must be a PNG that can be split, as the result is
    // used without a check.
    const auto bytes = importSpan(page);
    const auto found = png::chunks(bytes);
    PngBytes out(png::signature.begin(), png::signature.end());
    for (const png::Chunk& chunk : *found) {
        // Every other chunk is copied whole, with its own length and checksum, so the damage stays
        // in the one place a case asks for.
        if (chunk.type != "iTXt") {
            png::append(out, bytes.subspan(chunk.wholeStart, chunk.wholeEnd - chunk.wholeStart));
            continue;
        }
        PngBytes data(bytes.begin() + static_cast<std::ptrdiff_t>(chunk.dataStart),
                      bytes.begin() + static_cast<std::ptrdiff_t>(chunk.dataStart + chunk.dataSize));
        // A PNG chunk ends with a four-byte big-endian checksum straight after its data. It is
        // read before the edit so that it can be put back afterwards.
        const std::uint32_t oldCrc = png::bigEndian32(bytes, chunk.dataStart + chunk.dataSize);
        edit(data);
        // The chunk is built anew around the edited data, with a matching length and checksum, so
        // an edit may also change the size of the data.
        PngBytes whole = png::chunk("iTXt", data);
        if (!fixCrc) {
            // The last four bytes are the new checksum. Swapping them for the old one leaves a
            // chunk whose length is right but whose checksum no longer fits its data.
            whole.resize(whole.size() - 4);
            png::appendBigEndian32(whole, oldCrc);
        }
        png::append(out, whole);
    }
    return importBytes(out);
}

// Changes the first match only, and the two strings may differ in length. If the text is not found
// the data stays as it was, and the page would then still be a good one.
void importReplace(PngBytes& data, std::string_view from, std::string_view to)
{
    const std::string text(data.begin(), data.end());
    const auto at = text.find(from);
    if (at == std::string::npos) return;
    std::string changed = text;
    changed.replace(at, from.size(), to);
    data.assign(changed.begin(), changed.end());
}

// What the core says of these bytes, for the damaged pictures whose sentence is the reader's.
std::string importReaderSays(const QByteArray& bytes)
{
    // Returns an empty string when the bytes read without an error, so a caller who expects a
    // refusal has to check that the sentence is not empty.
    try {
        PictureQuote::read(importSpan(bytes));
    } catch (const TarnelError& error) {
        return error.errorDescription();
    }
    return {};
}

// Sets only the formats it is given, as the reader's choice depends on which are there. A null
// string, which is what {} makes, means no text at all; an empty but non-null one would still be
// set. The caller owns the result.
std::unique_ptr<QMimeData> importClip(const QString& text, const char* format = nullptr, const QByteArray& data = {},
                                      const QList<QUrl>& urls = {})
{
    auto clip = std::make_unique<QMimeData>();
    if (!text.isNull()) clip->setText(text);
    if (format) clip->setData(QString::fromLatin1(format), data);
    if (!urls.isEmpty()) clip->setUrls(urls);
    return clip;
}

// Holds the application model, the item panel and a window showing the pane. Call show() before
// anything that looks up an item or the pane's state; the model and quote can be used without it.
// The view is declared last so that it is destroyed first, while the objects its QML points to
// still exist.
class ImportSheetHarness {
public:
    ImportSheetHarness()
    {
        AppModel::Settings settings = fixture_.settings();
        // With no copy function of its own the model copies to the application's clipboard, which
        // these tests read back. It must be cleared before the settings are moved into the model.
        settings.copyText = {};
        fixture_.model = std::make_unique<AppModel>(std::move(settings));
        model().useDemo();
        items_ = std::make_unique<ItemPanel>(model().itemDirectory());
    }

    // Returns false when the scene cannot be written, loaded or exposed, so each test can stop at
    // its first line with the QML errors already printed.
    bool show(ThemeScheme scheme = ThemeScheme::light)
    {
        // The view loads its scene from a URL, so the text goes into a temporary folder that lives
        // as long as the harness.
        QFile file(folder_.filePath(QStringLiteral("ImportHarness.qml")));
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(importSheetHarness);
        file.close();
        view_.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The theme and the App object go in before setSource, because the scene's bindings read
        // them while it loads.
        setScheme(scheme);
        AppRoot::install(*view_.engine(), &model(), items_.get());
        view_.setResizeMode(QQuickView::SizeViewToRootObject);
        view_.setSource(QUrl::fromLocalFile(file.fileName()));
        if (view_.status() != QQuickView::Ready) {
            for (const QQmlError& error : view_.errors()) qWarning("%s", qPrintable(error.toString()));
            return false;
        }
        view_.show();
        return QTest::qWaitForWindowExposed(&view_);
    }
    void setScheme(ThemeScheme scheme)
    {
        AppearanceSettings appearance;
        appearance.reduceMotion = true;
        ThemedRoot::of(*view_.engine())->show(AppTheme(*Theme::preset(Theme::defaultID), appearance), scheme);
    }

    AppModel& model() { return *fixture_.model; }
    QuoteModel& quote() { return model().quote(); }
    QQuickView& view() { return view_; }
    // Usable only after show() has succeeded: both the pane and its state are dereferenced without
    // a check.
    QuotePaneState& state() const
    {
        return *findNamedItem(view_.contentItem(), QLatin1String("quotePane"))
                    ->property("paneState")
                    .value<QuotePaneState*>();
    }
    QQuickItem* find(const char* name) const { return findNamedItem(view_.contentItem(), QLatin1String(name)); }
    // Size counts as well as visibility, since a collapsed item can be called visible while the
    // user sees nothing of it.
    bool shows(const char* name) const
    {
        const QQuickItem* item = find(name);
        return item && item->isVisible() && item->width() > 0 && item->height() > 0;
    }
    // Qt reports an item as disabled when any of its parents is, so this also covers a whole
    // section being switched off. A missing item counts as disabled.
    bool enabled(const char* name) const
    {
        const QQuickItem* item = find(name);
        return item && item->isEnabled();
    }
    void click(const char* name)
    {
        // A frame is awaited first so that the layout has settled and the click lands where the
        // item now is. If the item is missing, QVERIFY2 records the failure and leaves only this
        // function; the calling test carries on with its next line.
        waitForFrame(view_);
        const QQuickItem* item = find(name);
        QVERIFY2(item, name);
        clickCentre(view_, *item);
    }
    // Counts from the start of the catalog on each call, so calling it with 1 and then 2 adds the
    // first item twice. A count beyond the catalog throws.
    void addLines(int count)
    {
        for (int index = 0; index < count; ++index) {
            quote().add(model().allItems().at(static_cast<std::size_t>(index)));
            nextTurn();
        }
    }
    // Saves the picture for people to look at and returns the same image, so the contrast is
    // measured on exactly what was saved.
    QImage draw(const QString& name)
    {
        waitForFrame(view_);
        QImage image = view_.grabWindow();
        QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/import"));
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/import/") + name + QStringLiteral(".png"));
        return image;
    }

private:
    AppModelFixture fixture_;
    std::unique_ptr<ItemPanel> items_;
    QTemporaryDir folder_;
    TarnelWindow view_;
};

// Sets only the four fields the import tests compare; the rest of the sheet keeps its defaults.
QuoteSheet importSheet(std::string prospect, std::string phone, std::string project, std::string number)
{
    QuoteSheet sheet;
    sheet.prospectName = std::move(prospect);
    sheet.phone = std::move(phone);
    sheet.project = std::move(project);
    sheet.number = std::move(number);
    return sheet;
}

// Turns each line into SKU, quantity and rate, with "-" where there is no rate. Comparing two such
// lists checks the order and number of lines along with their contents.
std::vector<std::string> importSkus(const QuoteModel& quote)
{
    std::vector<std::string> skus;
    for (const QuoteDraftLine& line : quote.lines())
        skus.push_back(line.sku + " " + line.quantity.toString() + " " +
                       (line.rate ? line.rate->toString() : std::string("-")));
    return skus;
}

}  // namespace

// Most tests here follow one path: fill the quote, copy it or draw it as a page, clear the quote,
// open the sheet and import, then compare the lines with those noted before. They share the
// application's clipboard, so each test that opens from it sets it first.
class QuoteImportSheetTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { failOnQmlWarnings(); }

    // Needs no window: each case is a clipboard built by hand and given straight to the reader,
    // which answers with the text, the picture and the error the sheet should open with.
    void theStartTakesThePictureThenTheTextOfTheClipboard()
    {
        ImportSheetHarness harness;
        harness.addLines(2);
        const QByteArray page = importPage(harness.quote().draft(), importSheet("", "", "Lane kitchen", ""));
        QVERIFY(!page.isEmpty());
        QTemporaryDir folder;
        const auto write = [&folder](const char* name, const QByteArray& bytes) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return QUrl::fromLocalFile(file.fileName());
        };
        const QUrl quoteFile = write("page.png", page);
        // This file holds PNG bytes under a JPEG name and carries no quote, so it has to be
        // refused whether the name or the content is looked at.
        const QUrl jpegFile = write("photo.jpg", importPlainPng());
        const QUrl textFile = write("notes.txt", "B30 x1");
        const QUrl folderLink = QUrl::fromLocalFile(folder.path());
        // The checksum is made right again after the edit, so the newer version is the only thing
        // wrong. With the old one the page would be refused as unreadable and the "newer Tarnel"
        // sentence would never be reached.
        const QByteArray newer = importDamaged(
            page, [](PngBytes& data) { importReplace(data, "\"version\":1", "\"version\":2"); }, true);
        // One flipped bit under the old checksum gives damage that only the checksum can reveal
        // for certain.
        const QByteArray badCrc = importDamaged(
            page, [](PngBytes& data) { data.back() ^= 0x01; }, false);
        // The end chunk of a PNG is always 12 bytes: four each for length, type and checksum, with
        // no data between. Cutting them off leaves all the earlier chunks whole.
        const QByteArray withoutEnd = page.left(page.size() - 12);
        const QString copied = QStringLiteral("B30 x1");

        // An empty error stands for no error, and picture only says whether one was found.
        struct Case {
            const char* name;
            std::unique_ptr<QMimeData> clip;
            std::string text;
            bool picture;
            std::string error;
        };
        // The cases are added one by one because a clip can only be moved, and a braced list would
        // have to copy it.
        std::vector<Case> cases;
        cases.push_back({"text only", importClip(copied), "B30 x1", false, ""});
        cases.push_back({"a quote PNG beside text", importClip(copied, "image/png", page), "B30 x1", true, ""});
        // Alone on the clipboard, a picture without a quote is an error worth showing. In the next
        // case there is text beside it, so the text is used and the picture is passed over in
        // silence.
        cases.push_back(
            {"a PNG without a quote", importClip({}, "image/png", importPlainPng()), "", false, importNotAQuote});
        cases.push_back({"a PNG without a quote beside text", importClip(copied, "image/png", importPlainPng()),
                         "B30 x1", false, ""});
        // The length is given because the data ends in a zero byte, which would otherwise be taken
        // as the end of the string and dropped.
        cases.push_back(
            {"TIFF data", importClip({}, "image/tiff", QByteArray("II*\0", 4)), "", false, importNotAQuote});
        // Copied files are treated differently from picture data: a picture file that comes first
        // settles the matter. The text beside it is left out, even when, as in the next case, the
        // file turns out to hold no quote.
        cases.push_back(
            {"a quote file beside text", importClip(copied, nullptr, {}, {quoteFile, jpegFile}), "", true, ""});
        cases.push_back(
            {"a JPEG file beside text", importClip(copied, nullptr, {}, {jpegFile}), "", false, importNotAQuote});
        // The first file is no picture, so the clipboard counts as text and the quote picture
        // behind it is not used. A folder has the same effect in the next case.
        cases.push_back(
            {"a text file first", importClip(copied, nullptr, {}, {textFile, quoteFile}), "B30 x1", false, ""});
        cases.push_back({"a folder", importClip(copied, nullptr, {}, {folderLink}), "B30 x1", false, ""});
        cases.push_back({"a newer payload", importClip({}, "image/png", newer), "", false, importNewer});
        cases.push_back(
            {"a bad CRC", importClip({}, "image/png", badCrc), "", false, "This picture's quote could not be read."});
        cases.push_back(
            {"a missing end chunk", importClip({}, "image/png", withoutEnd), "", false, importReaderSays(withoutEnd)});
        for (const Case& each : cases) {
            const QuoteImportStart start = QuoteImportStart::read(each.clip.get());
            QVERIFY2(start.text == each.text, each.name);
            QVERIFY2(start.picture.has_value() == each.picture, each.name);
            // The message adds the error that was actually found, as the case name alone would not
            // tell which sentence came back.
            QVERIFY2(start.error.value_or("") == each.error,
                     (std::string(each.name) + ": " + start.error.value_or("")).c_str());
        }
        // Guards the missing end case above: if the reader accepted those bytes, both sides of
        // that comparison would be empty strings.
        QVERIFY(!importReaderSays(withoutEnd).empty());
        // A picture whose carried text is no quote is refused by the text reader's sentence.
        PictureQuote strange = PictureQuote::make(harness.quote().draft(), QuoteSheet{}, std::nullopt);
        // The text is swapped after the payload is made and before it is embedded, so the chunk
        // and its checksum are valid and the refusal can only come from reading the text as a
        // quote.
        strange.text = "not a quote";
        const QuoteImportStart odd = QuoteImportStart::read(
            importClip({}, "image/png", importBytes(strange.embedded(importSpan(importPlainPng())))).get());
        QVERIFY(!odd.picture);
        QVERIFY(odd.error && odd.error->starts_with("Unable to import quote. "));
    }

    // The fault mended here: a FIFO, a device or a dangling link named *.png showed the file
    // system's text with the full path.
    void aPictureFileThatIsNoRegularFileIsRefusedWithASentence()
    {
        QTemporaryDir folder;
        const QString fifo = folder.filePath(QStringLiteral("fifo.png"));
        // Opening a FIFO for reading waits until someone writes to it, and nobody does here. The
        // kind of file has to be settled before a plain open, or the sheet would hang.
        QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        const QString device = folder.filePath(QStringLiteral("device.png"));
        // The link itself looks like an ordinary PNG by name; only its target shows that it is a
        // device.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), device));
        const QString dangling = folder.filePath(QStringLiteral("dangling.png"));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone.png")), dangling));
        const QString directory = folder.filePath(QStringLiteral("folder.png"));
        QVERIFY(QDir().mkdir(directory));
        // All four must give the same short sentence with no path in it. The outcome holds either
        // a picture or a string, and the string is the refusal.
        for (const QString& path : {fifo, device, dangling, directory}) {
            const QuoteImportStart::Outcome outcome = QuoteImportStart::fromFile(path);
            QVERIFY2(std::holds_alternative<std::string>(outcome), qPrintable(path));
            QCOMPARE(std::get<std::string>(outcome), std::string("Tarnel couldn't read that picture."));
        }
    }

    void copiedTextImportsThroughTheSheetAsOneUndoStep()
    {
        ImportSheetHarness harness;
        QVERIFY(harness.show());
        harness.addLines(2);
        harness.model().copyQuoteDraft();
        // The lines are noted before the quote is cleared, as they are what the import has to
        // bring back.
        const std::vector<std::string> before = importSkus(harness.quote());
        harness.quote().clear();
        nextTurn();
        QCOMPARE(harness.quote().lineCount(), 0);

        harness.click("importQuote");
        QTRY_VERIFY(harness.shows("importText"));
        QVERIFY(!harness.shows("importPictureCard"));
        // The editor must hold the clipboard's text unchanged, as nothing has been typed yet.
        QCOMPARE(harness.find("importText")->property("text").toString(), QGuiApplication::clipboard()->text());
        QTRY_VERIFY(harness.find("importText")->hasActiveFocus());
        QVERIFY(harness.enabled("importAndReplace"));
        QCOMPARE(harness.find("importDropText")->property("text").toString(),
                 QStringLiteral("Drop a quote picture here"));

        // Ctrl+Return must do the same as the import button, with the focus still in the editor.
        QTest::keyClick(&harness.view(), Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(!harness.state().showingQuoteTextImport());
        QCOMPARE(importSkus(harness.quote()), before);
        // Two lines were imported and one undo must remove both. Were each line its own step, one
        // would be left.
        harness.quote().undo();
        QCOMPARE(harness.quote().lineCount(), 0);
    }

    // The sheet opens on the clipboard's quote selected whole: a Ctrl+V of it leaves one copy,
    // which imports, and a typed key replaces it.
    void thePrefilledTextIsReplacedByAPaste()
    {
        ImportSheetHarness harness;
        QVERIFY(harness.show());
        harness.addLines(2);
        harness.model().copyQuoteDraft();
        const QString copied = QGuiApplication::clipboard()->text();
        const std::vector<std::string> before = importSkus(harness.quote());
        harness.quote().clear();
        nextTurn();

        harness.click("importQuote");
        QTRY_VERIFY(harness.shows("importText"));
        QQuickItem* editor = harness.find("importText");
        QTRY_VERIFY(editor->hasActiveFocus());
        // The prefilled text is selected, so the paste takes its place. Without the selection the
        // editor would hold the quote twice, and the comparison with the copied text would fail.
        QTest::keyClick(&harness.view(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(harness.state().quoteImportText(), copied);
        harness.click("importAndReplace");
        QTRY_VERIFY(!harness.state().showingQuoteTextImport());
        QCOMPARE(importSkus(harness.quote()), before);

        // The clipboard still holds the copied quote, so the sheet opens filled and selected
        // again, this time for a typed key in place of a paste.
        harness.state().importClipboard();
        QTRY_VERIFY(harness.shows("importText"));
        QTRY_VERIFY(harness.find("importText")->hasActiveFocus());
        QTest::keyClick(&harness.view(), Qt::Key_X);
        QCOMPARE(harness.state().quoteImportText(), QStringLiteral("x"));
        // Empties the shared clipboard so that the quote does not reach a later test.
        QGuiApplication::clipboard()->clear();
    }

    void aPicturePageImportsToTheSameLinesCustomerAndSheet()
    {
        ImportSheetHarness harness;
        QVERIFY(harness.show());
        harness.addLines(3);
        const QuoteSheet sheet = importSheet("Ann Lee", "(555) 010-0199", "Lane kitchen", "Q-77");
        const QByteArray page = importPage(harness.quote().draft(), sheet);
        const std::vector<std::string> lines = importSkus(harness.quote());
        harness.quote().clear();
        nextTurn();
        // The clipboard takes ownership of the data, hence release(). The unrelated words are
        // there to show that the picture wins over text on the same clipboard.
        QGuiApplication::clipboard()->setMimeData(
            importClip(QStringLiteral("some other words"), "image/png", page).release());

        harness.click("importQuote");
        QTRY_VERIFY(harness.shows("importPictureCard"));
        QVERIFY(!harness.shows("importText"));
        // The card has to name the customer before anything is imported, as the editor's text is
        // not on show to tell the user what the picture holds.
        QVERIFY(harness.find("importPictureSummary")->property("text").toString().contains(QStringLiteral("Ann Lee")));
        QCOMPARE(harness.find("importDropText")->property("text").toString(),
                 QStringLiteral("Drop another quote picture here"));
        harness.click("importAndReplace");
        QTRY_VERIFY(!harness.state().showingQuoteTextImport());
        // The lines show that the draft came through; the four fields after them show that the
        // sheet was carried in the picture too.
        QCOMPARE(importSkus(harness.quote()), lines);
        QCOMPARE(harness.quote().sheet().project, sheet.project);
        QCOMPARE(harness.quote().sheet().phone, sheet.phone);
        QCOMPARE(harness.quote().sheet().number, sheet.number);
        QCOMPARE(harness.quote().sheet().prospectName, sheet.prospectName);
    }

    void picturesReadIntoTheSheetKeepOrReplaceItsCardAndSayWhy()
    {
        ImportSheetHarness harness;
        QVERIFY(harness.show());
        harness.addLines(1);
        // The project names tell the two pages apart later: the checks on "First" and "Second"
        // show which picture the sheet is holding.
        const QByteArray first = importPage(harness.quote().draft(), importSheet("", "", "First", ""));
        harness.addLines(2);
        const QByteArray second = importPage(harness.quote().draft(), importSheet("", "", "Second", ""));
        // Only blanks and a line break: the clipboard has text, but nothing that could be
        // imported.
        QGuiApplication::clipboard()->setText(QStringLiteral("   \n  "));
        // The Import button is below the window with these lines: the pane's own request opens it.
        harness.state().importClipboard();
        QTRY_VERIFY(harness.shows("importText"));
        // Blank text: no import, and Ctrl+Return does nothing.
        QVERIFY(!harness.enabled("importAndReplace"));
        // The shortcut must obey the same rule as the disabled button, or it would be a way round
        // it.
        QTest::keyClick(&harness.view(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(harness.state().showingQuoteTextImport());

        QuotePaneState& state = harness.state();
        // The pictures are handed to the pane's state directly, as bytes, as a file or as missing,
        // so each way in is tried without acting out a drag.
        state.showImportPictureData(first);
        QTRY_VERIFY(harness.shows("importPictureCard"));
        QVERIFY(harness.enabled("importAndReplace"));
        QVERIFY(state.importPicture()->sheet.project == "First");
        // A broken picture keeps the card and says why; a good one replaces it and clears that.
        state.showImportPictureData(importPlainPng());
        QCOMPARE(state.quoteImportError().toStdString(), importNotAQuote);
        QVERIFY(harness.shows("importError"));
        QVERIFY(state.importPicture()->sheet.project == "First");
        state.showImportPictureMissing();
        QCOMPARE(state.quoteImportError(), QStringLiteral("The picture could not be opened."));
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("second.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(second);
        file.close();
        state.showImportPictureFile(QUrl::fromLocalFile(file.fileName()));
        QVERIFY(state.importPicture()->sheet.project == "Second");
        QCOMPARE(state.quoteImportError(), QString());
        // The file does not exist. The error must appear while the card stays on "Second": a
        // failed read never costs the user the picture already there.
        state.showImportPictureFile(QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.png"))));
        QVERIFY(!state.quoteImportError().isEmpty());
        QVERIFY(state.importPicture()->sheet.project == "Second");

        // "Use text instead" goes back to the text the editor held, focused.
        harness.click("useTextInstead");
        QTRY_VERIFY(harness.shows("importText"));
        QVERIFY(!state.hasImportPicture());
        QCOMPARE(state.quoteImportError(), QString());
        QTRY_VERIFY(harness.find("importText")->hasActiveFocus());
        // The blanks the sheet opened with must still be there after three pictures and as many
        // errors, since reading a picture does not touch the editor's text.
        QCOMPARE(state.quoteImportText(), QStringLiteral("   \n  "));

        // Escape always closes without importing.
        const int lines = harness.quote().lineCount();
        QTest::keyClick(&harness.view(), Qt::Key_Escape);
        QTRY_VERIFY(!state.showingQuoteTextImport());
        QCOMPARE(harness.quote().lineCount(), lines);
    }

    void anImportTheQuoteRefusesStaysOnTheSheetUntilTyped()
    {
        ImportSheetHarness harness;
        QVERIFY(harness.show());
        // Any text that is not blank enables the button, so it takes an actual attempt to find out
        // that this is no quote.
        QGuiApplication::clipboard()->setText(QStringLiteral("nothing like a quote"));
        harness.click("importQuote");
        QTRY_VERIFY(harness.shows("importText"));
        harness.click("importAndReplace");
        QTRY_VERIFY(harness.shows("importError"));
        // Only the opening words are compared; what follows is the detail from the text reader.
        QVERIFY(harness.state().quoteImportError().startsWith(QStringLiteral("Unable to import quote. ")));
        QVERIFY(harness.state().showingQuoteTextImport());
        QCOMPARE(harness.state().quoteImportText(), QStringLiteral("nothing like a quote"));
        QTRY_VERIFY(harness.find("importText")->hasActiveFocus());
        // The first edit must take the error away, as it speaks of text that is no longer there.
        QTest::keyClick(&harness.view(), Qt::Key_X);
        QTRY_VERIFY(!harness.shows("importError"));

        // While a Books estimate is being created the sheet takes no input but still closes.
        harness.quote().setIsCreating(true);
        QTRY_VERIFY(!harness.enabled("importText"));
        QVERIFY(!harness.enabled("importDropZone"));
        QVERIFY(!harness.enabled("importAndReplace"));
        QVERIFY(harness.enabled("importCancel"));
        // Calls the import directly, past the disabled button, to show that the state itself
        // refuses while an estimate is being created. The sheet must stay open.
        harness.state().runImport();
        QVERIFY(harness.state().showingQuoteTextImport());
        harness.click("importCancel");
        QTRY_VERIFY(!harness.state().showingQuoteTextImport());
        harness.quote().setIsCreating(false);
    }

    // Reviewing an assistant's quote as a new quote opens the sheet with its text; importing it
    // there is one step the user can undo.
    void aHandOffReviewOpensTheSheetWithItsText()
    {
        ImportSheetHarness harness;
        QVERIFY(harness.show());
        harness.addLines(1);
        harness.model().copyQuoteDraft();
        const QString text = QGuiApplication::clipboard()->text();
        harness.quote().clear();
        nextTurn();
        // The clipboard is overwritten after the quote text has been noted, so a sheet that filled
        // itself from the clipboard would show "unrelated" and fail.
        QGuiApplication::clipboard()->setText(QStringLiteral("unrelated"));
        QuoteHandOffRequest request;
        request.quoteText = text.toStdString();
        request.lines = {{harness.model().allItems().front().sku, Decimal(1)}};
        harness.model().handOffs().receive(request);
        QVERIFY(harness.model().handOffs().reviewNamed(harness.model().handOffs().pendingID(), QStringLiteral("importQuote")));
        QTRY_VERIFY(harness.shows("importText"));
        QCOMPARE(harness.state().quoteImportText(), text);
        // Opening the review alone must leave the quote empty; lines arrive only with the import
        // below.
        QCOMPARE(harness.quote().lineCount(), 0);
        harness.click("importAndReplace");
        QTRY_VERIFY(!harness.state().showingQuoteTextImport());
        QCOMPARE(harness.quote().lineCount(), 1);
        harness.quote().undo();
        QCOMPARE(harness.quote().lineCount(), 0);
    }

    void theSheetDrawsReadablyInLightAndDark()
    {
        // Each scheme gets a new harness, so the sheet is opened afresh in its colours and not
        // recoloured while open.
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            ImportSheetHarness harness;
            QVERIFY(harness.show(scheme));
            const QString suffix = scheme == ThemeScheme::light ? QStringLiteral("light") : QStringLiteral("dark");
            harness.addLines(2);
            harness.model().copyQuoteDraft();
            const QByteArray page = importPage(harness.quote().draft(), importSheet("Ann Lee", "", "Lane kitchen", ""));
            harness.state().importClipboard();
            QTRY_VERIFY(harness.shows("importText"));
            // Puts an error on the sheet so that its text can be measured along with the others.
            harness.state().showImportPictureMissing();
            // Each text against the ground just left of its first line, while it is shown.
            const auto readable = [&harness, &suffix](const QImage& image, const QStringList& names) {
                for (const QString& name : names) {
                    const QQuickItem* item = harness.find(qPrintable(name));
                    QVERIFY2(item && item->isVisible(), qPrintable(name));
                    // The point lies 3 to the left of the item and 6 below its top, so it falls on
                    // the ground beside the first line and not on a letter.
                    const QPointF place = item->mapToScene(QPointF(-3, 6));
                    // The grabbed image is in device pixels while the scene is not: at a ratio of
                    // 2 the point (100, 50) is read at (200, 100).
                    const QColor ground = image.pixelColor((place * image.devicePixelRatio()).toPoint());
                    const QColor ink = item->property("color").value<QColor>();
                    const double ratio = ThemeColor::contrast(ink.name().toStdString(), ground.name().toStdString());
                    QVERIFY2(
                        ratio >= 4.5,
                        qPrintable(QStringLiteral("%1 %2: %3 on %4").arg(suffix, name, ink.name(), ground.name())));
                }
            };
            readable(harness.draw(QStringLiteral("import-text-") + suffix),
                     {QStringLiteral("importTitle"), QStringLiteral("importDropText"), QStringLiteral("importError")});
            // A good picture clears the error, so importError is not among the names measured on
            // this face.
            harness.state().showImportPictureData(page);
            QTRY_VERIFY(harness.shows("importPictureCard"));
            readable(harness.draw(QStringLiteral("import-picture-") + suffix),
                     {QStringLiteral("importPictureSummary"), QStringLiteral("importDropText")});
        }
    }
};

TARNEL_TEST_SUITE(QuoteImportSheetTests);

}  // namespace tarnel::testing

#include "QuoteImportSheetTests.moc"
