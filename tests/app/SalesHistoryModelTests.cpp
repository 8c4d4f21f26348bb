// The sales history model through the session's service against the loopback Planwright: reading
// on over empty pages, older pages without repeats, a server without the history, the demo history
// and its filter, and opening an entry.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "app/models/history/SalesHistoryModel.h"
#include "app/models/session/SalesHistoryService.h"
#include "core/common/Text.h"
#include "core/history/SalesHistory.h"
#include "support/HeldClock.h"
#endif

#include <QSignalSpy>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// Shared by the scripted answers and by the filter in befores(), so both speak of the same
// requests.
constexpr const char* historyPath = "/api/tarnel/history";

// The id is pasted in unescaped, so it must hold no quote or backslash. The kind is a checkout
// whatever filter a test sets, and the amount of "5" is what a card later shows as $5.00.
std::string entry(const std::string& id) { return R"({"id":")" + id + R"(","amount":"5","kind":"checkout"})"; }

// Both arguments are raw JSON: entries is a comma-separated run of objects or nothing, and next is
// a bare number or null. history("", "50") gives an empty page whose cursor is 50, while the
// default null ends the paging.
Answer history(const std::string& entries, const std::string& next = "null")
{
    return Answer::json(200, R"({"entries":[)" + entries + R"(],"next":)" + next + R"(,"checkouts":true,"refunds":true})");
}

std::vector<std::string> ids(const SalesHistoryModel& model)
{
    std::vector<std::string> found;
    for (const auto& each : model.entries()) found.push_back(each.id);
    return found;
}

// Members are built in this order and destroyed in reverse. The session needs the fixture, and the
// model needs the session and the clock, so the model must stay last. The empty second argument
// stands where the demo tests pass their demo callback.
struct LiveHistory {
    HeldClock clock;
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    SalesHistoryModel model{salesHistoryService(session), {}, clock, "America/New_York"};

    LoopbackServer& server() { return fixture.server; }
    // Gives one item for each history request, in the order of the server's log, and skips
    // requests to other paths. A request without a before is recorded as "-", so a first page
    // can't be mistaken for a missing request.
    std::vector<std::string> befores() const
    {
        std::vector<std::string> found;
        for (const auto& request : fixture.server.requests()) {
            if (request.path != historyPath) continue;
            std::string before = "-";
            for (const auto& [name, value] : request.queryItems())
                if (name == "before") before = value;
            found.push_back(before);
        }
        return found;
    }
    void settle()
    {
        // The qualified name reaches the fixture's function; a bare settle() would call this one
        // again without end.
        SessionFixture::settle();
        deliverPosted();
    }
};

// A service in demo mode that reads nothing.
SalesHistoryService demoService(int& reads)
{
    SalesHistoryService service;
    service.isDemo = [] { return true; };
    service.isPreview = [] { return false; };
    service.message = [] { return std::optional<std::string>(); };
    service.access = [] { return std::optional<ServerAccess>(); };
    // A fixed key and a fixed count of account checks keep the sign-in looking the same for the
    // whole test.
    service.signInKey = [] { return std::string("A|B"); };
    service.accountChecks = [] { return std::int64_t{0}; };
    service.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
    service.watch = [](QObject*, std::function<void()>) {};
    // The count goes up before the pool is used, so a call shows at once even if its page is never
    // awaited. The counter is held by reference and must outlive the service and the model that
    // takes it.
    service.read = [&reads](const ServerAccess&, SalesHistoryFilter, std::optional<std::int64_t>, std::string) {
        ++reads;
        return startOnThreadPool([]() -> SalesHistoryPage { return {}; });
    };
    return service;
}

}  // namespace
#endif

// Qt Test runs the private slots as separate tests in the order they are declared. Each one builds
// its own model and clock, so nothing carries over between them.
class SalesHistoryModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fiveEmptyPagesStopWithTheCursorKept();
    void olderPagesAppendOnlyNewEntriesAndAFailureEmptiesTheList();
    void aServerWithoutTheHistorySaysItIsNotAvailable();
    void theDemoHistoryFiltersAndAReversedSpanReadsNothing();
    void openingAnEntryClosesTheSheetFirst();
};

void SalesHistoryModelTests::fiveEmptyPagesStopWithTheCursorKept()
{
    LiveHistory live;
    // The answers are given in turn. The first request has no before, and each page's next becomes
    // the before of the following request: 50, 40, 30, 20. The fifth page leaves 10 over. The
    // sixth answer holds an entry, so reading on too far would show up as a listed "late".
    live.server().on("GET", historyPath,
                     {history("", "50"), history("", "40"), history("", "30"), history("", "20"), history("", "10"),
                      history(entry("late"))});
    live.model.show();
    // Reading on is one turn of the pool a page.
    QTRY_VERIFY(!live.model.loading());
    // Settling once more after loading ends gives an unwanted sixth request the chance to appear
    // in the list of befores.
    live.settle();
    QVERIFY2(live.befores() == (std::vector<std::string>{"-", "50", "40", "30", "20"}),
             qPrintable(QString::fromStdString(text::joined(live.befores(), ","))));
    QVERIFY(live.model.entries().empty());
    QVERIFY(live.model.loaded() && !live.model.loading());
    // The cursor of the last empty page must survive the stop, because more() carries on from it.
    QCOMPARE(live.model.next(), std::optional<std::int64_t>(10));
    QCOMPARE(live.model.statusLine(),
             QString("None of the most recent sales are ones your Books sign-in can read. Show older to look further "
                     "back."));
    // This sends before=10 and meets the sixth answer, whose next is null.
    live.model.more();
    live.settle();
    QCOMPARE(ids(live.model), (std::vector<std::string>{"late"}));
    QCOMPARE(live.befores().back(), std::string("10"));
}

void SalesHistoryModelTests::olderPagesAppendOnlyNewEntriesAndAFailureEmptiesTheList()
{
    LiveHistory live;
    // The second page repeats "b" to test that it isn't listed twice. The third has status 200 and
    // is valid JSON, but its entry has an id alone and the page lacks the other fields, so it
    // fails in the reading and not in the transport.
    live.server().on("GET", historyPath,
                     {history(entry("a") + "," + entry("b"), "9"), history(entry("b") + "," + entry("c"), "8"),
                      Answer::json(200, R"({"entries":[{"id":"d"}]})")});
    live.model.filter().text = "  Ada   Stone ";
    // The scripted entries are checkouts, yet they are listed under this filter: the model passes
    // the kind to the server and doesn't sift the answer again.
    live.model.filter().kind = SalesHistoryEntry::Kind::refund;
    live.model.search();
    live.settle();
    QCOMPARE(ids(live.model), (std::vector<std::string>{"a", "b"}));
    const auto first = live.server().requests().back();
    // The whole query is compared, order included. That shows the text trimmed with its inner
    // spaces collapsed, and no before or date sent for a first page.
    QCOMPARE(first.queryItems(), (std::vector<std::pair<std::string, std::string>>{
                                     {"organizationId", "200"}, {"q", "Ada Stone"}, {"kind", "refund"}}));
    const SalesHistoryCardList& cards = live.model.cards();
    QCOMPARE(cards.rowCount(), 2);
    // Taken before the older page arrives, to be compared with the same row afterwards.
    const QVariant shown = cards.data(cards.index(1), SalesHistoryCardList::CardRole);
    // The spies start after the first page is in, so they count just what the two calls of more()
    // do.
    QSignalSpy inserted(&cards, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&cards, &QAbstractItemModel::modelReset);
    live.model.more();
    live.settle();
    QCOMPARE(ids(live.model), (std::vector<std::string>{"a", "b", "c"}));
    // The older page's rows come after the listed ones, whose cards stay as they were made.
    QCOMPARE(cards.rowCount(), 3);
    QCOMPARE(inserted.count(), 1);
    // The signal carries the parent, the first row and the last row. First and last are both 2, so
    // one row was added behind rows 0 and 1: "b" was dropped and "c" kept.
    QCOMPARE(inserted.front().at(1).toInt(), 2);
    QCOMPARE(inserted.front().at(2).toInt(), 2);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(cards.data(cards.index(1), SalesHistoryCardList::CardRole), shown);
    const auto card = cards.data(cards.index(2), SalesHistoryCardList::CardRole).value<SalesHistoryCard>();
    QCOMPARE(card.id, QString("c"));
    QCOMPARE(card.kindTitle, QString("Checkout"));
    QCOMPARE(card.amount, QString("$5.00"));
    // Row 3 is past the end, so the index is invalid and the list must answer with an empty value.
    QVERIFY(!cards.data(cards.index(3), SalesHistoryCardList::CardRole).isValid());
    live.model.more();
    live.settle();
    QVERIFY(live.model.entries().empty());
    QCOMPARE(cards.rowCount(), 0);
    // The count was 0 after the append, so this single reset belongs to the failed page.
    QCOMPARE(reset.count(), 1);
    // With the cursor gone too, there is nothing to read on from; a new search has to start at the
    // first page.
    QVERIFY(!live.model.loaded() && !live.model.next());
    QCOMPARE(live.model.notice(), std::optional<std::string>(SalesHistory::unreadableText));
    // The next read clears the notice; the typed text alone searched nothing.
    live.model.filter().text = "other";
    live.server().on("GET", historyPath, history(entry("e")));
    live.model.search();
    live.settle();
    QVERIFY(!live.model.notice());
    QCOMPARE(ids(live.model), (std::vector<std::string>{"e"}));
}

void SalesHistoryModelTests::aServerWithoutTheHistorySaysItIsNotAvailable()
{
    LiveHistory live;
    // A 404 with an empty body has its own notice, apart from the one for an unreadable page.
    live.server().on("GET", historyPath, Answer::text(404, ""));
    live.model.show();
    live.settle();
    QCOMPARE(live.model.notice(), std::optional<std::string>(SalesHistory::notAvailable));
    QVERIFY(live.model.readingShown() == false);
}

void SalesHistoryModelTests::theDemoHistoryFiltersAndAReversedSpanReadsNothing()
{
    HeldClock clock;
    int reads = 0;
    RegisterCheckout mine;
    mine.id = "mine";
    mine.createdAt = internetDateTimeText(clock.now());
    // The callback builds the demo from the captured sale whenever the model asks, so the sale
    // must outlive the model. Demo results are there as soon as show() returns, which is why this
    // test never settles.
    SalesHistoryModel model(demoService(reads), [&] { return SalesHistoryModel::Demo{{mine}, {}}; }, clock,
                            "America/New_York");
    model.show();
    // The test's own sale, stamped with the held clock's time, comes ahead of the two built-in
    // entries.
    QCOMPARE(ids(model), (std::vector<std::string>{"mine", "demo-history-checkout", "demo-history-payment"}));
    QVERIFY(model.loaded() && !model.loading() && !model.next());
    QVERIFY(model.lists().checkouts && model.lists().refunds);
    struct Case {
        const char* text;
        std::vector<std::string> found;
    } cases[] = {
        {"DEMO-7C1", {"demo-history-checkout"}},
        {"INV-002", {"demo-history-payment"}},
        {"cedar & stone", {"demo-history-checkout"}},
    };
    // Each search runs over the full demo history and not over the last result: after the first
    // case leaves just the checkout, the second still finds the payment.
    for (const auto& each : cases) {
        const auto shown = ids(model);
        model.setText(QString::fromUtf8(each.text));
        QCOMPARE(ids(model), shown);  // typing alone reads nothing
        model.search();
        QCOMPARE(ids(model), each.found);
    }
    // Clearing also reads again by itself; all three entries return without a call to search().
    model.clear();
    QCOMPARE(ids(model).size(), std::size_t{3});

    // To before From: the problem shows and neither Return nor a kind reads anything.
    model.tick("from", true);
    // To is set without being ticked first. The day is early enough to fall before the one that
    // ticking From filled in.
    model.setDay("to", 2020, 1, 1);
    QCOMPARE(model.problemText(), QString("The end date is before the start date."));
    const auto before = ids(model);
    model.setKindText("refund");
    model.search();
    QCOMPARE(ids(model), before);
    // searched() holds the filter of the last read, so the refund chosen since then must not
    // appear in it.
    QVERIFY(!model.searched().kind);
    // The counter covers the whole test: no demo search above went through the service's read.
    QCOMPARE(reads, 0);
}

void SalesHistoryModelTests::openingAnEntryClosesTheSheetFirst()
{
    HeldClock clock;
    int reads = 0;
    RegisterCheckout sale;
    sale.id = "sale";
    sale.quoteID = "503";
    sale.createdAt = internetDateTimeText(clock.now());
    SalesHistoryModel model(demoService(reads), [&] { return SalesHistoryModel::Demo{{sale}, {}}; }, clock);
    std::vector<std::string> opened;
    // QVERIFY inside the callback leaves just the callback. The entry is then missing from opened,
    // so the comparison below fails as well.
    model.onOpen = [&](const SalesHistoryEntry::Target& target) {
        QVERIFY(!model.isShown());
        opened.push_back((target.kind == SalesHistoryEntry::Target::Case::quote ? "quote " : "invoice ") + target.id);
    };
    model.show();
    model.openEntry("sale");
    // Opening the first entry closed the sheet, so it has to be shown again before the next.
    model.show();
    model.openEntry("demo-history-checkout");
    // Both targets have the id 503, so the kind in front is what tells them apart. A sale with a
    // quoteID leads to its quote, and the demo checkout to an invoice.
    QCOMPARE(opened, (std::vector<std::string>{"quote 503", "invoice 503"}));
    // An entry with nothing but an id has no record to open, so the sheet must stay up.
    SalesHistoryEntry none;
    none.id = "none";
    model.show();
    model.open(none);
    QVERIFY(model.isShown());
}

#ifndef Q_MOC_RUN
TARNEL_TEST_SUITE(SalesHistoryModelTests);
#endif

}  // namespace tarnel::testing

#include "SalesHistoryModelTests.moc"
