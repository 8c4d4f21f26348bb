#include "AppTestSupport.h"

#include "ListFixtures.h"

#include "app/models/cabinetlist/CabinetListSheet.h"
#include "core/cabinetlist/Catalog.h"
#include "support/GeneratedCabinetCatalog.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include "support/TryPatience.h"

namespace tarnel::testing {
namespace listsheet {
namespace {

constexpr const char* list = "B30 x2\nW3030\nSB36";

}  // namespace
}  // namespace listsheet

using namespace listsheet;

class CabinetListSheetTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matchingNeedsACatalogAndCabinets_data();
    void matchingNeedsACatalogAndCabinets();
    void aQuoteChangedUnderTheSheetKeepsTheList();
    void anAddEndsByClosingOrSayingWhyNot();
    void aCatalogDuringAnAddIsParkedThenMatched();
    void splittingAndJoiningRewriteTheText();
    void oneCatalogIndexServesTheWholeReview();
    void aTickAnEditAndAPickTellOnlyTheirRow();
    void theLineMenuIsToldOfAnotherLineOnly();
    void aRematchKeepsTheListedRowsAndANewListStartsAnew();
    void aTextPastTheLimitIsRefused();
    void aTextPastTheLimitIsRefusedAsTheSheetOpens();
    void aListDroppedAfterTheTextStartsOnANewLine_data();
    void aListDroppedAfterTheTextStartsOnANewLine();
    void aChangeDuringAMatchDropsItsResult_data();
    void aChangeDuringAMatchDropsItsResult();
    void theEventLoopTurnsWhileALongListIsMatched();
};

void CabinetListSheetTests::matchingNeedsACatalogAndCabinets_data()
{
    QTest::addColumn<bool>("withCatalog");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("no catalog") << false << list << QString::fromLatin1(CabinetListSheet::noCatalog.data());
    QTest::newRow("greetings only") << true << "Hi there,\nThanks!\n"
                                    << QString::fromLatin1(CabinetListSheet::noCabinets.data());
    QTest::newRow("a list") << true << list << QString();
}

void CabinetListSheetTests::matchingNeedsACatalogAndCabinets()
{
    QFETCH(bool, withCatalog);
    QFETCH(QString, text);
    QFETCH(QString, error);
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), withCatalog ? listCatalog() : SharedInventoryItems(), 1, text.toStdString());
    QVERIFY(matchList(sheet));
    QCOMPARE(QString::fromStdString(sheet.error().value_or("")), error);
    QCOMPARE(sheet.review().has_value(), error.isEmpty());
    QCOMPARE(QString::fromStdString(sheet.text()), text);
    // An edit clears the error line.
    sheet.setText(sheet.text() + " ");
    QVERIFY(!sheet.error());
    QVERIFY(!CabinetListSheet(quote.host(), listCatalog(), 1, " \n\t\n").canMatch());
}

void CabinetListSheetTests::aQuoteChangedUnderTheSheetKeepsTheList()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, list);
    QVERIFY(matchList(sheet));
    sheet.setQuantity(0, Decimal(3));
    const CabinetListReview reviewed = *sheet.review();
    quote.current = false;
    sheet.add();
    QCOMPARE(quote.adds, 0);
    QCOMPARE(quote.dismissed, 0);
    QVERIFY(!sheet.adding());
    QVERIFY(sheet.review() == reviewed);
    QCOMPARE(sheet.addError(), std::optional<std::string>(CabinetListSheet::otherQuote));
}

void CabinetListSheetTests::anAddEndsByClosingOrSayingWhyNot()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, list);
    QVERIFY(matchList(sheet));
    sheet.add();
    QVERIFY(sheet.adding());
    QCOMPARE(quote.adds, 1);
    QCOMPARE(static_cast<int>(quote.added.size()), 3);
    QVERIFY(quote.stillValid());
    // A second press while the first add runs adds nothing more; splitting and joining wait too.
    sheet.add();
    const std::string text = sheet.text();
    sheet.join(0);
    sheet.split(0, {"B30", "B15"});
    QCOMPARE(quote.adds, 1);
    QCOMPARE(sheet.text(), text);

    const CabinetListReview reviewed = *sheet.review();
    quote.done(false);
    QVERIFY(!sheet.adding());
    QCOMPARE(sheet.addError(), std::optional<std::string>(CabinetListSheet::notAdded));
    QVERIFY(sheet.review() == reviewed);

    sheet.add();
    QVERIFY(!sheet.addError());
    quote.done(true);
    QCOMPARE(quote.dismissed, 1);
}

void CabinetListSheetTests::aCatalogDuringAnAddIsParkedThenMatched()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, list);
    QVERIFY(matchList(sheet));
    QVERIFY(sheet.review()->rows()[1].choice);
    sheet.add();
    const CabinetListReview reviewed = *sheet.review();
    // The newer catalog lacks the wall cabinet: parked while the add is in flight.
    sheet.catalogChanged(listCatalog(false), 2);
    QVERIFY(sheet.hasNewer());
    QVERIFY(sheet.review() == reviewed);
    QVERIFY(!quote.stillValid());
    quote.done(false);
    QVERIFY(!sheet.hasNewer());
    QCOMPARE(sheet.addError(), std::optional<std::string>(CabinetListSheet::resynced));
    QVERIFY(!sheet.review()->rows()[1].choice);
    QCOMPARE(sheet.review()->items().size(), std::size_t(3));

    // Outside an add a new revision matches the open review again at once; the same revision does nothing.
    const cabinetlist::Catalog* index = sheet.catalogIndex();
    sheet.catalogChanged(listCatalog(), 2);
    QCOMPARE(sheet.catalogIndex(), index);
    sheet.catalogChanged(listCatalog(), 3);
    QVERIFY(sheet.catalogIndex() != index);
    QVERIFY(sheet.review()->rows()[1].choice);
}

void CabinetListSheetTests::splittingAndJoiningRewriteTheText()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, "B30 B15\nSB36");
    QVERIFY(matchList(sheet));
    sheet.openSearch(1);
    sheet.openSplit(0);
    QCOMPARE(sheet.splitText(), std::string("B30 B15"));
    QCOMPARE(sheet.splitIndex(), std::optional<int>(0));
    QVERIFY(!sheet.searchIndex());

    sheet.setSplitText("B30 x2\n\n  \n  B15");
    QCOMPARE(sheet.splitLines(), (std::vector<std::string>{"B30 x2", "  B15"}));
    const long long generation = sheet.generation();
    QSignalSpy textTold(&sheet, &CabinetListSheet::textChanged);
    sheet.split(0, sheet.splitLines());
    QCOMPARE(textTold.count(), 1);
    QVERIFY(!sheet.splitIndex());
    QVERIFY(sheet.generation() > generation);
    QCOMPARE(static_cast<int>(sheet.review()->rows().size()), 3);
    QVERIFY(sheet.text().find("B30 x2") != std::string::npos);

    sheet.join(0);
    QCOMPARE(QString::fromStdString(sheet.review()->pastedRow(0)->text).simplified(), QStringLiteral("B30 x2 B15"));
    // Going back shows the rewritten text, not the text as first pasted.
    sheet.editText();
    QVERIFY(!sheet.review());
    QVERIFY(QString::fromStdString(sheet.text()).simplified().startsWith(QStringLiteral("B30 x2 B15")));

    // A join the review refuses only closes the split editor.
    QVERIFY(matchList(sheet));
    sheet.openSplit(1);
    const CabinetListReview before = *sheet.review();
    sheet.join(5);
    QVERIFY(!sheet.splitIndex());
    QVERIFY(sheet.review() == before);
}

void CabinetListSheetTests::oneCatalogIndexServesTheWholeReview()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, list);
    const cabinetlist::Catalog* index = sheet.catalogIndex();
    QVERIFY(index);
    QVERIFY(matchList(sheet));
    sheet.openSearch(0);
    sheet.setSearchQuery("sink");
    QCOMPARE(sheet.searchResults().at(0).sku, std::string("SB36"));
    sheet.choose(0, sheet.searchResults().at(0));
    QVERIFY(!sheet.searchIndex());
    sheet.split(1, {"W3030", "B15"});
    sheet.setProductLine("X");
    sheet.editText();
    QVERIFY(matchList(sheet));
    QCOMPARE(sheet.catalogIndex(), index);
    QVERIFY(&sheet.review()->items() == &index->items());
}

namespace listsheet {
namespace {

// The rows each dataChanged since the last call named, in order.
std::vector<int> toldRows(QSignalSpy& changed)
{
    std::vector<int> rows;
    for (const QList<QVariant>& arguments : changed)
        for (int row = arguments[0].toModelIndex().row(); row <= arguments[1].toModelIndex().row(); ++row)
            rows.push_back(row);
    changed.clear();
    return rows;
}

}  // namespace
}  // namespace listsheet

void CabinetListSheetTests::aTickAnEditAndAPickTellOnlyTheirRow()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, "B30 x2\nW3030\nSB36\nzz99 special order");
    CabinetListRowList& rows = sheet.rows();
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(rows.rowCount(), 0);
    QVERIFY(matchList(sheet));
    QCOMPARE(rows.rowCount(), 4);
    QCOMPARE(rows.index(1).data(CabinetListRowList::RowRole).value<CabinetListRow>(),
             CabinetListRow::of(*sheet.review(), 1, "USD"));
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    // The editor and the lists the view makes anew are told only when theirs changes.
    QSignalSpy textTold(&sheet, &CabinetListSheet::textChanged);
    QSignalSpy countsTold(&sheet, &CabinetListSheet::countsChanged);
    QSignalSpy linesTold(&sheet, &CabinetListSheet::productLinesChanged);
    QSignalSpy setAsideTold(&sheet, &CabinetListSheet::ignoredRowsChanged);
    const QList<CabinetListCount> counts = sheet.property("counts").value<QList<CabinetListCount>>();

    sheet.setIncluded(1, false);
    QCOMPARE(toldRows(changed), std::vector<int>{1});
    QVERIFY(!rows.row(1).included);
    sheet.setQuantityText(2, QStringLiteral("3"));
    QCOMPARE(toldRows(changed), std::vector<int>{2});
    QCOMPARE(rows.row(2).quantity, QStringLiteral("3"));
    const InventoryItem picked = listCatalog()->front();
    sheet.choose(3, picked);
    QCOMPARE(toldRows(changed), std::vector<int>{3});
    QCOMPARE(rows.row(3).sku, QString::fromStdString(picked.sku));
    QCOMPARE(rows.row(3).mark, QStringLiteral("picked"));
    QCOMPARE(countsTold.count(), 1);
    QVERIFY(sheet.property("counts").value<QList<CabinetListCount>>() != counts);
    QCOMPARE(textTold.count() + linesTold.count() + setAsideTold.count(), 0);
    // What the view does not list stays untold.
    sheet.openSearch(0);
    sheet.setReplacing(true);
    QVERIFY(toldRows(changed).empty());
    QCOMPARE(reset.count(), 0);
}

void CabinetListSheetTests::theLineMenuIsToldOfAnotherLineOnly()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(),
                           std::make_shared<const std::vector<InventoryItem>>(generatedCabinetCatalog(2)), 1,
                           "B30_SW\nW3030_SW\nSB36");
    QVERIFY(matchList(sheet));
    QCOMPARE(sheet.property("productLine").toString(), QStringLiteral("SW"));
    QSignalSpy linesTold(&sheet, &CabinetListSheet::productLinesChanged);
    sheet.setIncluded(0, false);
    QCOMPARE(linesTold.count(), 0);
    sheet.chooseProductLine(QStringLiteral("GS"));
    QCOMPARE(linesTold.count(), 1);
    QCOMPARE(sheet.property("productLine").toString(), QStringLiteral("GS"));
    // The same line again changes nothing the menu shows.
    sheet.chooseProductLine(QStringLiteral("GS"));
    QCOMPARE(linesTold.count(), 1);
}

void CabinetListSheetTests::aRematchKeepsTheListedRowsAndANewListStartsAnew()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, "B30 B15\nSB36");
    CabinetListRowList& rows = sheet.rows();
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(matchList(sheet));
    const int before = rows.rowCount();
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);

    sheet.split(0, {"B30", "B15", "W3030"});
    QCOMPARE(rows.rowCount(), static_cast<int>(sheet.review()->rows().size()));
    QVERIFY(rows.rowCount() > before);
    QCOMPARE(inserted.count(), 1);
    for (int row = 0; row < rows.rowCount(); ++row)
        QCOMPARE(rows.row(static_cast<std::size_t>(row)), CabinetListRow::of(*sheet.review(), row, "USD"));
    // A row rewritten as a line that is not an item leaves the list.
    sheet.split(1, {"Thanks!"});
    QCOMPARE(rows.rowCount(), static_cast<int>(sheet.review()->rows().size()));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(reset.count(), 0);

    sheet.editText();
    QCOMPARE(rows.rowCount(), 0);
    QVERIFY(rows.empty());
    QVERIFY(matchList(sheet));
    QCOMPARE(reset.count(), 2);
    QCOMPARE(rows.rowCount(), static_cast<int>(sheet.review()->rows().size()));
}

void CabinetListSheetTests::aTextPastTheLimitIsRefused()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, list);
    QSignalSpy textTold(&sheet, &CabinetListSheet::textChanged);
    sheet.setText(std::string(CabinetListSheet::maxText + 1, 'x'));
    QCOMPARE(sheet.text(), std::string(list));
    // The editor that showed the refused text takes the list back.
    QCOMPARE(textTold.count(), 1);
    QCOMPARE(sheet.error(), std::optional<std::string>(CabinetListSheet::tooLong()));
    QCOMPARE(QString::fromStdString(CabinetListSheet::tooLong()),
             QStringLiteral("That's too long to paste. A cabinet list takes at most 100,000 characters, so the "
                            "list is as it was."));
    // The limit counts what the text would be: what a selection replaces is not counted.
    const int length = static_cast<int>(CabinetListSheet::maxText) - 10;
    QVERIFY(!sheet.takesPaste(length, 0, QString(11, QLatin1Char('x'))));
    QVERIFY(sheet.takesPaste(length, 1, QString(11, QLatin1Char('x'))));
    sheet.setText(std::string(CabinetListSheet::maxText, 'x'));
    QCOMPARE(sheet.text().size(), CabinetListSheet::maxText);
    QVERIFY(!sheet.error());
}

// The limit holds for the text the sheet opens with: one past it opens the sheet empty, saying why.
void CabinetListSheetTests::aTextPastTheLimitIsRefusedAsTheSheetOpens()
{
    FakeQuote quote;
    const CabinetListSheet past(quote.host(), listCatalog(), 1, std::string(CabinetListSheet::maxText + 1, 'x'));
    QCOMPARE(past.text(), std::string());
    QCOMPARE(past.error(), std::optional<std::string>(CabinetListSheet::tooLong()));
    QVERIFY(!past.canMatch());
    // The limit counts characters as the editor does, not bytes: 100,000 of "é" fit.
    std::string accents;
    for (std::size_t count = 0; count < CabinetListSheet::maxText; ++count) accents += "\u00e9";
    const CabinetListSheet atTheLimit(quote.host(), listCatalog(), 1, accents);
    QCOMPARE(atTheLimit.text(), accents);
    QVERIFY(!atTheLimit.error());
}

void CabinetListSheetTests::aListDroppedAfterTheTextStartsOnANewLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("put");

    QTest::newRow("after the last character") << "3 B30" << 5 << "2 B24" << "\n2 B24";
    QTest::newRow("below a last line break") << "3 B30\n" << 6 << "2 B24" << "2 B24";
    QTest::newRow("a list that starts with a line break") << "3 B30" << 5 << "\n2 B24" << "\n2 B24";
    QTest::newRow("within the text") << "3 B30\nW3030" << 5 << "2 B24\n" << "2 B24\n";
    QTest::newRow("at the start") << "3 B30" << 0 << "2 B24 " << "2 B24 ";
    QTest::newRow("into an empty list") << "" << 0 << "2 B24" << "2 B24";
    QTest::newRow("nothing dropped after the text") << "3 B30" << 5 << "" << "";
    // The line break counts toward the limit: a list that just fits within the text does not after it.
    const QString nearlyFull(static_cast<int>(CabinetListSheet::maxText) - 5, QLatin1Char('x'));
    QTest::newRow("up to the limit within the text") << nearlyFull << 0 << "2 B24" << "2 B24";
    QTest::newRow("refused past the limit") << nearlyFull << static_cast<int>(nearlyFull.size()) << "2 B24" << "";
}

// A list dropped after the last character is put on a line of its own, not joined to the last
// line; anywhere else it goes in as it was dragged. What would pass the limit is refused.
void CabinetListSheetTests::aListDroppedAfterTheTextStartsOnANewLine()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, dropped);
    QFETCH(QString, put);
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, text.toStdString());
    QCOMPARE(sheet.droppedText(at, dropped), put);
    const bool refused = put.isEmpty() && !dropped.isEmpty();
    QCOMPARE(sheet.error(), refused ? std::optional<std::string>(CabinetListSheet::tooLong()) : std::nullopt);
}

void CabinetListSheetTests::aChangeDuringAMatchDropsItsResult_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<std::size_t>("rows");
    // What happens while "B30 x2 / W3030 / SB36" is matched, and the rows of the review that comes.
    QTest::newRow("a newer paste, matched") << 0 << std::size_t(1);
    QTest::newRow("back to the text") << 1 << std::size_t(0);
    QTest::newRow("a newer catalog, matched again") << 2 << std::size_t(3);
    QTest::newRow("the sheet closed") << 3 << std::size_t(0);
}

// A match runs on the thread pool; what changes before its result comes makes that result stale.
void CabinetListSheetTests::aChangeDuringAMatchDropsItsResult()
{
    QFETCH(int, change);
    QFETCH(std::size_t, rows);
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, list);
    sheet.match();
    QVERIFY(sheet.matching());
    QVERIFY(!sheet.canMatch());
    QVERIFY(!sheet.review());
    const std::function<void()> changes[] = {
        [&] { sheet.setText("W3030"); },
        [&] { sheet.editText(); },
        [&] { sheet.catalogChanged(listCatalog(false), 2); },
        [&] { sheet.close(); },
    };
    changes[change]();
    if (change == 0) {
        QVERIFY(!sheet.matching());
        QVERIFY(sheet.canMatch());
        sheet.match();
    }
    QTRY_VERIFY(!sheet.matching());
    QCOMPARE(sheet.review() ? sheet.review()->rows().size() : std::size_t(0), rows);
    if (change == 0) QCOMPARE(sheet.review()->text(), std::string("W3030"));
    // The newer catalog has no wall cabinet: the review is of it, not of the one the match began with.
    if (change == 2) QVERIFY(!sheet.review()->rows()[1].choice);
}

// The GUI thread's event loop keeps turning while two thousand lines are matched: a timer set
// before the match fires while it is still running.
void CabinetListSheetTests::theEventLoopTurnsWhileALongListIsMatched()
{
    std::string text;
    for (int line = 0; line < 2000; ++line)
        text += line % 2 == 0 ? "SB36 x3 right door, soft close\n" : "B30 x2 two doors\n";
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), listCatalog(), 1, text);
    // The match runs on the thread pool: the call returns before there is a review, so the
    // windows' events go on meanwhile (a timer's turn could come after a fast pool's answer).
    sheet.match();
    QVERIFY(sheet.matching());
    QVERIFY(!sheet.review());
    QVERIFY(QTest::qWaitFor([&sheet] { return !sheet.matching(); }, 60000));
    QVERIFY(sheet.review());
    QVERIFY(sheet.review()->rows().size() >= 2000);
}

TARNEL_TEST_SUITE(CabinetListSheetTests);

}  // namespace tarnel::testing

#include "CabinetListSheetTests.moc"
