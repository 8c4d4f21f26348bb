#include "AppTestSupport.h"

#include "app/models/items/ItemReadRecords.h"
#include "core/common/Clock.h"

#include <QTest>

#include <chrono>

namespace tarnel::testing {

namespace {

const std::set<StockBasis> bothBases{StockBasis::physical, StockBasis::accounting};

InventoryItem itemRead(const std::string& id, ItemKind kind, Date fetchedAt)
{
    InventoryItem item;
    item.id = id;
    item.kind = kind;
    item.fetchedAt = fetchedAt;
    return item;
}

}  // namespace

// The records of live item reads: which read's answer is taken, which basis it answered, how long an
// answer counts as recent and a failure holds reads off, and the quote lines whose stock failed.
class ItemReadRecordsTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheLatestReadsAnswerIsTakenAndOnlyCompleteOnesAnswer();
    void recentAnswersAndFailuresFollowTheClock();
    void quoteStockFailuresEndOnlyWithALaterCompleteAnswer();
};

void ItemReadRecordsTests::onlyTheLatestReadsAnswerIsTakenAndOnlyCompleteOnesAnswer()
{
    ManualClock clock;
    ItemReadRecords records(clock);
    const std::int64_t first = records.nextRead();
    const std::int64_t second = records.nextRead();
    QVERIFY(second > first);

    QVERIFY(records.accept("1", second, false, bothBases));
    QCOMPARE(records.started().at("1"), second);
    // Incomplete: taken, but answers nothing.
    QVERIFY(!records.answeredSince("1", first, StockBasis::physical));
    QVERIFY(!records.accept("1", first, true, bothBases));
    QCOMPARE(records.started().at("1"), second);

    QVERIFY(records.accept("1", second, true, {StockBasis::physical}));
    const std::int64_t noted = records.reads();
    QVERIFY(noted > second);
    QVERIFY(records.answeredSince("1", noted - 1, StockBasis::physical));
    QVERIFY(!records.answeredSince("1", noted, StockBasis::physical));
    QVERIFY(!records.answeredSince("1", 0, StockBasis::accounting));
    QVERIFY(!records.answeredSince("2", 0, StockBasis::physical));

    // Forgetting empties every item's records; numbers still grow from where they were.
    records.readFailed("1");
    records.forget();
    QVERIFY(records.started().empty() && records.answeredBy().empty() && records.retryAt().empty());
    QVERIFY(records.accept("1", first, true, bothBases));
    QVERIFY(records.nextRead() > noted);
}

void ItemReadRecordsTests::recentAnswersAndFailuresFollowTheClock()
{
    ManualClock clock;
    ItemReadRecords records(clock);
    const InventoryItem item = itemRead("1", ItemKind::regular, clock.now());
    QVERIFY(records.recent(item, StockBasis::physical));
    clock.advance(std::chrono::seconds(29));
    QVERIFY(records.recent(item, StockBasis::physical));
    clock.advance(std::chrono::seconds(1));
    QVERIFY(!records.recent(item, StockBasis::physical));

    // A kit's own fetch time says nothing: only an answer noted for it counts.
    const InventoryItem kit = itemRead("50", ItemKind::composite, clock.now());
    QVERIFY(!records.recent(kit, StockBasis::physical));
    records.noteAnsweredAt("50", {StockBasis::physical}, clock.now());
    QVERIFY(records.recent(kit, StockBasis::physical));
    QVERIFY(!records.recent(kit, StockBasis::accounting));

    QVERIFY(records.retryDue("1"));
    records.readFailed("1");
    QVERIFY(!records.retryDue("1"));
    clock.advance(std::chrono::seconds(300));
    QVERIFY(!records.retryDue("1"));
    clock.advance(std::chrono::seconds(1));
    QVERIFY(records.retryDue("1"));
    records.readFailed("1");
    records.readAnswered("1");
    QVERIFY(records.retryDue("1"));
}

void ItemReadRecordsTests::quoteStockFailuresEndOnlyWithALaterCompleteAnswer()
{
    ManualClock clock;
    ItemReadRecords records(clock);
    QVERIFY(records.accept("1", 5, false, bothBases));
    records.quoteReadFailed("1", 5);
    QCOMPARE(records.quoteStockFailedRead().at("1"), std::int64_t{5});
    QCOMPARE(records.quoteStockFailedAt().at("1"), clock.now());

    // A failure of a read older than the one taken is no news.
    QVERIFY(records.accept("1", 6, false, bothBases));
    records.quoteReadFailed("2", -1);
    records.quoteReadFailed("1", 4);
    QCOMPARE(records.quoteStockFailedRead().at("1"), std::int64_t{5});
    QVERIFY(!records.quoteStockFailedRead().contains("2"));

    // A missed read keeps the later of the two numbers.
    records.quoteReadMissed("1", 9);
    records.quoteReadMissed("1", 7);
    QCOMPARE(records.quoteStockFailedRead().at("1"), std::int64_t{9});

    // Incomplete, or complete but not later than the failure: it stays.
    QVERIFY(records.accept("1", 10, false, bothBases));
    QVERIFY(records.quoteStockFailedAt().contains("1"));
    QVERIFY(!records.accept("1", 9, true, bothBases));
    QVERIFY(records.quoteStockFailedAt().contains("1"));
    QVERIFY(records.accept("1", 10, true, bothBases));
    QVERIFY(!records.quoteStockFailedAt().contains("1"));
    QVERIFY(!records.quoteStockFailedRead().contains("1"));
}

TARNEL_TEST_SUITE(ItemReadRecordsTests);

}  // namespace tarnel::testing

#include "ItemReadRecordsTests.moc"
