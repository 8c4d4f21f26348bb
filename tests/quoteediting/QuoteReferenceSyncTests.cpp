// What the reference sync keeps and in which order, and when syncs are due.
#include "core/quoteediting/NewCustomerRun.h"
#include "core/quoteediting/QuoteReferenceSync.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

namespace sync = referencesync;

TEST(QuoteReferenceSync, ListsKeepWhatAQuoteMayUseInFileBrowserOrder)
{
    auto tax = [](std::string id, std::string name, std::string status = "active") {
        return BooksTax{std::move(id),     std::move(name), Decimal(1),  "tax",
                        std::move(status), std::nullopt,    std::nullopt};
    };
    // Sorting ignores case and compares digits as numbers: 2 comes before 10, where plain text
    // order would put 10 first. The tax with status Inactive is dropped, whatever the case of that
    // word.
    const auto taxes = sync::keptTaxes(
        {tax("1", "County tax 10"), tax("2", "county TAX 2"), tax("3", "Gone", "Inactive"), tax("4", "Alpha")});
    std::vector<std::string> names;
    for (const BooksTax& kept : taxes) names.push_back(kept.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "county TAX 2", "County tax 10"}));

    // GOV is passed last and comes out first, so the kept exemptions are sorted by code. The one
    // that applies to items is left out, since a quote needs those for customers.
    const auto exemptions = sync::keptExemptions({BooksTaxExemption{"1", "RESALE", "", "Customer", std::nullopt},
                                                  BooksTaxExemption{"2", "ITEM", "", "item", std::nullopt},
                                                  BooksTaxExemption{"3", "GOV", "", "", std::nullopt}});
    ASSERT_EQ(exemptions.size(), 2u);
    EXPECT_EQ(exemptions[0].code, "GOV");
    EXPECT_EQ(exemptions[1].code, "RESALE");

    auto item = [](std::string id, std::string status, std::optional<bool> sellable) {
        return BooksQuoteItem{std::move(id), "", "", "", "", std::nullopt, std::move(status), sellable};
    };
    // An unstated sellable flag counts as sellable; only an explicit false drops item 2. Item 1 is
    // sellable but inactive, so it goes as well. The kept items are not ordered by ID, as 9 stays
    // before 3.
    const auto items = sync::keptItems({item("9", "active", std::nullopt), item("1", "INACTIVE", true),
                                        item("2", "active", false), item("3", "active", true)});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, "9");
    EXPECT_EQ(items[1].id, "3");
}

TEST(QuoteReferenceSync, OnlyLinesWithANewBooksItemAndNoKeptRateGoToThePriceList)
{
    QuoteDraft current({QuoteDraftLine{"1", std::nullopt, "", "B12", "", "", 1, Decimal(1)},
                        QuoteDraftLine{"2", std::string("3002"), "", "W30", "", "", 1, Decimal(1)},
                        QuoteDraftLine{"3", std::nullopt, "", "F3", "", "", 1, Decimal(1)},
                        QuoteDraftLine{"4", std::string("3004"), "", "X", "", "", 1, Decimal(1)}});
    QuoteDraft mapped = current;
    mapped.lines[0].booksItemID = "3001";
    mapped.lines[2].booksItemID = "3003";
    mapped.lines[3].booksItemID = "3005";
    EXPECT_EQ(sync::newlyMappedLines(current, mapped, {"3"}), (std::set<std::string>{"1", "4"}));
}

TEST(QuoteReferenceSync, TheFailureNoticeListsEachFailedListInStepOrder)
{
    EXPECT_EQ(sync::failureNotice({}), std::nullopt);
    // The entries are joined in the order given, not sorted, and each keeps its own full stop
    // before the semicolon.
    EXPECT_EQ(sync::failureNotice({"taxes: A.", "locations: B."}),
              "Some Zoho Books choices could not sync — taxes: A.; locations: B.");
}

TEST(QuoteReferenceSync, PipelineSyncsWaitAMinuteBetweenStartsAndHalfAnHourAfterASuccess)
{
    const Date start = Date::fromReferenceSeconds(800'000'000);
    struct Row {
        const char* name;
        double sinceAttempt;
        std::optional<double> sinceSuccess;
        bool due;
    };
    // Both limits must be met, and both are inclusive at 60 and 1800 seconds. At 61 s with a
    // success 20 minutes ago, 1200 is below 1800 and nothing is due. A pipeline that has never
    // synced has only the first limit to meet.
    const std::vector<Row> rows = {
        {"59 s after the last start", 59, std::nullopt, false},
        {"61 s, last success 20 min ago", 61, 20 * 60, false},
        {"61 s, last success 31 min ago", 61, 31 * 60, true},
        {"61 s, never synced", 61, std::nullopt, true},
        {"exactly at both limits", 60, 1800, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Date now = start.advanced(row.sinceAttempt);
        // The last success is counted back from now, whereas the last attempt is the fixed start.
        const std::optional<Date> synced =
            row.sinceSuccess ? std::optional(now.advanced(-*row.sinceSuccess)) : std::nullopt;
        EXPECT_EQ(sync::pipelineSyncIsDue(false, now, start, synced), row.due);
        // Passing true first overrides both limits, so this holds for every row.
        EXPECT_TRUE(sync::pipelineSyncIsDue(true, now, start, synced));
    }
    EXPECT_FALSE(sync::startIsDue(false, start.advanced(30), start));
    EXPECT_TRUE(sync::startIsDue(true, start.advanced(30), start));
    EXPECT_TRUE(sync::startIsDue(false, start.advanced(60), start));
}

TEST(NewCustomerDealAmount, IsRewrittenWithTwoDecimalsHalvesToEven)
{
    NewCustomerQuoteForm form;
    // 2.345 lies halfway and goes down to the even 2.34, where rounding halves up would give 2.35;
    // 2.355 goes up to 2.36. Text that is no number, or a negative one, gives no amount.
    for (const auto& [typed, tidied] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"12.5", "12.50"}, {"2.345", "2.34"}, {"2.355", "2.36"}, {"twelve", std::nullopt}, {"-1", std::nullopt}}) {
        form.amount = typed;
        EXPECT_EQ(tidiedDealAmount(form), tidied) << typed;
    }
}

}  // namespace
}  // namespace tarnel
