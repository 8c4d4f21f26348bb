#include "AppTestSupport.h"

#include "AppModelTestSupport.h"
#include "app/models/app/QuoteStockModel.h"

#include <QTest>

#include <chrono>
#include <set>

namespace tarnel::testing {

namespace {

using namespace std::chrono_literals;

// The signed-in model with the quote presented, `lines` on it and its line section on screen,
// over catalog items read long before the fixture's clock. No item is selected, so that only the
// quote's stock is read.
AppModel& quoteOnScreen(AppModelFixture& fixture, const std::vector<InventoryItem>& items,
                        const std::vector<InventoryItem>& lines = {})
{
    AppModel& model = startWithQuoteShown(fixture, items);
    for (const InventoryItem& line : lines) model.quote().add(line);
    model.quoteLinesStock().quoteLinesAppeared();
    return model;
}

void waitForPass(AppModel& model) { waitForQuoteStockPass(model); }

}  // namespace

// The quote lines' stock pass: what starts it, what it reads, and how failures hold items back.
class AppModelQuoteStockTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addingAndMovingLinesStartPassesButAQuantityDoesNot();
    void aRoutinePassReadsAtMostFourOfTheOldestItems();
    void aFailedReadWaitsBeforeARoutinePassReadsItAgain();
    void theHeaderAndStatusesFollowTheModel();
    void aRateLimitEndsThePassAndAForcedOneRefusesTheRest();
    void hidingThePanelStopsThePassBeforeItReads();
    void aForcedPassComesBackToAHeldItemAndRefusesItWhenTheHoldRunsOut();
};

void AppModelQuoteStockTests::addingAndMovingLinesStartPassesButAQuantityDoesNot()
{
    AppModelFixture fixture;
    const InventoryItem base = catalogEntry("1", "B30", "Base");
    const InventoryItem wall = catalogEntry("2", "W30", "Wall");
    fixture.session.server.on(
        "GET", AppModelFixture::relayPath,
        std::vector<Answer>{AppModelFixture::itemDetail(base, 4), AppModelFixture::itemDetail(wall, 7),
                            AppModelFixture::itemDetail(base, 5), AppModelFixture::itemDetail(wall, 8)});
    AppModel& model = quoteOnScreen(fixture, {base, wall});
    QVERIFY(!model.quoteLinesStock().isRefreshingQuoteStock());  // nothing on the quote yet

    const int revision = model.quoteLinesStock().quoteStockRevision();
    model.quote().add(base);
    QVERIFY(model.quoteLinesStock().isRefreshingQuoteStock());
    waitForPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{1});
    QCOMPARE(model.catalog().details().at("1").available(StockBasis::physical), std::optional<Decimal>(Decimal(4)));
    QVERIFY(model.quoteLinesStock().quoteStockRevision() > revision);
    QVERIFY(!model.quoteLinesStock().quoteStockRefreshFailed());

    // The second line starts a pass of its own; the first item, read just now, is not read again.
    model.quote().add(wall);
    waitForPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{2});
    QCOMPARE(model.catalog().details().at("2").available(StockBasis::physical), std::optional<Decimal>(Decimal(7)));

    // Once both are old enough, moving a line reads them again.
    fixture.clock.advance(301s);
    model.quote().moveLine("2", -1);
    QCOMPARE(model.quote().lines().front().id(), std::string("2"));
    QVERIFY(model.quoteLinesStock().isRefreshingQuoteStock());
    waitForPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{4});
    QCOMPARE(model.catalog().details().at("1").available(StockBasis::physical), std::optional<Decimal>(Decimal(5)));
    QCOMPARE(model.catalog().details().at("2").available(StockBasis::physical), std::optional<Decimal>(Decimal(8)));

    // A quantity changes no item and no order: no pass, though both items are old again.
    fixture.clock.advance(301s);
    model.quote().setQuantity(Decimal(3), "1");
    QCOMPARE(model.quote().lines().back().quantity, Decimal(3));
    QVERIFY(!model.quoteLinesStock().isRefreshingQuoteStock());
    AppModelFixture::drain();
    QCOMPARE(fixture.relayed().size(), std::size_t{4});

    // Off screen, a new line reads nothing.
    model.quoteLinesStock().quoteStockLeftScreen();
    model.quote().add(catalogEntry("3", "V24", "Vanity"));
    QVERIFY(!model.quoteLinesStock().isRefreshingQuoteStock());
}

void AppModelQuoteStockTests::aRoutinePassReadsAtMostFourOfTheOldestItems()
{
    AppModelFixture fixture;
    std::vector<InventoryItem> items;
    std::vector<Answer> answers;
    for (int index = 1; index <= 6; ++index) {
        InventoryItem item = catalogEntry(std::to_string(index), "SKU" + std::to_string(index), "Item");
        // Item 6 is the oldest, item 1 the newest.
        item.fetchedAt = Date::fromReferenceSeconds(799'000'000 - index * 10);
        items.push_back(item);
    }
    for (int index : {6, 5, 4, 3, 2, 1}) answers.push_back(AppModelFixture::itemDetail(items[index - 1], index));
    fixture.session.server.on("GET", AppModelFixture::relayPath, answers);
    AppModel& model = quoteOnScreen(fixture, items, items);
    waitForPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{4});
    for (const char* read : {"6", "5", "4", "3"}) QVERIFY2(model.catalog().details().contains(read), read);
    for (const char* left : {"2", "1"}) QVERIFY2(!model.catalog().details().contains(left), left);

    // The next routine refresh (the panel's timer) reads the rest.
    model.refreshVisibleItem();
    waitForPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{6});
    QCOMPARE(model.catalog().details().at("1").available(StockBasis::physical), std::optional<Decimal>(Decimal(1)));
}

void AppModelQuoteStockTests::aFailedReadWaitsBeforeARoutinePassReadsItAgain()
{
    AppModelFixture fixture;
    const InventoryItem base = catalogEntry("1", "B30", "Base");
    fixture.session.server.on("GET", AppModelFixture::relayPath, AppModelFixture::zohoFailure(500));
    AppModel& model = quoteOnScreen(fixture, {base});
    model.quote().add(base);
    waitForPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{1});
    QVERIFY(model.catalog().readRecords().quoteStockFailedAt().contains("1"));
    QVERIFY(model.quoteLinesStock().quoteStockRefreshFailed());
    QVERIFY(!model.catalog().details().contains("1"));  // the line keeps what it had

    // Routine refreshes leave the item alone for 300 s from the failure, the 300th included.
    for (const auto wait : {200s, 100s}) {
        fixture.clock.advance(wait);
        model.refreshVisibleItem();
        QVERIFY(!model.quoteLinesStock().isRefreshingQuoteStock());
        AppModelFixture::drain();
        QCOMPARE(fixture.relayed().size(), std::size_t{1});
    }

    // Past that it is read again, and a good answer ends the failure.
    fixture.session.server.on("GET", AppModelFixture::relayPath, AppModelFixture::itemDetail(base, 9));
    fixture.clock.advance(1s);
    model.refreshVisibleItem();
    QVERIFY(model.quoteLinesStock().isRefreshingQuoteStock());
    waitForPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{2});
    QVERIFY(!model.catalog().readRecords().quoteStockFailedAt().contains("1"));
    QVERIFY(!model.quoteLinesStock().quoteStockRefreshFailed());
    QCOMPARE(model.catalog().details().at("1").available(StockBasis::physical), std::optional<Decimal>(Decimal(9)));
}

void AppModelQuoteStockTests::theHeaderAndStatusesFollowTheModel()
{
    AppModelFixture fixture;
    const InventoryItem base = catalogEntry("1", "B30", "Base");
    fixture.session.server.on("GET", AppModelFixture::relayPath, AppModelFixture::zohoFailure(500));
    AppModel& model = quoteOnScreen(fixture, {base});
    QVERIFY(!model.quoteLinesStock().quoteStockHeader(fixture.clock.now()));  // no lines, no header
    model.quote().add(base);
    waitForPass(model);
    QVERIFY(model.quoteLinesStock().quoteStockRefreshFailed());
    const auto header = model.quoteLinesStock().quoteStockHeader(fixture.clock.now());
    QVERIFY(header);
    QVERIFY(header->refreshTitle);

    // A failure of an item no longer on the quote does not count; it comes back with the item.
    model.quote().removeLine("1");
    QVERIFY(!model.quoteLinesStock().quoteStockRefreshFailed());
    model.quoteLinesStock().quoteStockLeftScreen();
    model.quote().add(base);
    QVERIFY(model.quoteLinesStock().quoteStockRefreshFailed());

    // The forced refresh reads the item at once, failure or not.
    model.quoteLinesStock().quoteLinesAppeared();
    model.quoteLinesStock().refreshQuoteStockNow();
    QVERIFY(model.quoteLinesStock().isRefreshingQuoteStock());
    waitForPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{2});

    // Staleness is strict at 900 s from the read; demo figures never turn stale and offer no refresh.
    fixture.session.server.on("GET", AppModelFixture::relayPath, AppModelFixture::itemDetail(base, 2));
    model.quoteLinesStock().refreshQuoteStockNow();
    waitForPass(model);
    const Date readAt =
        *model.quoteLinesStock().quoteStockStatus(model.quote().lines().front(), fixture.clock.now()).asOf();
    const QuoteDraftLine line = model.quote().lines().front();
    QVERIFY(!model.quoteLinesStock().quoteStockStatus(line, readAt.advanced(900)).isStale());
    QVERIFY(model.quoteLinesStock().quoteStockStatus(line, readAt.advanced(900.5)).isStale());
    QVERIFY(model.quoteLinesStock().quoteStockStatuses(readAt.advanced(900.5)).front().isStale());

    AppModelFixture demo;
    AppModel& demoModel = demo.start(true);
    demoModel.quote().add(demoModel.allItems().front());
    const Date later = demo.clock.now().advanced(30 * 86400);
    QCOMPARE(demoModel.quoteLinesStock().quoteStockStatus(demoModel.quote().lines().front(), later).statusCase(),
             QuoteLineStockStatus::Case::figure);
    QVERIFY(!demoModel.quoteLinesStock().quoteStockStatus(demoModel.quote().lines().front(), later).isStale());
    const auto demoHeader = demoModel.quoteLinesStock().quoteStockHeader(later);
    QVERIFY(demoHeader);
    QVERIFY(!demoHeader->refreshTitle);
}

void AppModelQuoteStockTests::aRateLimitEndsThePassAndAForcedOneRefusesTheRest()
{
    struct Case {
        bool force;
        std::set<std::string> refused;
    };
    for (const Case& limited : {Case{false, {}}, Case{true, {"2", "3"}}}) {
        AppModelFixture fixture;
        std::vector<InventoryItem> items{catalogEntry("1", "B30", "Base"), catalogEntry("2", "W30", "Wall"),
                                         catalogEntry("3", "V24", "Vanity")};
        // Fresh figures leave the routine pass nothing to do until the clock moves on.
        if (limited.force)
            for (InventoryItem& item : items) item.fetchedAt = fixture.clock.now();
        fixture.session.server.on("GET", AppModelFixture::relayPath, AppModelFixture::zohoFailure(429));
        AppModel& model = quoteOnScreen(fixture, items, items);
        if (limited.force) {
            QVERIFY(!model.quoteLinesStock().isRefreshingQuoteStock());
            model.quoteLinesStock().refreshQuoteStockNow();
        }
        QVERIFY(model.quoteLinesStock().isRefreshingQuoteStock());
        waitForPass(model);
        QCOMPARE(fixture.relayed().size(), std::size_t{1});
        QCOMPARE(model.catalog().readRecords().quoteStockFailedAt().size(), std::size_t{1});
        QVERIFY(model.catalog().readRecords().quoteStockFailedAt().contains("1"));
        QCOMPARE(model.catalog().readRecords().quoteStockRefused(), limited.refused);
        QVERIFY(model.quoteLinesStock().quoteStockRefreshFailed());
    }
}

void AppModelQuoteStockTests::hidingThePanelStopsThePassBeforeItReads()
{
    AppModelFixture fixture;
    const InventoryItem base = catalogEntry("1", "B30", "Base");
    fixture.session.server.on("GET", AppModelFixture::relayPath, AppModelFixture::itemDetail(base, 4));
    AppModel& model = quoteOnScreen(fixture, {base});
    model.quote().add(base);
    QVERIFY(model.quoteLinesStock().isRefreshingQuoteStock());
    model.hidden();
    QVERIFY(!model.quoteLinesStock().isRefreshingQuoteStock());
    AppModelFixture::drain();
    QVERIFY(fixture.relayed().empty());
    QVERIFY(!model.catalog().details().contains("1"));
    QVERIFY(!model.catalog().itemReads().held("1"));

    // Shown again, the routine refresh reads it.
    model.shown();
    waitForPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{1});
    QVERIFY(model.catalog().details().contains("1"));
}

void AppModelQuoteStockTests::aForcedPassComesBackToAHeldItemAndRefusesItWhenTheHoldRunsOut()
{
    AppModelFixture fixture;
    std::vector<InventoryItem> items{catalogEntry("1", "B30", "Base"), catalogEntry("2", "W30", "Wall")};
    for (InventoryItem& item : items) item.fetchedAt = fixture.clock.now();
    fixture.session.server.on("GET", AppModelFixture::relayPath,
                              std::vector<Answer>{AppModelFixture::itemDetail(items[1], 6),
                                                  AppModelFixture::itemDetail(items[0], 3),
                                                  AppModelFixture::itemDetail(items[1], 6)});
    AppModel& model = quoteOnScreen(fixture, items, items);

    // Another read holds the first item for longer than the pass may wait.
    auto asking = model.catalog().itemReads().start("1", std::nullopt, std::nullopt, {});
    const ItemReadGate::TurnPtr held = QCoro::waitFor(asking);
    QVERIFY(held);
    const Date asked = fixture.clock.now();
    model.quoteLinesStock().refreshQuoteStockNow();
    QVERIFY(model.quoteLinesStock().isRefreshingQuoteStock());
    waitForPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{1});
    QVERIFY(model.catalog().details().contains("2"));
    QCOMPARE(model.catalog().readRecords().quoteStockRefused(), std::set<std::string>{"1"});
    QVERIFY(model.quoteLinesStock().quoteStockRefreshFailed());
    // It waited one hold for the item, not longer.
    QVERIFY(fixture.clock.now().secondsSince(asked) >= 5);
    QVERIFY(fixture.clock.now().secondsSince(asked) < 6);

    // Once free, the next forced pass reads both items again and the refusal ends.
    model.catalog().itemReads().end("1", held);
    model.quoteLinesStock().refreshQuoteStockNow();
    waitForPass(model);
    QCOMPARE(fixture.relayed().size(), std::size_t{3});
    QCOMPARE(model.catalog().details().at("1").available(StockBasis::physical), std::optional<Decimal>(Decimal(3)));
    QVERIFY(model.catalog().readRecords().quoteStockRefused().empty());
    QVERIFY(!model.quoteLinesStock().quoteStockRefreshFailed());
}

TARNEL_TEST_SUITE(AppModelQuoteStockTests);

}  // namespace tarnel::testing

#include "AppModelQuoteStockTests.moc"
