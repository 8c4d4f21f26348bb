/*
 * Checks how line statuses become what a quote displays: a badge for one line and a banner over
 * several. Each status comes from a factory and is passed on with the stock basis, the current
 * time and a zone, and the badge takes a unit as well. Where there is nothing to show, both give
 * an empty optional instead of a blank badge or banner.
 */
#include "StockTestSupport.h"

#include "core/quotestock/QuoteLineStockStatus.h"
#include "core/quotestock/QuoteStockBadge.h"
#include "core/quotestock/QuoteStockBanner.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Status = QuoteLineStockStatus;
using stocktest::morning;
using stocktest::nineOFive;

// The clock times in the expected texts hold for this zone; in another one the same instants would
// read differently.
const std::string chicago = "America/Chicago";

// The stale flag and the help text have no column, since the loop compares them with the status
// itself.
struct BadgeCase {
    const char* name;
    Status status;
    std::vector<std::string> symbols;
    bool spinning;
    std::string label;
    std::optional<std::string> note;
    StockTint tint;
    bool attention;
};

TEST(QuoteStockBadge, SymbolsTintAndPillByStatus)
{
    // A shortage symbol comes before the clock, so a stale shortage shows both in that order.
    // Loading has a spinner and no symbol. Staleness adds a clock and a note but changes neither
    // tint nor attention: those follow the shortage. A negative figure keeps its sign, as in "-2
    // ea".
    const BadgeCase cases[] = {
        {"loading", Status::loading(), {}, true, "Loading stock…", std::nullopt, StockTint::secondary, false},
        {"not loaded",
         Status::notLoaded(),
         {"questionmark.circle"},
         false,
         "Stock not loaded",
         std::nullopt,
         StockTint::secondary,
         false},
        {"unknown",
         Status::unknown(),
         {"questionmark.circle"},
         false,
         "Stock unknown",
         std::nullopt,
         StockTint::secondary,
         false},
        {"out",
         Status::figure(QuoteLineStock::out(-2), nineOFive, false),
         {"exclamationmark.circle.fill"},
         false,
         "Out of stock · -2 ea",
         std::nullopt,
         StockTint::danger,
         true},
        {"short",
         Status::figure(QuoteLineStock::shortOf(3), nineOFive, false),
         {"exclamationmark.triangle.fill"},
         false,
         "Only 3 ea available",
         std::nullopt,
         StockTint::warning,
         true},
        {"in stock",
         Status::figure(QuoteLineStock::inStock(12), nineOFive, false),
         {},
         false,
         "12 ea available",
         std::nullopt,
         StockTint::secondary,
         false},
        {"stale in stock",
         Status::figure(QuoteLineStock::inStock(12), nineOFive, true),
         {"clock"},
         false,
         "12 ea available",
         "as of 9:05 AM",
         StockTint::secondary,
         false},
        {"stale short",
         Status::figure(QuoteLineStock::shortOf(3), nineOFive, true),
         {"exclamationmark.triangle.fill", "clock"},
         false,
         "Only 3 ea available",
         "as of 9:05 AM",
         StockTint::warning,
         true},
    };
    for (const BadgeCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto badge = QuoteStockBadge::make(row.status, "ea", StockBasis::physical, morning, chicago);
        // The badge is dereferenced in the checks below, so a row without one has to end the test
        // here.
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->symbols, row.symbols);
        EXPECT_EQ(badge->spinning, row.spinning);
        EXPECT_EQ(badge->label, row.label);
        EXPECT_EQ(badge->staleNote, row.note);
        EXPECT_EQ(badge->tint, row.tint);
        EXPECT_EQ(badge->attention, row.attention);
        EXPECT_EQ(badge->stale, row.status.isStale());
        // The help text must be the status's own for the same basis, time and zone, so the badge
        // can't drift from it.
        EXPECT_EQ(badge->help, row.status.help(StockBasis::physical, morning, chicago));
    }
    EXPECT_EQ(QuoteStockBadge::make(Status::none(), "ea", StockBasis::physical, morning, chicago), std::nullopt);
    // stockTint takes the stock and not the status, so it needs an answer for untracked stock as
    // well.
    EXPECT_EQ(stockTint(QuoteLineStock::untracked()), StockTint::secondary);
}

TEST(QuoteStockBanner, ShownOnlyForShortagesTintedByTheWorst)
{
    const Status shortNow = Status::figure(QuoteLineStock::shortOf(1), nineOFive, false);
    const Status outEarlier = Status::figure(QuoteLineStock::out(0), morning.advanced(-3600), false);
    // This is the oldest read of the three, but as stock in hand it must not move the banner's
    // time.
    const Status plenty = Status::figure(QuoteLineStock::inStock(5), morning.advanced(-7200), false);

    // The shortages were read at 9:05 and 8:41, and the banner gives the older time. Lines out of
    // stock are counted first, and one of them is enough to set the final flag.
    EXPECT_EQ(QuoteStockBanner::make({shortNow, outEarlier, plenty, Status::unknown()}, StockBasis::physical, morning,
                                     chicago),
              (QuoteStockBanner{"1 line out of stock · 1 line short of the quoted quantity",
                                "Physical stock as of 8:41 AM.", true}));
    // With a short line alone the flag stays false. The basis passed in supplies the first word of
    // the second text.
    EXPECT_EQ(QuoteStockBanner::make({shortNow, plenty}, StockBasis::accounting, morning, chicago),
              (QuoteStockBanner{"1 line short of the quoted quantity", "Accounting stock as of 9:05 AM.", false}));
    EXPECT_EQ(
        QuoteStockBanner::make({plenty, Status::loading(), Status::none()}, StockBasis::physical, morning, chicago),
        std::nullopt);
    EXPECT_EQ(QuoteStockBanner::make({}, StockBasis::physical, morning, chicago), std::nullopt);
}

}  // namespace
}  // namespace tarnel
