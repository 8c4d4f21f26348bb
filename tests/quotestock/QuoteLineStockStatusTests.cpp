/*
 * Checks how a line's stock, its read time and the catalog's state are reduced to one status, and
 * how that status is put into words. Some tests go through the constructor, which decides between
 * the cases, while others take a ready case from factories such as figure. Read times are offsets
 * in seconds from `morning`, which mostly serves as the current time, so each age is exact.
 * Further tests cover which lines may have an item, which failed reads may be tried again and how
 * old the oldest shortage is.
 */
#include "StockTestSupport.h"

#include "core/quotestock/QuoteLineStockStatus.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarnel {
namespace {

using Status = QuoteLineStockStatus;
using stocktest::morning;

// One row holds the constructor's inputs and the status they must give. The current time isn't a
// column because each row uses `morning`.
struct DecisionCase {
    const char* name;
    QuoteLineStock stock;
    std::optional<Date> asOf;
    bool mayHaveItem;
    bool catalogLoaded;
    bool loading;
    Status expected;
};

TEST(QuoteLineStockStatusDecision, FirstMatchingRowWins)
{
    const Date read = morning.advanced(-60);
    // Until the catalog is loaded the stock isn't consulted: the first three rows pass a figure of
    // 4 and still get loading, not loaded or none. Once it is loaded, a figure wins even if the
    // line may have no item and a sync is running. A figure without a read time takes the current
    // time, and unknown stock is reported as unknown only if it was read at all.
    const DecisionCase cases[] = {
        {"unloaded-syncing", QuoteLineStock::inStock(4), read, true, false, true, Status::loading()},
        {"unloaded-idle", QuoteLineStock::inStock(4), read, true, false, false, Status::notLoaded()},
        {"unloaded-no-item", QuoteLineStock::inStock(4), read, false, false, true, Status::none()},
        {"figure", QuoteLineStock::shortOf(2), read, false, true, true,
         Status::figure(QuoteLineStock::shortOf(2), read, false)},
        {"figure-without-time", QuoteLineStock::out(0), std::nullopt, true, true, false,
         Status::figure(QuoteLineStock::out(0), morning, false)},
        {"untracked", QuoteLineStock::untracked(), read, true, true, false, Status::none()},
        {"unknown-read", QuoteLineStock::unknown(), read, true, true, false, Status::unknown()},
        {"unknown-never-read", QuoteLineStock::unknown(), std::nullopt, true, true, false, Status::none()},
    };
    for (const DecisionCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Status(row.stock, row.asOf, row.mayHaveItem, row.catalogLoaded, row.loading, morning), row.expected);
    }
}

TEST(QuoteLineStockStatusDecision, StalenessIsStrictlyOlderThanTheLimit)
{
    // The other inputs lead to a figure in each call, so only the age and the limit vary.
    const auto statusAt = [](double age, double limit) {
        return Status(QuoteLineStock::inStock(3), morning.advanced(-age), true, true, false, morning, limit);
    };
    // Exactly 900 s is still current and 900.5 s is stale, so the age must not be rounded to whole
    // seconds before it is compared.
    EXPECT_FALSE(statusAt(900, Status::staleAfter).isStale());
    EXPECT_TRUE(statusAt(900.5, Status::staleAfter).isStale());
    EXPECT_FALSE(statusAt(899, Status::staleAfter).isStale());
    EXPECT_TRUE(statusAt(901, Status::staleAfter).isStale());
    // Demo figures never turn stale.
    EXPECT_FALSE(statusAt(86400 * 365, std::numeric_limits<double>::infinity()).isStale());
    // The half second survives in the stored read time.
    EXPECT_EQ(statusAt(900.5, Status::staleAfter).asOf(), morning.advanced(-900.5));
}

TEST(QuoteLineStockStatusDecision, WhichLinesMayHaveAnItem)
{
    QuoteDraftLine line = stocktest::line("1203");
    EXPECT_TRUE(Status::mayHaveItem(line));
    // An ID of this form rules the line out even though it has both a Books item ID and a SKU.
    line.sourceItemID = "import-7F1C";
    line.booksItemID = "99";
    line.sku = "B12";
    EXPECT_FALSE(Status::mayHaveItem(line));
    // With this ID the line qualifies, but only while the Books item ID and the SKU are both
    // there. The steps below take away one at a time.
    line.sourceItemID = "estimate-55-0";
    EXPECT_TRUE(Status::mayHaveItem(line));
    line.sku.clear();
    EXPECT_FALSE(Status::mayHaveItem(line));
    // The SKU is put back so that the absent Books item ID alone decides the last check.
    line.sku = "B12";
    line.booksItemID.reset();
    EXPECT_FALSE(Status::mayHaveItem(line));
}

TEST(QuoteLineStockStatusTexts, LabelsHelpAndStaleNotes)
{
    const std::string zone = "America/Chicago";
    const Date earlier = morning.advanced(-36 * 60);   // 9:05 AM
    const Date longAgo = morning.advanced(-2 * 3600);  // 7:41 AM
    const auto fresh = Status::figure(QuoteLineStock::inStock(12), earlier, false);
    const auto stale = Status::figure(QuoteLineStock::shortOf(3), longAgo, true);

    EXPECT_EQ(fresh.label("ea"), "12 ea available");
    // An empty unit leaves no double space behind the number.
    EXPECT_EQ(stale.label(""), "Only 3 available");
    EXPECT_EQ(Status::none().label("ea"), std::nullopt);
    EXPECT_EQ(Status::loading().label("ea"), "Loading stock…");
    EXPECT_EQ(Status::notLoaded().label("ea"), "Stock not loaded");
    EXPECT_EQ(Status::unknown().label("ea"), "Stock unknown");

    EXPECT_EQ(fresh.help(StockBasis::physical, morning, zone),
              "Available for sale · physical, read from Zoho at 9:05 AM");
    EXPECT_EQ(stale.help(StockBasis::accounting, morning, zone),
              "Available for sale · accounting, read from Zoho at 7:41 AM. It may have changed since; the quote reads "
              "it again while it is open.");
    // Without a figure there is no read time to report, so the text ends after the basis.
    EXPECT_EQ(Status::none().help(StockBasis::physical, morning, zone), "Available for sale · physical");
    EXPECT_EQ(Status::loading().help(StockBasis::physical, morning, zone),
              "The catalog is syncing, so this line's stock isn't known yet.");
    EXPECT_EQ(Status::notLoaded().help(StockBasis::physical, morning, zone),
              "The catalog hasn't synced, so this line's stock isn't known. Sync to load it.");
    EXPECT_EQ(Status::unknown().help(StockBasis::accounting, morning, zone),
              "Zoho did not provide saleable stock for this item on the accounting basis.");

    EXPECT_EQ(stale.staleNote(morning, zone), "as of 7:41 AM");
    // This status has a read time too, but the note depends on the stale flag.
    EXPECT_EQ(fresh.staleNote(morning, zone), std::nullopt);
    EXPECT_EQ(Status::unknown().staleNote(morning, zone), std::nullopt);

    EXPECT_TRUE(stale.needsAttention());
    EXPECT_FALSE(fresh.needsAttention());
    EXPECT_FALSE(Status::unknown().needsAttention());
    // Neither a figure nor a time may be made up for a status that has none: both come back empty.
    EXPECT_EQ(Status::loading().stock(), std::nullopt);
    EXPECT_EQ(Status::loading().asOf(), std::nullopt);
}

TEST(QuoteLineStockStatusTexts, TheDayOfAReadTimeIsTheGivenZones)
{
    // 11:58 PM on March 3 in Chicago, seven minutes before `now` just after midnight there.
    const Date lateRead = *Date::fromInternetDateTime("2026-03-04T05:58:00Z");
    const Date justAfterMidnight = *Date::fromInternetDateTime("2026-03-04T06:05:00Z");
    // The date appears when the read falls on another day than `now` in the given zone. In Chicago
    // that is March 3 against March 4. In UTC both times fall on March 4, so the clock time is
    // enough.
    EXPECT_EQ(Status::time(lateRead, justAfterMidnight, "America/Chicago"), "Mar 3, 11:58 PM");
    EXPECT_EQ(Status::time(lateRead, justAfterMidnight, "UTC"), "5:58 AM");
    EXPECT_EQ(Status::time(morning, morning, "America/Chicago"), "9:41 AM");
    // Never a year, even a year apart.
    EXPECT_EQ(Status::time(morning.advanced(-365 * 86400.0), morning, "America/Chicago"), "Mar 4, 9:41 AM");
}

TEST(QuoteLineStockStatusRetry, AFailedReadWaitsThreeHundredSeconds)
{
    const std::vector<std::string> ids{"3", "1", "2"};
    // An item without a recorded failure doesn't wait, so the whole list comes back.
    EXPECT_EQ(Status::awaitingRetry(ids, {}, morning), ids);
    const std::map<std::string, Date> failedAt{
        {"1", morning.advanced(-300)}, {"2", morning.advanced(-300.5)}, {"3", morning.advanced(-10)}};
    // The wait must be exceeded: a failure exactly 300 s old still holds item 1 back, while 300.5
    // s releases item 2.
    EXPECT_EQ(Status::awaitingRetry(ids, failedAt, morning), std::vector<std::string>{"2"});
    // After 291 more seconds the failure of item 3 is 301 s old. The result keeps the order of the
    // given IDs, not that of the map.
    EXPECT_EQ(Status::awaitingRetry(ids, failedAt, morning.advanced(291)), (std::vector<std::string>{"3", "1", "2"}));
}

TEST(QuoteLineStockStatusShortage, OldestShortageIgnoresStockInHandAndOtherCases)
{
    const std::vector<Status> statuses{
        Status::figure(QuoteLineStock::inStock(9), morning.advanced(-5000), false),
        Status::figure(QuoteLineStock::shortOf(1), morning.advanced(-100), false),
        Status::unknown(),
        Status::figure(QuoteLineStock::out(0), morning.advanced(-400), false),
        Status::loading(),
    };
    // The in-stock figure is the oldest at 5000 s but doesn't count. Between the shortages of 100
    // s and 400 s the older one wins.
    EXPECT_EQ(Status::shortageAsOf(statuses), morning.advanced(-400));
    EXPECT_EQ(Status::shortageAsOf({statuses[0], statuses[2]}), std::nullopt);
    EXPECT_EQ(Status::shortageAsOf({}), std::nullopt);
}

}  // namespace
}  // namespace tarnel
