// Books reference lists over pages, and one item's price-list rate, through the relay.
#include "core/common/TarnelError.h"
#include "core/quote/BooksQuoteRecords.h"
#include "zoho/ZohoBooksFixture.h"

namespace tarnel::testing {
namespace {

using QueryItems = std::vector<std::pair<std::string, std::string>>;

// Reads the Books reference lists and one price-list rate through the relay, and checks both the
// requests sent and the records or error sentences that come back. Paged lists go on until the
// page context, or the number of rows when there is none, says that the list is complete; unpaged
// lists take one request. Each test queues its answers before it calls the client, and the queue
// is consumed in request order. Bad identifiers and quantities have to fail before anything is
// relayed, and a damaged answer fails the whole read instead of giving a partial list.
class ZohoBooksListsTest : public ZohoBooksTest {};

TEST_F(ZohoBooksListsTest, AnInvalidOrganizationFailsBeforeAnyRequestPagedOrNot)
{
    // An empty ID, one with a letter and one with a leading space: the ID is not trimmed into a
    // valid one. The three calls stand for a paged list, an unpaged list and the rate lookup,
    // which must refuse it with the same sentence.
    for (const std::string organizationID : {"", "12a", " 12"}) {
        EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->booksItems(organizationID); }),
                                           "Choose a valid Zoho Books organization in Settings."));
        EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->booksLocations(organizationID); }),
                                           "Choose a valid Zoho Books organization in Settings."));
        EXPECT_TRUE(
            failsWith<TarnelError>(failureOf([&] { zoho->booksPriceListRate("1", "2", Decimal(1), organizationID); }),
                                   "Choose a valid Zoho Books organization in Settings."));
    }
    EXPECT_TRUE(relayed().empty());
}

TEST_F(ZohoBooksListsTest, AShortPageWithoutContextIsTheWholeList)
{
    // 150 rows are fewer than the 200 asked for, so without a page context the list counts as
    // finished after one request.
    readsAnswer({listPage("items", idRows("item_id", 1, 150))});
    EXPECT_EQ(zoho->booksItems(organization).size(), 150u);
    ASSERT_EQ(relayed().size(), 1u);
    // The comparison covers the order of the query items as well as their values.
    EXPECT_EQ(queryOf(0), (QueryItems{{"service", "books"},
                                      {"path", "items"},
                                      {"organizationId", organization},
                                      {"page", "1"},
                                      {"per_page", "200"},
                                      {"filter_by", "Status.Active"},
                                      {"sort_column", "name"}}));
}

TEST_F(ZohoBooksListsTest, AFullPageWithoutContextAsksForTheNext)
{
    // Exactly 200 rows fill the page, so there may be more and page 2 is asked for. Its empty list
    // ends the read without an error.
    readsAnswer({listPage("taxes", idRows("tax_id", 1, 200)), listPage("taxes", Json::array())});
    EXPECT_EQ(zoho->booksTaxes(organization).size(), 200u);
    EXPECT_EQ(asked("page"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(asked("path"), (std::vector<std::string>{"settings/taxes", "settings/taxes"}));
}

TEST_F(ZohoBooksListsTest, ThePageContextIsReadAsAnObjectOrTheFirstObjectOfAList)
{
    struct Case {
        const char* name;
        Json context;
        int rows;
        std::size_t requests;
    };
    // In a list of contexts the first object decides, and the text "FALSE" counts as false, so the
    // later true changes nothing. An empty list leaves the row count to decide: 200 rows are a
    // full page and cost a second request. A context may also set the page size: with "50", 50
    // rows are full, and with 0 even a single row leads to another request.
    const std::vector<Case> cases{
        {"object says no more", Json{{"has_more_page", false}}, 200, 1},
        {"list says no more", Json::array({Json{{"has_more_page", "FALSE"}}, Json{{"has_more_page", true}}}), 200, 1},
        {"empty list is no context", Json::array(), 200, 2},
        {"per_page 50 makes 50 rows a full page", Json::array({Json{{"per_page", "50"}}}), 50, 2},
        {"per_page 0 stops only on an empty page", Json{{"per_page", 0}}, 1, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Relayed requests add up over the cases of this loop, so each case counts from where the
        // one before it stopped.
        const std::size_t before = relayed().size();
        readsAnswer({listPage("items", idRows("item_id", 1, row.rows), row.context),
                     listPage("items", Json::array(), Json{{"has_more_page", false}})});
        EXPECT_EQ(zoho->booksItems(organization).size(), static_cast<std::size_t>(row.rows));
        EXPECT_EQ(relayed().size() - before, row.requests);
    }
}

TEST_F(ZohoBooksListsTest, APageThatAnnouncesMoreButAddsNothingFailsTheRead)
{
    // The one answer serves both requests, so page 2 repeats the 200 IDs of page 1 and still
    // announces more. A read that makes no progress has to end in an error, as it would otherwise
    // go on asking.
    readsAnswer({listPage("items", idRows("item_id", 1, 200), Json{{"has_more_page", true}})});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->booksItems(organization); }),
                                       "Zoho Books items pagination did not finish. Try syncing again later."));
    EXPECT_EQ(relayed().size(), 2u);
}

TEST_F(ZohoBooksListsTest, PageOneThousandIsTheLastAskedFor)
{
    std::vector<Answer> pages;
    for (int page = 0; page < 1000; ++page) {
        // Each page brings one new ID, 1 to 1000, so the check for pages that add nothing does not
        // end this read. What stops it is the page limit: page 1000 still announces more, and the
        // read fails instead of asking for page 1001 or returning a cut-off list.
        pages.push_back(listPage("taxes", idRows("tax_id", page + 1, 1), Json{{"has_more_page", true}}));
    }
    readsAnswer(std::move(pages));
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->booksTaxes(organization); }),
                                       "Zoho Books taxes pagination did not finish. Try syncing again later."));
    EXPECT_EQ(asked("page").back(), "1000");
}

TEST_F(ZohoBooksListsTest, AReadStoppedOnTheWayEndsAsACancellation)
{
    // The stop comes while the read is under way with a full page that calls for another. The
    // caller must see a cancellation, not the rows read so far or a pagination error.
    const auto failure = stoppedOnTheWay(listPage("items", idRows("item_id", 1, 200)), "GET",
                                         [&](std::stop_token stop) { zoho->booksItems(organization, stop); });
    EXPECT_TRUE(isCancellation(failure));
}

TEST_F(ZohoBooksListsTest, TheFirstRowOfAnIDWinsAndRepeatsStillFillThePage)
{
    // The page holds 199 different IDs and a second row for item 5, this time with a numeric ID.
    // Counting entries gives 200, a full page, so page 2 is asked for and brings item 200.
    // Counting distinct IDs would give 199 and end the list one item short.
    Json rows = idRows("item_id", 1, 199, Json{{"name", "first"}});
    rows.push_back(Json{{"item_id", 5}, {"name", "repeat"}});
    readsAnswer({listPage("items", rows), listPage("items", Json::array({Json{{"item_id", "200"}}}))});
    const std::vector<BooksQuoteItem> items = zoho->booksItems(organization);
    ASSERT_EQ(items.size(), 200u);
    // Index 4 is item 5, which keeps the name from its first row.
    EXPECT_EQ(items[4].name, "first");
    EXPECT_EQ(relayed().size(), 2u) << "a page of 200 entries is full even with a repeat among them";
}

TEST_F(ZohoBooksListsTest, ARowWithoutAValidIDFailsTheWholeRead)
{
    // IDs have to be plain digits, so a dash, a letter, a space, empty text, a boolean and null
    // are all refused. The bad row sits between two good ones, which shows that it is not quietly
    // skipped.
    for (const Json& id : {Json("12-3"), Json("1a"), Json(" 7"), Json(""), Json(true), Json()}) {
        SCOPED_TRACE(writeJson(id));
        Json rows = idRows("tax_id", 1, 3);
        rows[1]["tax_id"] = id;
        readsAnswer({listPage("taxes", rows)});
        EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->booksTaxes(organization); }),
                                           "Zoho Books returned taxes without a valid ID. Try syncing again."));
    }
}

TEST_F(ZohoBooksListsTest, AMissingListIsIncomplete)
{
    // A value that is not a list and a missing key are treated alike. Neither may pass for an
    // empty list, since that would look like an organization without price lists or exemptions.
    readsAnswer({okAnswer(Json{{"pricebooks", "none"}})});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->booksPriceLists(organization); }),
                                       "Zoho Books returned an incomplete price lists list. Try syncing again."));
    readsAnswer({okAnswer(Json::object())});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->booksTaxExemptions(organization); }),
                                       "Zoho Books returned an incomplete tax exemptions list. Try syncing again."));
}

TEST_F(ZohoBooksListsTest, UnpagedListsComeWholeAndUncheckedForTheirReaders)
{
    // A numeric ID comes out as text, and the repeated location 2 stays in place even without a
    // name. The page context announces more but is ignored here: one request is made, and it
    // carries no page or per_page.
    const Json rows = Json::array({Json{{"location_id", "2"}, {"location_name", "Millbrook"}},
                                   Json{{"location_id", 1}, {"location_name", "Annex"}}, Json{{"location_id", "2"}}});
    readsAnswer({listPage("locations", rows, Json{{"has_more_page", true}})});
    const std::vector<BooksLocation> locations = zoho->booksLocations(organization);
    EXPECT_EQ(idsOf(locations), (std::vector<std::string>{"2", "1", "2"})) << "Books' order, repeats kept";
    EXPECT_EQ(locations[0].name, "Millbrook");
    ASSERT_EQ(relayed().size(), 1u);
    EXPECT_EQ(queryOf(0), (QueryItems{{"service", "books"}, {"path", "locations"}, {"organizationId", organization}}));
}

TEST_F(ZohoBooksListsTest, ARowItsRecordReaderRefusesEndsTheRead)
{
    // Unpaged rows are judged by the reader of their record, so the sentences differ from those of
    // the paged lists. The good first location does not save the read.
    readsAnswer({listPage("locations", Json::array({Json{{"location_id", "1"}}, Json{{"name", "no id"}}}))});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->booksLocations(organization); }),
                                       "Zoho returned a Books location without a valid ID."));
    readsAnswer(
        {listPage("tax_exemptions", Json::array({Json{{"tax_exemption_id", "x"}, {"tax_exemption_code", "R"}}}))});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->booksTaxExemptions(organization); }),
                                       "Zoho returned a tax exemption without a valid ID."));
}

TEST_F(ZohoBooksListsTest, OnlyActiveSalesPriceListsAreKept)
{
    // Price list 2 is inactive and 3 is for purchases, so both are dropped. Number 4 states
    // neither field and is kept: a missing status or type does not exclude a price list.
    const Json rows = Json::array({
        Json{{"pricebook_id", "1"}, {"status", "active"}, {"sales_or_purchase_type", "sales"}},
        Json{{"pricebook_id", "2"}, {"status", "inactive"}, {"sales_or_purchase_type", "sales"}},
        Json{{"pricebook_id", "3"}, {"status", "active"}, {"sales_or_purchase_type", "purchases"}},
        Json{{"pricebook_id", "4"}},
    });
    readsAnswer({listPage("pricebooks", rows)});
    EXPECT_EQ(idsOf(zoho->booksPriceLists(organization)), (std::vector<std::string>{"1", "4"}));
}

TEST_F(ZohoBooksListsTest, APriceListRateIsAskedWithPlainQuantityText)
{
    // The answer may give the item ID as a number and the rate as text; 42 still matches the item
    // asked for, and "12.50" is read as 12.5.
    readsAnswer({okAnswer(Json{{"items", Json::array({Json{{"item_id", 42}, {"pricebook_rate", "12.50"}}})}})});
    EXPECT_EQ(zoho->booksPriceListRate("7", "42", *Decimal::parse("2.50"), organization), *Decimal::parse("12.5"));
    EXPECT_EQ(queryOf(0), (QueryItems{{"service", "books"},
                                      {"path", "items/pricebookrate"},
                                      {"organizationId", organization},
                                      {"pricebook_id", "7"},
                                      {"item_ids", "42"},
                                      {"quantity", "2.5"}}));
    // Trailing zeros are cut from the quantity before it is sent: 2.50 goes out as 2.5, and 3.000
    // as 3 without a decimal point.
    zoho->booksPriceListRate("7", "42", *Decimal::parse("3.000"), organization);
    EXPECT_EQ(asked("quantity").back(), "3");
}

TEST_F(ZohoBooksListsTest, PriceListRateAnswers)
{
    // A case with failure text expects that error. Without it, an empty rate means that Books has
    // no rate for the item, which is a valid answer.
    struct Case {
        const char* name;
        Json items;
        std::optional<std::string> rate;
        const char* failure;
    };
    const auto one = [](Json rate) { return Json::array({Json{{"item_id", "42"}, {"pricebook_rate", rate}}}); };
    // Zero is a real rate and must stay distinct from no rate, which an empty list, empty text or
    // null stands for. A negative rate or a word is an error, so it can't be mistaken for a
    // missing rate. Two entries fail even though both carry the requested ID, as just one item was
    // asked for.
    const std::vector<Case> cases{
        {"no items", Json::array(), std::nullopt, nullptr},
        {"empty rate", one(""), std::nullopt, nullptr},
        {"null rate", one(Json()), std::nullopt, nullptr},
        {"zero", one(0), "0", nullptr},
        {"negative", one(-1), std::nullopt, "Books returned a price-list rate Tarnel can't read. The quote was kept."},
        {"words", one("cheap"), std::nullopt,
         "Books returned a price-list rate Tarnel can't read. The quote was kept."},
        {"another item", Json::array({Json{{"item_id", "43"}, {"pricebook_rate", 1}}}), std::nullopt,
         "Books answered about a different item. The quote was kept."},
        {"two items", Json::array({Json{{"item_id", "42"}}, Json{{"item_id", "42"}}}), std::nullopt,
         "Books answered about a different item. The quote was kept."},
        {"not a list", Json("x"), std::nullopt, "Books did not return price-list rates. The quote was kept."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        readsAnswer({okAnswer(Json{{"items", row.items}})});
        std::optional<Decimal> rate;
        const auto failure = failureOf([&] { rate = zoho->booksPriceListRate("7", "42", Decimal(1), organization); });
        if (row.failure) {
            EXPECT_TRUE(failsWith<TarnelError>(failure, row.failure));
        } else {
            ASSERT_FALSE(failure);
            EXPECT_EQ(rate, row.rate ? Decimal::parse(*row.rate) : std::nullopt);
        }
    }
}

TEST_F(ZohoBooksListsTest, ABadItemOrQuantityFailsBeforeSending)
{
    struct Case {
        std::string priceList;
        std::string item;
        Decimal quantity;
    };
    // Each row breaks one rule: a letter in the item ID, an empty price list ID, then a quantity
    // of zero, below zero and not a number.
    for (const Case& row : std::vector<Case>{{"7", "4a", Decimal(1)},
                                             {"", "42", Decimal(1)},
                                             {"7", "42", Decimal(0)},
                                             {"7", "42", Decimal(-2)},
                                             {"7", "42", Decimal::nan()}}) {
        EXPECT_TRUE(failsWith<TarnelError>(
            failureOf([&] { zoho->booksPriceListRate(row.priceList, row.item, row.quantity, organization); }),
            "The price list needs a valid Books item and quantity."));
    }
    EXPECT_TRUE(relayed().empty());
}

}  // namespace
}  // namespace tarnel::testing
