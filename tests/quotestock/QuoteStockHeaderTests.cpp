/*
 * Checks the one header that sums up the stock of all lines. The line statuses first decide
 * whether there is a header at all; then the catalog, sync, refresh and failure flags are weighed
 * in a fixed order, and the read times of the figures fill in the rest. The last test covers the
 * tooltip, which follows from the button's title.
 */
#include "StockTestSupport.h"

#include "core/quotestock/QuoteLineStockStatus.h"
#include "core/quotestock/QuoteStockHeader.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Status = QuoteLineStockStatus;
using Tone = QuoteStockHeader::Tone;
using stocktest::morning;
using stocktest::nineOFive;

const Date eightFortyOne = morning.advanced(-3600);

// An empty `expected` means the quote shows no header.
struct HeaderCase {
    const char* name;
    std::vector<Status> statuses;
    bool catalogLoaded;
    bool syncing;
    bool refreshing;
    bool failed;
    std::optional<QuoteStockHeader> expected;
};

TEST(QuoteStockHeader, RulesInOrder)
{
    const Status fresh = Status::figure(QuoteLineStock::inStock(4), nineOFive, false);
    const Status older = Status::figure(QuoteLineStock::out(0), eightFortyOne, false);
    // It shares its read time with `fresh`, so the row with both can differ from a current header
    // only through the stale flag.
    const Status stale = Status::figure(QuoteLineStock::inStock(1), nineOFive, true);
    // Several rows set more than one flag to show which rule wins. With all three set, syncing is
    // reported; with syncing cleared, refreshing; with that cleared too, the failure. Lines that
    // are all none give no header even with those flags set. Unknown stock has no read time, so
    // its failure text lacks "as of", while 9:05 and 8:41 together give 8:41.
    const HeaderCase cases[] = {
        {"empty quote", {}, true, false, false, false, std::nullopt},
        {"all none", {Status::none(), Status::none()}, false, true, true, true, std::nullopt},
        {"loading among none",
         {Status::none(), Status::loading()},
         false,
         true,
         false,
         false,
         QuoteStockHeader{"Syncing stock…", Tone::busy, std::nullopt}},
        {"not loaded ignores refresh and failure",
         {Status::notLoaded()},
         false,
         false,
         true,
         true,
         QuoteStockHeader{"Stock not loaded", Tone::missing, "Sync"}},
        {"syncing wins over refreshing",
         {fresh},
         true,
         true,
         true,
         true,
         QuoteStockHeader{"Syncing stock…", Tone::busy, std::nullopt}},
        {"refreshing wins over failure",
         {fresh},
         true,
         false,
         true,
         true,
         QuoteStockHeader{"Refreshing stock…", Tone::busy, std::nullopt}},
        {"no figure, failed",
         {Status::unknown(), Status::none()},
         true,
         false,
         false,
         true,
         QuoteStockHeader{"Couldn't refresh stock", Tone::stale, "Refresh"}},
        {"no figure",
         {Status::unknown()},
         true,
         false,
         false,
         false,
         QuoteStockHeader{"Stock unknown", Tone::missing, "Refresh"}},
        {"figures, failed",
         {fresh, older},
         true,
         false,
         false,
         true,
         QuoteStockHeader{"Couldn't refresh stock · as of 8:41 AM", Tone::stale, "Refresh"}},
        {"one stale figure",
         {fresh, stale},
         true,
         false,
         false,
         false,
         QuoteStockHeader{"Stock as of 9:05 AM · may have changed", Tone::stale, "Refresh"}},
        {"oldest of fresh figures",
         {fresh, Status::unknown(), older},
         true,
         false,
         false,
         false,
         QuoteStockHeader{"Stock as of 8:41 AM", Tone::current, "Refresh"}},
    };
    for (const HeaderCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QuoteStockHeader::make(row.statuses, row.catalogLoaded, row.syncing, row.refreshing, row.failed,
                                         morning, "America/Chicago"),
                  row.expected);
    }
}

TEST(QuoteStockHeader, RefreshTooltipByTitle)
{
    // The extra parentheses are needed because the preprocessor would split the macro's arguments
    // at the commas inside the braces.
    EXPECT_EQ((QuoteStockHeader{"Stock not loaded", Tone::missing, "Sync"}.refreshHelp()), "Sync the catalog");
    EXPECT_EQ((QuoteStockHeader{"Stock unknown", Tone::missing, "Refresh"}.refreshHelp()),
              "Read every line's stock from Zoho again");
    // A header without a button has no tooltip either.
    EXPECT_EQ((QuoteStockHeader{"Syncing stock…", Tone::busy, std::nullopt}.refreshHelp()), std::nullopt);
}

}  // namespace
}  // namespace tarnel
