// The catalog read over pages, through the relay.
#include "core/common/TarnelError.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel::testing {
namespace {

// Fixture for reading the item catalog. Its helpers build Zoho's list pages, the tests queue them
// with readsAnswer, and catalog() is judged by its items, its error and the pages it asked for.
// Queuing answers again replaces those left over, while relayed() goes on growing through the
// test.
class ZohoCatalogTest : public ZohoRelayTest {
protected:
    ZohoCatalogTest() { client(); }

    // The extra text goes in just before the closing brace, so it must begin with a comma, as in
    // ,"status":"Inactive". Without it the row has no status, which the catalog treats as active.
    static Json row(int id, const std::string& extra = "")
    {
        return parsed(R"({"item_id":")" + std::to_string(id) + R"(","name":"Item )" + std::to_string(id) +
                      R"(","sku":"SKU-)" + std::to_string(id) + R"(","rate":12.5,"stock_on_hand":3)" + extra + "}");
    }
    // The second argument is a count, not the last ID: rows(3, 2) holds items 3 and 4.
    static Json rows(int first, int count)
    {
        Json list = Json::array();
        for (int id = first; id < first + count; ++id) list.push_back(row(id));
        return list;
    }
    // One page of the list under `key`; `more` as given, or no page context when none.
    static Answer page(const Json& list, std::optional<Json> more, const std::string& key = "items")
    {
        Json body = Json::object();
        body["code"] = 0;
        body[key] = list;
        // The flag is any Json value, not a bool, so tests can also send it as text or as a
        // number.
        if (more) body["page_context"] = Json{{"has_more_page", *more}};
        return zohoAnswer(200, writeJson(body));
    }

    // Gathers the page numbers in the order of the requests, over all reads the test has made so
    // far.
    std::vector<std::string> pagesAsked() const
    {
        std::vector<std::string> asked;
        for (const auto& request : relayed()) {
            for (const auto& [name, value] : request.queryItems()) {
                if (name == "page") asked.push_back(value);
            }
        }
        return asked;
    }

    static std::vector<std::string> ids(const std::vector<InventoryItem>& items)
    {
        std::vector<std::string> found;
        for (const auto& item : items) found.push_back(item.id);
        return found;
    }

    static constexpr const char* unfinished =
        "Zoho pagination did not finish. The previous catalog was kept; contact support before trying another full "
        "sync.";
};

TEST_F(ZohoCatalogTest, AnEmptyFirstPageIsAnEmptyCatalogAfterOneRequest)
{
    readsAnswer({page(Json::array(), false)});
    EXPECT_TRUE(zoho->catalog(organization, false).empty());
    ASSERT_EQ(relayed().size(), 1u);
    // Pins the full query in its order, including the page size of 200 on which the full-page rule
    // depends.
    EXPECT_EQ(relayed().front().queryItems(), (std::vector<std::pair<std::string, std::string>>{
                                                  {"service", "inventory"},
                                                  {"path", "items"},
                                                  {"organizationId", organization},
                                                  {"page", "1"},
                                                  {"per_page", "200"},
                                                  {"filter_by", "Status.Active"},
                                                  {"sort_column", "name"},
                                                  {"sort_order", "A"},
                                              }));
}

TEST_F(ZohoCatalogTest, ALargeCatalogArrivesOverPagesWithCompositesOverRegularItems)
{
    std::vector<Answer> regular;
    for (int index = 0; index < 13; ++index) {
        // Twelve full pages and one of 100 give 12 * 200 + 100 = 2500 items, and just the last
        // page says that no more follow.
        const int count = index < 12 ? 200 : 100;
        regular.push_back(page(rows(1 + index * 200, count), index < 12));
    }
    readsAnswer(regular);
    EXPECT_EQ(zoho->catalog(organization, false).size(), 2500u);

    // Composites: ten new ones and one that the items list also carried.
    Json composites = Json::array();
    for (int id = 9001; id <= 9010; ++id) {
        Json entry = row(id);
        // Composite rows carry their ID under a different key, so the regular one is taken out and
        // must not be needed.
        entry.erase("item_id");
        entry["composite_item_id"] = std::to_string(id);
        composites.push_back(entry);
    }
    composites.push_back(parsed(R"({"composite_item_id":"7","name":"Sink base kit","status":"active"})"));
    // The composite page becomes the fourteenth answer, after the thirteen regular pages that the
    // second read goes through again from the start.
    regular.push_back(page(composites, false, "composite_items"));
    server.on("GET", relayPath, regular);

    const auto items = zoho->catalog(organization, true);
    // Item 7 is in both lists and counts once, so the thirteen pages and eleven composites make
    // 2500 + 10. The checks below show that the composite version is the one kept.
    EXPECT_EQ(items.size(), 2510u);
    const auto seven = std::find_if(items.begin(), items.end(), [](const auto& item) { return item.id == "7"; });
    ASSERT_NE(seven, items.end());
    EXPECT_EQ(seven->name, "Sink base kit");
    EXPECT_EQ(seven->kind, ItemKind::composite);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const auto& item) { return item.id == "7"; }), 1);
    EXPECT_EQ(relayed().back().queryItems()[1].second, "compositeitems");
}

TEST_F(ZohoCatalogTest, WithoutHasMoreAFullPageAsksForAnother)
{
    // With no page context a full page of 200 may not be the last, so a second request is needed
    // to find the end.
    readsAnswer({page(rows(1, 200), std::nullopt), page(Json::array(), std::nullopt)});
    EXPECT_EQ(zoho->catalog(organization, false).size(), 200u);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(ZohoCatalogTest, WhetherMorePagesFollow)
{
    struct Case {
        const char* name;
        int rowsOnPage;
        std::optional<Json> more;
        std::size_t requests;
    };
    // A readable flag decides, whatever the number of rows, and the texts "TRUE" and "false" are
    // readable. With no flag, or with a number in its place, the row count decides: 200 rows ask
    // for another page, fewer end the read.
    const Case cases[] = {
        {"199 rows without has_more", 199, std::nullopt, 1},
        {"\"TRUE\" in capitals", 5, Json("TRUE"), 2},
        {"\"false\" as text", 200, Json("false"), 1},
        {"a number is unreadable: a short page ends", 5, Json(1), 1},
        {"a number is unreadable: a full page goes on", 200, Json(0), 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Setting the answers afresh matters because a row that makes one request leaves its
        // second page unused, which the next row would otherwise receive first.
        server.on("GET", relayPath, {page(rows(1, row.rowsOnPage), row.more), page(Json::array(), false)});
        // Requests of earlier rows stay in relayed(), so the row is measured by the difference.
        const std::size_t before = relayed().size();
        zoho->catalog(organization, false);
        EXPECT_EQ(relayed().size() - before, row.requests);
    }
}

// A page that brings no new ID while announcing more could go on without end, so the read fails,
// whether the page repeats items or is empty. The same repeated page is accepted when it announces
// no more, and the result is the three items.
TEST_F(ZohoCatalogTest, APageThatAddsNothingWhileMoreAreAnnouncedStops)
{
    readsAnswer({page(rows(1, 3), true), page(rows(1, 3), true)});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->catalog(organization, false); }), unfinished));

    readsAnswer({page(rows(1, 3), true), page(Json::array(), true)});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->catalog(organization, false); }), unfinished));

    readsAnswer({page(rows(1, 3), true), page(rows(1, 3), false)});
    EXPECT_EQ(zoho->catalog(organization, false).size(), 3u);
}

TEST_F(ZohoCatalogTest, TheFirstOccurrenceOfAnIDWins)
{
    // Page two holds items 3 and 4, and its copy of item 3 is renamed to show which one survives.
    // This holds within one list; a composite does replace a regular item with the same ID.
    Json second = rows(3, 2);
    second[0]["name"] = "Later copy";
    readsAnswer({page(rows(1, 3), true), page(second, false)});
    const auto items = zoho->catalog(organization, false);
    EXPECT_EQ(ids(items), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(items[2].name, "Item 3");
}

TEST_F(ZohoCatalogTest, PageOneThousandIsTheLast)
{
    std::vector<Answer> answers;
    // Each page brings one new item, so the read is not stopped for lack of progress and runs into
    // the page limit. The 1001st answer is there to show that it is never fetched.
    for (int index = 0; index < 1001; ++index) answers.push_back(page(rows(index + 1, 1), true));
    readsAnswer(answers);
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->catalog(organization, false); }), unfinished));
    EXPECT_EQ(relayed().size(), 1000u);
    EXPECT_EQ(pagesAsked().back(), "1000");
}

TEST_F(ZohoCatalogTest, AnAnswerWithoutTheListIsAnIncompleteCatalog)
{
    const std::string item = "Zoho returned an incomplete item catalog. The previous catalog was kept.";
    // The three answers lack the list, have an object in its place, and have a list with an entry
    // that is not an object. All count as an incomplete catalog.
    readsAnswer({zohoAnswer(200, R"({"code":0})")});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->catalog(organization, false); }), item));
    readsAnswer({zohoAnswer(200, R"({"code":0,"items":{"item_id":"1"}})")});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->catalog(organization, false); }), item));
    readsAnswer({zohoAnswer(200, R"({"code":0,"items":[{"item_id":"1"},"2"]})")});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->catalog(organization, false); }), item));

    // The regular list is fine, but the second answer has its rows under "items" where the
    // composite list is expected. The error names the composite catalog, and the regular items are
    // not returned on their own.
    readsAnswer({page(rows(1, 2), false), zohoAnswer(200, R"({"code":0,"items":[]})")});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->catalog(organization, true); }),
                                       "Zoho returned an incomplete composite catalog. The previous catalog was kept."));
}

TEST_F(ZohoCatalogTest, ARowWithoutAnIDFailsTheWholeRead)
{
    // The good first row does not save the read: skipping the bad one would silently leave an item
    // out of the catalog.
    readsAnswer({page(parsed(R"([{"item_id":"1","name":"A"},{"name":"No ID"}])"), false)});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->catalog(organization, false); }),
                                       "Zoho returned an item without an ID. The previous catalog was kept."));
}

TEST_F(ZohoCatalogTest, OnlyActiveItemsAreKeptAndCompositesOnlyWhenAskedFor)
{
    Json regular = rows(1, 2);
    // Item 3 is marked as a combo inside the regular list. It is left out when composites are not
    // wanted and kept when they are, even though the composite list does not repeat it. Item 4 is
    // dropped both times, its status being matched despite the capital letter.
    regular.push_back(row(3, R"(,"is_combo_product":true)"));
    regular.push_back(row(4, R"(,"status":"Inactive")"));
    const Json composites = parsed(R"([{"composite_item_id":"5","name":"Kit","status":"inactive"},
                                       {"composite_item_id":"6","name":"Kit","status":"active"}])");
    readsAnswer({page(regular, false)});
    EXPECT_EQ(ids(zoho->catalog(organization, false)), (std::vector<std::string>{"1", "2"}));

    readsAnswer({page(regular, false), page(composites, false, "composite_items")});
    auto both = ids(zoho->catalog(organization, true));
    // Sorted so that the test does not depend on how regular and composite items are mixed.
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (std::vector<std::string>{"1", "2", "3", "6"}));
}

TEST_F(ZohoCatalogTest, EveryItemOfAPageCarriesThePageTimeAndItsListFields)
{
    readsAnswer({page(parsed(R"([{"item_id":"1","name":"A","rate":3}])"), true),
                 page(parsed(R"([{"item_id":"2","name":"B"}])"), false)});
    const auto items = zoho->catalog(organization, false);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].isDetail);
    EXPECT_LT(items[0].fetchedAt, items[1].fetchedAt);  // the second page waited for its turn
    ASSERT_TRUE(items[0].catalogFields);
    // Records just the fields the row carried. Item 1 has a name and a rate, so the flags must
    // equal those two exactly, and stock or SKU must not be marked as known.
    EXPECT_EQ(*items[0].catalogFields, CatalogFields(CatalogFields::name | CatalogFields::rate));
}

TEST_F(ZohoCatalogTest, AStoppedReadEndsBeforeTheNextPage)
{
    // The page announces more, so without the stop a second request would follow.
    const auto failure = stoppedOnTheWay(page(rows(1, 3), true), "GET",
                                         [&](std::stop_token stop) { zoho->catalog(organization, false, stop); });
    EXPECT_TRUE(isCancellation(failure));
    // At most one request, as the read may be stopped before the first is recorded but must not go
    // on to page two.
    EXPECT_LE(relayed().size(), 1u);
}

}  // namespace
}  // namespace tarnel::testing
