/*
 * Exercises CabinetListSheet's two uses of an assistant: asking about lines a match left open, and
 * turning a dropped, pasted or opened picture or PDF into list text. A FakeQuote is the sheet's
 * host and carries the assistant, which is the demo, a ScriptedAnswers whose calls wait until the
 * test allows them, or one taken from a session with a scripted server. Answers arrive later
 * through the event loop, so the tests start the work, wait on the sheet's state with QTRY macros,
 * and only then compare text and messages. State that changes within the call itself is checked
 * straight away, without waiting.
 */
#include "AppTestSupport.h"
#include "HostilePDFs.h"
#include "HostilePictures.h"
#include "ListFixtures.h"
#include "SessionTestSupport.h"

#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/models/cabinetlist/ListPDFFile.h"
#include "app/models/cabinetlist/ListPictureFile.h"
#include "app/models/Blocking.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/session/ListAssistantService.h"
#include "app/platform/QtText.h"
#include "core/assistant/AssistantFailure.h"
#include "core/assistant/ListAssist.h"
#include "core/assistant/ListPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>
#include "support/TryPatience.h"

namespace tarnel::testing {
namespace listreading {
namespace {

// Two lines the rules settle and one they leave open.
constexpr const char* openList = "B30 x2\nSB36\nlazy susan corner 33";

// The picture is blank, yet the demo rows expect 5 lines from it: the count comes from the demo's
// fixed answer, not from anything drawn here.
QByteArray whitePNG()
{
    QImage image(120, 80, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so it must be filled before it is
    // encoded.
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so PNG is named here.
    image.save(&buffer, "PNG");
    return bytes;
}

// Keeps the paths in order, which the first-file test depends on. Callers pass the result as a
// dereferenced temporary, so the mime data is gone once the statement with the drop ends.
std::unique_ptr<QMimeData> droppedFiles(const QStringList& paths)
{
    auto dropped = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths) urls.push_back(QUrl::fromLocalFile(path));
    dropped->setUrls(urls);
    return dropped;
}

// Lets every started file read and reading finish and their answers reach the sheet.
void drained()
{
    // Waiting for the pool does not run this thread's event loop, so answers posted to it are
    // still queued afterwards; the turns that follow deliver them.
    blocking::networkThreadPool().waitForDone();
    nextTurn();
    nextTurn();
}

}  // namespace
}  // namespace listreading

using namespace listreading;

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name without that ending, so the two must be renamed together.
class CabinetListReadingTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theAssistBarFollowsTheAsking();
    void anAnswerForAStoppedAskIsDropped();
    void picturesAndPdfsFillTheListText_data();
    void picturesAndPdfsFillTheListText();
    void aReadingPastTheLimitLeavesTheList_data();
    void aReadingPastTheLimitLeavesTheList();
    void stopKeepsThePagesAlreadyRead();
    void dropsTakeTheFirstFileOnlyWhileTheSheetIsOpen();
    void aCopiedFileThatCannotBeReadSaysSo();
    void theMakersAIReadsThroughTheSession();
};

void CabinetListReadingTests::theAssistBarFollowsTheAsking()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, openList);
    QVERIFY(matchList(sheet));
    // Of the three lines in openList only the lazy susan one is left for the assistant, which is
    // the "1 line" the bar's texts name below.
    QCOMPARE(ListAssist::rows(*sheet.review()).size(), std::size_t(1));
    QVariantMap bar = sheet.property("assistBar").toMap();
    QVERIFY(bar.value("visible").toBool());
    // With no assistant the bar offers the settings in place of the ask button.
    QVERIFY(bar.value("showSettings").toBool());
    QVERIFY(!bar.value("showAsk").toBool());
    QCOMPARE(bar.value("text").toString(), qtText(ListAssist::setup));
    // Without an assistant asking does nothing.
    sheet.ask();
    QVERIFY(!sheet.asking());

    quote.assistant = std::make_shared<DemoListAssistant>();
    // The assistant was put into the quote directly, behind the sheet's back, so the test sends
    // the change signal itself before it reads the bar again.
    Q_EMIT sheet.changed();
    bar = sheet.property("assistBar").toMap();
    QCOMPARE(bar.value("askTitle").toString(), QStringLiteral("Ask the demo about 1 line"));
    QCOMPARE(bar.value("askHelp").toString(), QStringLiteral("The demo answers without contacting anything"));
    QVERIFY(bar.value("text").toString().startsWith(
        QStringLiteral("Tarnel's rules couldn't settle some lines. The demo can suggest items, or lines")));
    sheet.ask();
    QVERIFY(sheet.asking());
    QCOMPARE(sheet.property("assistBar").toMap().value("text").toString(),
             QStringLiteral("The demo is reading 1 line…"));
    QTRY_VERIFY(!sheet.asking());
    QVERIFY(sheet.assistMessage());
    QVERIFY(!sheet.assistFailed());
    bar = sheet.property("assistBar").toMap();
    // Once the answer is in, its message takes the place of the bar's invitation to ask.
    QCOMPARE(bar.value("text").toString(), QString::fromStdString(*sheet.assistMessage()));
    QVERIFY(!bar.value("reading").toBool());
}

// Holds two asks open, stops the first, then lets both answer. Only the second may show.
void CabinetListReadingTests::anAnswerForAStoppedAskIsDropped()
{
    auto script = std::make_shared<ScriptedAnswers>();
    script->answer = [](int call) -> std::string {
        // The call number in the failure tells which ask reached the sheet: a stale answer would
        // read "Answer 1 failed."
        throw AssistantFailure("Answer " + std::to_string(call) + " failed.");
    };
    FakeQuote quote;
    quote.assistant = ScriptedAnswers::assistant(script);
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, openList);
    QVERIFY(matchList(sheet));
    sheet.ask();
    QCOMPARE(sheet.askingName(), std::optional<std::string>("Helper"));
    QCOMPARE(sheet.askingCount(), 1);
    // Waits until the first call has really begun, so that the stop meets a call in progress and
    // not one that was never made.
    QTRY_COMPARE(script->called(), 1);
    const long long generation = sheet.generation();
    sheet.stopAsking();
    QVERIFY(!sheet.asking());
    QVERIFY(!sheet.askingName());
    // Stopping clears the name but leaves the count at its last value, so asking() is what tells
    // whether an ask is running.
    QCOMPARE(sheet.askingCount(), 1);
    QCOMPARE(sheet.generation(), generation + 1);

    sheet.ask();
    QTRY_COMPARE(script->called(), 2);
    // The allowance counts calls from the start: 2 releases the stopped first call as well as the
    // second.
    script->allow(2);
    QTRY_VERIFY(!sheet.asking());
    QCOMPARE(sheet.assistMessage(), std::optional<std::string>("Answer 2 failed."));
    QVERIFY(sheet.assistFailed());
}

// Each row gives a file, what the sheet has to work with, and the outcome. The message need only
// occur somewhere in the sheet's own, while failed and filled must match exactly. In these rows
// they are opposites: a failed reading leaves the text empty.
void CabinetListReadingTests::picturesAndPdfsFillTheListText_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("name");
    // A file size in bytes for a file too big to write out; 0 where the contents are written as
    // they are.
    QTest::addColumn<qint64>("sparse");
    QTest::addColumn<bool>("withCatalog");
    QTest::addColumn<bool>("withAssistant");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("filled");

    QTest::newRow("a picture") << whitePNG() << "list.png" << qint64(0) << true << true
                               << "The demo read 5 lines from the picture." << false << true;
    QTest::newRow("a HEIC picture") << QByteArray::fromStdString(HostilePictures::heicOf(whitePNG().toStdString()))
                                    << "list.heic" << qint64(0) << true << true
                                    << "The demo read 5 lines from the picture." << false << true;
    // Cutting a long PDF short is not a failure: the pages read still fill the list, and the
    // message tells of the rest.
    QTest::newRow("a 25-page PDF reads its first 10")
        << listPDF(25) << "list.pdf" << qint64(0) << true << true
        << "The PDF has 25 pages; only the first 10 were read." << false << true;
    // The 900 spaces push the PDF header to byte 900, and the name claims a PNG. It must still be
    // read as a PDF, so the contents decide, not the name. Two pages at the demo's 5 lines each
    // make 10.
    QTest::newRow("a PDF header at byte 900 whatever the name")
        << QByteArray(900, ' ') + listPDF(2) << "scan.png" << qint64(0) << true << true
        << "The demo read 10 lines from pages 1 and 2 of the PDF." << false << true;
    QTest::newRow("an all-blank PDF") << listPDF(3, {1, 2, 3}) << "blank.pdf" << qint64(0) << true << true
                                      << qtText(ListPDFFile::blank) << true << false;
    QTest::newRow("a PDF whose page tree lists itself")
        << HostilePDFs::selfListing() << "loop.pdf" << qint64(0) << true << true
        << qtText(ListPictureFile::damagedPDF) << true << false;
    // The contents would be a good list line if typed, but as a file they are neither picture nor
    // PDF and must not be taken as text.
    QTest::newRow("a text file") << QByteArray("B30 x2\n") << "notes.txt" << qint64(0) << true << true
                                 << qtText(ListPictureFile::unreadable) << true << false;
    // The size is 2,147,483,648 bytes, one more than a 32-bit int holds, so the product has to
    // start from a qint64.
    QTest::newRow("a 2 GB file, refused unread") << QByteArray() << "huge.pdf" << qint64(2) * 1024 * 1024 * 1024 << true
                                                 << true << qtText(ListPictureFile::fileTooLarge) << true << false;
    // This row and the next use the picture that succeeds above, so the missing catalog or
    // assistant alone causes the failure.
    QTest::newRow("no catalog") << whitePNG() << "list.png" << qint64(0) << false << true
                                << qtText(CabinetListSheet::noCatalog) << true << false;
    QTest::newRow("no assistant") << whitePNG() << "list.png" << qint64(0) << true << false
                                  << qtText(ListPicture::setup) << true << false;
}

void CabinetListReadingTests::picturesAndPdfsFillTheListText()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, name);
    QFETCH(qint64, sparse);
    QFETCH(bool, withCatalog);
    QFETCH(bool, withAssistant);
    QFETCH(QString, message);
    QFETCH(bool, failed);
    QFETCH(bool, filled);
    // The file read for ever is refused at a short bound; the others read at the real ones.
    std::optional<HostilePDFs::ShortBounds> bounds;
    // Only the self-listing PDF sets the short bounds. The optional is declared before the sheet,
    // so they last for the whole reading and end after the sheet is destroyed.
    if (contents == HostilePDFs::selfListing()) bounds.emplace();
    QTemporaryDir folder;
    const QString path = writtenListFile(folder, name, contents, sparse);
    FakeQuote quote;
    if (withAssistant) quote.assistant = std::make_shared<DemoListAssistant>();
    CabinetListSheet sheet(quote.host(), withCatalog ? listCatalog() : SharedInventoryItems(), 1, "");
    // The drop is accepted even in the rows that fail: true means the file was taken, and the
    // failure comes later as the picture message.
    QVERIFY(sheet.dropPicture(*droppedFiles({path})));
    // Drawing ten pages takes seconds on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(sheet.pictureMessage(), 60000);
    QTRY_VERIFY(!sheet.picturing());
    QVERIFY2(QString::fromStdString(*sheet.pictureMessage()).contains(message),
             qPrintable(QString::fromStdString(*sheet.pictureMessage())));
    QCOMPARE(sheet.pictureFailed(), failed);
    QCOMPARE(!sheet.text().empty(), filled);
    // Success and failure alike must leave no reading or reader behind.
    QVERIFY(!sheet.pdfReading());
    QVERIFY(!sheet.pictureReader());
}

void CabinetListReadingTests::aReadingPastTheLimitLeavesTheList_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("name");
    QTest::newRow("a picture") << whitePNG() << "list.png";
    QTest::newRow("a PDF") << listPDF(2) << "list.pdf";
}

// The lines a picture or PDF gives are added to the list only within the list's limit: past it,
// the list stays as it was and the picture bar says why.
void CabinetListReadingTests::aReadingPastTheLimitLeavesTheList()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString path = writtenListFile(folder, name, contents);
    FakeQuote quote;
    quote.assistant = std::make_shared<DemoListAssistant>();
    // This leaves room for 3 characters: with a limit of 100,000 the text is 99,997 long. The
    // demo's five lines cannot fit, whatever they say.
    const std::string nearlyFull(CabinetListSheet::maxText - 3, 'x');
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, nearlyFull);
    QVERIFY(sheet.dropPicture(*droppedFiles({path})));
    QTRY_VERIFY_WITH_TIMEOUT(sheet.pictureMessage(), 60000);
    QTRY_VERIFY(!sheet.picturing());
    // The reading is refused whole; no part of it is added to use up the last 3 characters.
    QCOMPARE(sheet.text(), nearlyFull);
    QCOMPARE(sheet.pictureMessage(), std::optional<std::string>(CabinetListSheet::readingTooLong()));
    QVERIFY(sheet.pictureFailed());
    QCOMPARE(QString::fromStdString(CabinetListSheet::readingTooLong()),
             QStringLiteral("That reading is too long to add. A cabinet list takes at most 100,000 characters, so "
                            "the list is as it was."));
}

void CabinetListReadingTests::stopKeepsThePagesAlreadyRead()
{
    auto script = std::make_shared<ScriptedAnswers>();
    // Call 2 answers {"lines":["B30 x2"],"note":null}, so the quantity in each list line shows
    // which page's call gave it.
    script->answer = [](int call) { return R"({"lines":["B30 x)" + std::to_string(call) + R"("],"note":null})"; };
    // Set before the reading starts, so pages 1 to 3 answer without a wait and page 4 is the first
    // one held.
    script->allow(3);
    FakeQuote quote;
    quote.assistant = ScriptedAnswers::assistant(script);
    QTemporaryDir folder;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, "");
    sheet.readFile(QUrl::fromLocalFile(writtenListFile(folder, QStringLiteral("list.pdf"), listPDF(5))));
    QVERIFY(sheet.picturing());
    QCOMPARE(sheet.property("pictureStatus").toString(), QStringLiteral("Opening the PDF…"));
    // Page 4 waits for an answer that never comes; pages 1 to 3 were read.
    QTRY_VERIFY(sheet.pdfPage() == CabinetListSheet::PageProgress({4, 5}) && sheet.pdfPagesRead().read.size() == 3);
    QCOMPARE(sheet.property("pictureStatus").toString(), QStringLiteral("Helper is reading page 4 of 5…"));
    // The text stage cannot match while a reading runs.
    sheet.setText("B30");
    QVERIFY(!sheet.canMatch());
    // Emptied again so that the text after the stop holds nothing but the lines read from the
    // pages.
    sheet.setText("");

    // The lines already read reach the text within this call, which is why the checks below do not
    // wait.
    sheet.stop();
    QVERIFY(!sheet.picturing());
    QCOMPARE(sheet.text(), std::string("B30 x1\nB30 x2\nB30 x3"));
    QVERIFY(sheet.pictureMessage()->starts_with("Stopped before page 4. Helper read 3 lines from pages 1, 2, and 3"));
    drained();
    QCOMPARE(sheet.text(), std::string("B30 x1\nB30 x2\nB30 x3"));
    // Pages 1 to 4 made a call each; after the stop page 5 was never asked about.
    QCOMPARE(script->called(), 4);
}

void CabinetListReadingTests::dropsTakeTheFirstFileOnlyWhileTheSheetIsOpen()
{
    auto script = std::make_shared<ScriptedAnswers>();
    script->answer = [](int) { return ListPicture::demoAnswer(); };
    FakeQuote quote;
    quote.assistant = ScriptedAnswers::assistant(script);
    QTemporaryDir folder;
    const QString picture = writtenListFile(folder, QStringLiteral("list.png"), whitePNG());
    const QString pdf = writtenListFile(folder, QStringLiteral("list.pdf"), listPDF(2));

    CabinetListSheet sheet(quote.host(), listCatalog(), 1, "");
    // Both files could be read, so the single call and the message about a picture, not pages,
    // show that the second was passed over.
    QVERIFY(sheet.dropPicture(*droppedFiles({picture, pdf})));
    QTRY_VERIFY(sheet.picturing());
    QCOMPARE(sheet.property("pictureStatus").toString(), QStringLiteral("Helper is reading the picture…"));
    // A drop while a reading runs is refused; one without a file, picture or PDF too.
    QVERIFY(!sheet.dropPicture(*droppedFiles({pdf})));
    script->allow(1);
    QTRY_VERIFY(!sheet.picturing());
    QVERIFY(!sheet.pdfReading());
    QCOMPARE(script->called(), 1);
    QVERIFY(QString::fromStdString(*sheet.pictureMessage())
                .startsWith(QStringLiteral("Helper read 5 lines from the picture.")));
    QMimeData words;
    words.setText(QStringLiteral("B30"));
    QVERIFY(!sheet.dropPicture(words));

    // Picture data without a file; empty data says the picture could not be opened.
    CabinetListSheet another(quote.host(), listCatalog(), 1, "");
    // With no URLs the sheet goes by the format and its bytes. Empty bytes are still accepted as a
    // drop, and the error arrives later as a message.
    QVERIFY(another.dropPicture(
        {}, CabinetListSheet::dropFormat({QStringLiteral("text/plain"), QStringLiteral("image/png")}), QByteArray()));
    QTRY_COMPARE(another.pictureMessage(), std::optional<std::string>(ListPictureFile::unreadable));

    // A file that arrives after the sheet closed is not read.
    CabinetListSheet closing(quote.host(), listCatalog(), 1, "");
    QVERIFY(closing.dropPicture(*droppedFiles({picture})));
    // Closes before the event loop has turned, so the file's contents have not reached the sheet
    // yet.
    closing.close();
    drained();
    QVERIFY(!closing.picturing());
    QVERIFY(!closing.pictureMessage());
    // All three sheets share this script, so the count of 1 is still the first sheet's picture:
    // neither later drop asked the assistant.
    QCOMPARE(script->called(), 1);
}

void CabinetListReadingTests::aCopiedFileThatCannotBeReadSaysSo()
{
    QTemporaryDir folder;
    FakeQuote quote;
    quote.assistant = std::make_shared<DemoListAssistant>();
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, "");
    QMimeData clipboard;
    // filePath only builds a path and creates nothing, so the folder exists but the file does not.
    clipboard.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.png")))});
    sheet.pastePicture(clipboard);
    QCOMPARE(sheet.pictureMessage(), std::optional<std::string>(ListPictureFile::copiedUnreadable));
    QVERIFY(sheet.pictureFailed());

    QMimeData empty;
    // A clipboard with nothing on it gets a message of its own, which replaces the one about the
    // unreadable file.
    sheet.pastePicture(empty);
    QCOMPARE(sheet.pictureMessage(), std::optional<std::string>(ListPictureFile::noPicture));
}

// Reads a picture with the session's own assistant, from a stored connection through the scripted
// server to the list text.
void CabinetListReadingTests::theMakersAIReadsThroughTheSession()
{
    SessionFixture fixture;
    fixture.store(fixture.connection("stored"));
    // The reply is JSON within JSON: its text field is a string that itself holds the object with
    // the lines, hence the escaped quotes.
    fixture.server.on("POST", "/api/tarnel/assistant",
                      Answer::json(200, R"({"text":"{\"lines\":[\"B30 x2\",\"SB36\"],\"note\":null}"})"));
    PlanwrightPaymentModel& session = fixture.start();
    const std::shared_ptr<ListAssistant> live = listAssistant(session);
    QVERIFY(live);
    QVERIFY(!DemoListAssistant::is(*live));

    FakeQuote quote;
    quote.assistant = live;
    QTemporaryDir folder;
    // Starts with a line already in the list, to show that a reading is added below the text and
    // does not replace it.
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, "W3030");
    sheet.readFile(QUrl::fromLocalFile(writtenListFile(folder, QStringLiteral("list.png"), whitePNG())));
    QVERIFY(sheet.picturing());
    QTRY_VERIFY(!sheet.picturing());
    QCOMPARE(sheet.text(), std::string("W3030\nB30 x2\nSB36"));
    // The 22 is the length of " read 2 lines from the", so the comparison ends exactly there and
    // leaves the rest of the message open.
    QCOMPARE(sheet.pictureMessage()->substr(0, live->name().size() + 22), live->name() + " read 2 lines from the");
    QCOMPARE(fixture.requestsTo("/api/tarnel/assistant"), std::size_t(1));

    session.useDemo();
    // The assistant is fetched from the session again, because the pointer taken before the switch
    // still refers to the live one.
    QVERIFY(DemoListAssistant::is(*listAssistant(session)));
}

TARNEL_TEST_SUITE(CabinetListReadingTests);

}  // namespace tarnel::testing

#include "CabinetListReadingTests.moc"
