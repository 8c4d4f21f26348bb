/*
 * Calls the quoting tools directly, without a process or a protocol line, and checks the exact
 * sentences and figures they return. Most argument tests are tables of JSON text against the
 * sentence that `outcome` gets back, so they also fix which check comes first when several could
 * fail. Later tests cover the hand-off of a quote, the choice between demo and saved catalog with
 * its cache, and the set-up snippets, which are read back by real parsers.
 */
#include "core/common/TarnelError.h"
#include "core/demo/DemoData.h"
#include "core/mcp/QuotingMCP.h"
#include "core/mcp/QuotingServer.h"
#include "core/mcp/SavedCatalogCache.h"
#include "support/CommandOutput.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// The fixed date keeps the demo items independent of the clock. The function is also handed to
// QuotingServer below as its source of the catalog.
QuotingCatalog demoCatalog() { return {DemoData::items(Date::fromUnixSeconds(0)), std::nullopt, "Demo", "USD"}; }

// An item with just the fields the tools need here. A `rate` of std::nullopt is an item without a
// price, which is not the same as a price of 0.
InventoryItem catalogItem(std::string id, std::string sku, std::optional<Decimal> rate, std::string status = "active")
{
    InventoryItem item;
    item.id = std::move(id);
    item.sku = std::move(sku);
    // Built from item.sku because the parameter `sku` has been moved from by now.
    item.name = "Item " + item.sku;
    item.rate = rate;
    item.unit = "pcs";
    item.status = std::move(status);
    return item;
}

// The tool's sentence, or "ok" when it succeeds.
std::string outcome(const std::function<Json(const Json&, const QuotingCatalog&)>& tool, const std::string& arguments,
                    const QuotingCatalog& catalog = demoCatalog())
{
    // Only ToolError is turned into text; another exception leaves the function and fails the
    // test. `arguments` has to be valid JSON, since the parsed value is used without a check.
    try {
        tool(*parseJson(arguments), catalog);
        return "ok";
    } catch (const ToolError& error) {
        return error.message();
    }
}

TEST(QuotingTools, SearchArguments)
{
    // The range is checked before wholeness: 0.5 is told it must be at least 1, while 2.5 lies in
    // range and is told to be whole. A number sent as text is accepted, null counts as not given,
    // and true is no number. The last two cases stand on either side of the 1,000 character limit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({})", "query is required."},
        {R"({"query":"   "})", "query is required."},
        {R"({"query":5})", "query must be text."},
        {R"({"query":"B30","limit":2.5})", "limit must be a whole number."},
        {R"({"query":"B30","limit":0.5})", "limit must be at least 1."},
        {R"({"query":"B30","limit":51})", "limit must be at most 50."},
        {R"({"query":"B30","limit":true})", "limit must be a number."},
        {R"({"query":"B30","limit":"20"})", "ok"},
        {R"({"query":"B30","limit":null})", "ok"},
        // A query as long as a list held the server for as long as a list takes.
        {R"({"query":")" + std::string(1000, 'b') + R"("})", "ok"},
        {R"({"query":")" + std::string(1001, 'b') + R"("})", "query is too long; send at most 1,000 characters."},
    };
    // The name of a failed case is cut to 60 characters so that the long queries don't fill the
    // log.
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(outcome(QuotingServer::search, arguments), expected) << arguments.substr(0, 60);
}

TEST(QuotingTools, SearchCutsLongDescriptionsAndListsSeveralAssembledVersions)
{
    // Two items share the SKU B24_WSx at different prices, so there is no single assembled price
    // to name.
    std::vector<InventoryItem> items{catalogItem("1", "B24_WS", Decimal(100)),
                                     catalogItem("2", "B24_WSx", Decimal(150)),
                                     catalogItem("3", "B24_WSx", Decimal(160))};
    items[0].invoiceDescription = std::string(600, 'd');
    const QuotingCatalog catalog{std::move(items), std::nullopt, "Shop", "USD"};
    // With a limit of 1 only B24_WS is returned, yet both its assembled versions are listed inside
    // it: they don't count towards the limit.
    const Json answer = QuotingServer::search(*parseJson(R"({"query":"B24_WS","limit":1})"), catalog);
    ASSERT_EQ(answer["items"].size(), 1u);
    const Json& item = answer["items"][0];
    EXPECT_EQ(item["description"].get<std::string>().size(), 500u);
    EXPECT_EQ(item["assembledSKU"], "B24_WSx");
    // Null, not a pick of 150 or 160; the two prices stand in assembledVersions.
    EXPECT_EQ(item["assembledUnitPrice"], nullptr);
    ASSERT_EQ(item["assembledVersions"].size(), 2u);
    EXPECT_EQ(item["assembledVersions"][1]["unitPrice"], "160.00");
}

TEST(QuotingTools, MatchArguments)
{
    // With both text and assembled wrong, the sentence is about text, so that is read first. Null
    // for assembled counts as not given, but 1 is not taken for true. A text of exactly 100,000
    // characters passes and one more is refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({})", "text is required."},
        {R"({"text":3})", "text must be text."},
        {R"({"text":"B30","productLine":1})", "productLine must be text."},
        {R"({"text":"B30","assembled":1})", "assembled must be true or false."},
        {R"({"text":5,"assembled":1})", "text must be text."},
        {R"({"text":"B30","assembled":null})", "ok"},
        {R"({"text":")" + std::string(100000, 'a') + R"("})", "ok"},
        {R"({"text":")" + std::string(100001, 'a') + R"("})",
         "text is too long; send at most 100,000 characters at a time."},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(outcome(QuotingServer::match, arguments), expected) << arguments.substr(0, 60);
}

TEST(QuotingTools, MatchAssembledSwitchAndNextStep)
{
    // The switch turns the plain "B30" into the assembled B30_WSx at 234.00, so two make 468.00.
    const Json assembled = QuotingServer::match(*parseJson(R"({"text":"2 B30","assembled":true})"), demoCatalog());
    EXPECT_EQ(assembled["assembled"], true);
    EXPECT_EQ(assembled["lines"][0]["sku"], "B30_WSx");
    EXPECT_EQ(assembled["estimate"]["subtotal"], "468.00");

    // Text without cabinets is no error: the answer has no lines, and `next` says what to do
    // instead.
    const Json nothing = QuotingServer::match(*parseJson(R"({"text":"Hello there"})"), demoCatalog());
    EXPECT_EQ(nothing["lines"].size(), 0u);
    EXPECT_EQ(nothing["next"], "No cabinets found in the text. Ask the person for the list, or use search_catalog.");
}

TEST(QuotingTools, EstimateArguments)
{
    // A good line to paste into the cases about the other arguments, so that only the argument
    // under test can fail.
    const std::string line = R"({"sku":"B30_WS","quantity":1})";
    // Problems with a line's quantity or price name its index, those with its SKU don't.
    // Quantities may be fractions, above 0 and up to 100,000. Spaces around a SKU and its case
    // don't matter, and all unknown SKUs are gathered in one sentence. The last case is one cent
    // over the 189.00 that a single B30_WS costs; a discount of exactly 189 is taken in a later
    // test.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({})", "lines must list at least one SKU and quantity."},
        {R"({"lines":[]})", "lines must list at least one SKU and quantity."},
        {R"({"lines":[3]})", "lines[0] must have a sku and a quantity."},
        {R"({"lines":[{"quantity":1}]})", "sku is required."},
        {R"({"lines":[{"sku":4,"quantity":1}]})", "sku must be text."},
        {R"({"lines":[{"sku":"B30_WS"}]})", "lines[0].quantity is required."},
        {R"({"lines":[{"sku":"B30_WS","quantity":0}]})", "lines[0].quantity must be more than 0."},
        {R"({"lines":[{"sku":"B30_WS","quantity":-1}]})", "lines[0].quantity must be more than 0."},
        {R"({"lines":[{"sku":"B30_WS","quantity":100001}]})", "lines[0].quantity must be at most 100000."},
        {R"({"lines":[{"sku":"B30_WS","quantity":"x"}]})", "lines[0].quantity must be a number."},
        {R"({"lines":[{"sku":"B30_WS","quantity":100000}]})", "ok"},
        {R"({"lines":[{"sku":"B30_WS","quantity":1.5}]})", "ok"},
        {R"({"lines":[{"sku":"B30_WS","quantity":1,"unitPrice":-1}]})", "lines[0].unitPrice must be at least 0."},
        {R"({"lines":[{"sku":"B30_WS","quantity":1,"unitPrice":"a"}]})", "lines[0].unitPrice must be a number."},
        {R"({"lines":[{"sku":" B30_WS ","quantity":1}]})", "ok"},
        {R"({"lines":[{"sku":"b30_ws","quantity":1}]})", "ok"},
        {R"({"lines":[{"sku":"X1","quantity":1},{"sku":"X2","quantity":1}]})",
         "Not in the catalog: X1, X2. Use match_cabinet_list or search_catalog to find the catalog SKU."},
        {R"({"lines":[)" + line + R"(],"discountPercent":101})", "discountPercent must be at most 100."},
        {R"({"lines":[)" + line + R"(],"discountPercent":-1})", "discountPercent must be at least 0."},
        {R"({"lines":[)" + line + R"(],"discountAmount":"x"})", "discountAmount must be a number."},
        {R"({"lines":[)" + line + R"(],"discountAmount":1,"discountPercent":1})",
         "Use discountPercent or discountAmount, not both."},
        {R"({"lines":[)" + line + R"(],"taxPercent":100.5})", "taxPercent must be at most 100."},
        {R"({"lines":[)" + line + R"(],"delivery":-5})", "delivery must be at least 0."},
        {R"({"lines":[)" + line + R"(],"customerName":7})", "customerName must be text."},
        {R"({"lines":[)" + line + R"(],"discountAmount":189.01})", "The discount is more than the cabinets' subtotal."},
    };
    for (const auto& [arguments, expected] : cases) EXPECT_EQ(outcome(QuotingServer::estimate, arguments), expected) << arguments;

    std::string many = R"({"lines":[)";
    // 201 lines, one more than a quote holds; the comma goes before every line but the first.
    for (int i = 0; i < 201; ++i) many += (i ? "," : "") + line;
    EXPECT_EQ(outcome(QuotingServer::estimate, many + "]}"), "A quote holds at most 200 lines.");
}

TEST(QuotingTools, EstimateFindsItemsExactlyFirstAndReportsUnknownBeforeAmbiguous)
{
    // Each item is here for one case: two with the same SKU, one inactive, one without a price,
    // and two, "b-24" and "B24", that differ only in case and the hyphen.
    const QuotingCatalog catalog{{catalogItem("1", "B30_WS", Decimal(10)), catalogItem("2", "B30_WS", Decimal(11)),
                                  catalogItem("3", "OLD", Decimal(5), "inactive"), catalogItem("4", "NOPRICE", std::nullopt),
                                  catalogItem("5", "b-24", Decimal(7)), catalogItem("6", "B24", Decimal(8))},
                                 std::nullopt, "Shop", ""};
    // The first line is ambiguous and the second unknown; the sentence is about the unknown one
    // although it comes later in the list.
    EXPECT_EQ(outcome(QuotingServer::estimate, R"({"lines":[{"sku":"B30_WS","quantity":1},{"sku":"X1","quantity":1}]})", catalog),
              "Not in the catalog: X1. Use match_cabinet_list or search_catalog to find the catalog SKU.");
    EXPECT_EQ(outcome(QuotingServer::estimate, R"({"lines":[{"sku":"B30_WS","quantity":1}]})", catalog),
              "More than one catalog item has the SKU B30_WS, so the estimate can't tell which to price. Quote it in "
              "Tarnel's Paste a list, where the person can pick the right item.");
    // An inactive item is treated as if it weren't in the catalog, even when its SKU matches
    // exactly.
    EXPECT_EQ(outcome(QuotingServer::estimate, R"({"lines":[{"sku":"OLD","quantity":1}]})", catalog),
              "Not in the catalog: OLD. Use match_cabinet_list or search_catalog to find the catalog SKU.");
    EXPECT_EQ(outcome(QuotingServer::estimate, R"({"lines":[{"sku":"NOPRICE","quantity":1}]})", catalog),
              "No catalog price for NOPRICE. Ask the person for the price and pass it as unitPrice.");
    // An exact SKU wins over one that only normalizes the same.
    const Json exact = QuotingServer::estimate(*parseJson(R"({"lines":[{"sku":"B24","quantity":1}]})"), catalog);
    // 8.00 is the price of "B24" itself; "b-24" at 7.00 stands earlier in the catalog and must not
    // be taken.
    EXPECT_EQ(exact["lines"][0]["unitPrice"], "8.00");
    // A unitPrice of 0 is a price, not a gap: it gets the item without a catalog price into the
    // estimate, where `price` marks it as stated by the caller.
    const Json free = QuotingServer::estimate(*parseJson(R"({"lines":[{"sku":"NOPRICE","quantity":1,"unitPrice":0}]})"), catalog);
    EXPECT_EQ(free["lines"][0]["price"], "stated");
    EXPECT_EQ(free["total"], "0.00");
}

TEST(QuotingTools, EstimateTotalsWithHalfEvenRounding)
{
    // The discount leaves 90.00, and 6.25 percent of that is 5.625. Rounding the half to the even
    // digit gives 5.62, where rounding up would give 5.63. Delivery is added untaxed: 90.00 + 5.62
    // + 50.00 = 145.62.
    const Json answer = QuotingServer::estimate(
        *parseJson(R"({"lines":[{"sku":"B30_WS","quantity":1,"unitPrice":100}],"discountPercent":10,"taxPercent":6.25,"delivery":50})"),
        demoCatalog());
    EXPECT_EQ(answer["subtotal"], "100.00");
    EXPECT_EQ(answer["discount"], "10.00");
    EXPECT_EQ(answer["tax"], "5.62");
    EXPECT_EQ(answer["delivery"], "50.00");
    EXPECT_EQ(answer["total"], "145.62");
    // The rate comes back as a number, while amounts are texts with two decimals.
    EXPECT_EQ(answer["taxPercent"], 6.25);

    // The discount equals the whole subtotal of 189.00, the most it may be. Nothing is left to
    // tax, and delivery is neither discounted nor taxed, so the total is 20.00.
    const Json whole = QuotingServer::estimate(
        *parseJson(R"({"lines":[{"sku":"B30_WS","quantity":1}],"discountAmount":189,"taxPercent":5,"delivery":20})"),
        demoCatalog());
    EXPECT_EQ(whole["tax"], "0.00");
    EXPECT_EQ(whole["total"], "20.00");

    const Json plain = QuotingServer::estimate(*parseJson(R"({"lines":[{"sku":"B30_WS","quantity":1}],"customerName":"   "})"),
                                               demoCatalog());
    // Without a rate taxPercent is null, which tells no tax given from a rate of 0, while the tax
    // amount is still written as 0.00. A customer name of blanks counts as none.
    EXPECT_EQ(plain["taxPercent"], nullptr);
    EXPECT_EQ(plain["tax"], "0.00");
    EXPECT_EQ(plain["delivery"], "0.00");
    EXPECT_NE(plain["quoteText"].get<std::string>().find("Customer: Not selected"), std::string::npos);
}

TEST(QuotingTools, SendWordsEveryDeliveryAndOffersTheCatalogSKU)
{
    // The test plays the application: the lambda records each offered request and answers with
    // whatever `next` holds at that moment. Both are captured by reference, so setting `next`
    // between calls decides the next delivery.
    std::vector<QuoteHandOffRequest> offered;
    QuoteHandOffDelivery next = QuoteHandOffDelivery::shown();
    const QuotingServer server("test", demoCatalog, [&](const QuoteHandOffRequest& request) {
        offered.push_back(request);
        return next;
    });
    const Json one = *parseJson(R"({"lines":[{"sku":"b30_ws","quantity":2}]})");
    const Json three = *parseJson(
        R"({"lines":[{"sku":"B30_WS","quantity":1},{"sku":"B36_WS","quantity":1},{"sku":"SB30_WS","quantity":1}]})");

    const Json shown = server.sendQuote(one, demoCatalog());
    // One line has to read "1 line" and three "3 lines"; that is why there are two sets of
    // arguments.
    EXPECT_EQ(shown["message"], "Tarnel is asking the person to review this quote of 1 line. Nothing changes on their "
                                "quote until they choose to review it there.");
    EXPECT_EQ(shown["delivered"], true);
    ASSERT_EQ(offered.size(), 1u);
    // The caller wrote "b30_ws"; what is offered carries the catalog's own spelling.
    EXPECT_EQ(offered[0].lines[0].sku, "B30_WS");
    EXPECT_EQ(offered[0].lines[0].quantity, Decimal(2));
    // What the tool offers is a body the application accepts.
    EXPECT_NO_THROW(QuoteHandOffRequest::read(offered[0].body()));

    next = QuoteHandOffDelivery::replaced();
    EXPECT_EQ(server.sendQuote(three, demoCatalog())["message"],
              "Tarnel is asking the person to review this quote of 3 lines, in place of an earlier one that was still "
              "waiting. Nothing changes on their quote until they choose to review it there.");
    // The application's own sentence is set into the message, followed by the way to hand the
    // quote over by pasting.
    next = QuoteHandOffDelivery::refused("Tarnel refused it.");
    const Json refused = server.sendQuote(one, demoCatalog());
    EXPECT_EQ(refused["message"], "Tarnel didn't take the quote: Tarnel refused it. Give the person quoteText to paste "
                                  "into Tarnel's quote composer with Import.");
    EXPECT_EQ(refused["status"], "refused");

    // Emptied so that the check below sees only this call: an unknown SKU has to fail before
    // anything is offered. Unlike sendQuote, `call` gives the failure as a result with isError, so
    // nothing is caught here.
    offered.clear();
    const Json failed = server.call("send_quote_to_tarnel", *parseJson(R"({"lines":[{"sku":"X","quantity":1}]})"));
    EXPECT_EQ(failed["isError"], true);
    EXPECT_TRUE(offered.empty());
}

TEST(QuotingTools, ReadersAndReplies)
{
    const Json spaced = *parseJson(R"(" 12.5 ")");
    // Blanks around a number sent as text are dropped. std::nullopt for both bounds means neither
    // a minimum nor a maximum.
    EXPECT_EQ(QuotingServer::number(&spaced, "n", std::nullopt, std::nullopt, false), Decimal::parse("12.5"));
    // A decimal comma is refused, not read as 1.5 or 15, and true is not taken for 1.
    for (const char* bad : {"true", R"("1,5")"}) {
        try {
            const Json value = *parseJson(bad);
            QuotingServer::number(&value, "n", std::nullopt, std::nullopt, false);
            // Reached only when nothing was thrown; without it a value wrongly accepted would
            // pass.
            ADD_FAILURE() << bad;
        } catch (const ToolError& error) {
            EXPECT_EQ(error.message(), "n must be a number.");
        }
    }
    // Null and true are no ids, which is why requests carrying them are answered with a null id as
    // invalid.
    EXPECT_FALSE(QuotingServer::isID(Json(nullptr)));
    EXPECT_FALSE(QuotingServer::isID(Json(true)));
    EXPECT_TRUE(QuotingServer::isID(Json(3)));
    // Keys come out sorted whatever order they were given in, and the slash stays unescaped. Tests
    // that compare whole replies as text depend on both.
    EXPECT_EQ(QuotingServer::json({{"b", "a/b"}, {"a", 1}}), R"({"a":1,"b":"a/b"})");
}

TEST(QuotingCatalogLoading, DemoNotConnectedNotSyncedAndActiveItemsOnly)
{
    // Both loaders are left empty: the demo catalog needs neither preferences nor a saved file.
    EXPECT_EQ(QuotingMCP::catalog(true, {}, {}).items->size(), 17u);
    const auto noPreferences = [] { return Preferences{}; };
    try {
        // Without an organization the error comes before a saved catalog is asked for, so that
        // loader can stay empty.
        QuotingMCP::catalog(false, noPreferences, {});
        ADD_FAILURE();
    } catch (const TarnelError& error) {
        EXPECT_EQ(error.errorDescription(), QuotingMCP::notConnected);
    }
    const auto connected = [] {
        Preferences preferences;
        preferences.organization = Organization{"9", "Shop", "EUR", 2};
        return preferences;
    };
    try {
        // Here an organization is chosen but the loader finds nothing, and the error names the
        // shop so the person knows which catalog to sync.
        QuotingMCP::catalog(false, connected, [](const std::string&, ZohoRegion) { return std::nullopt; });
        ADD_FAILURE();
    } catch (const TarnelError& error) {
        EXPECT_EQ(error.errorDescription(), QuotingMCP::notSynced("Shop"));
    }
    // Two items are saved and only the active one is left. The currency comes from the
    // organization in the preferences, as the snapshot is given none.
    const auto loaded = QuotingMCP::catalog(false, connected, [](const std::string& id, ZohoRegion) {
        return std::optional<CatalogSnapshot>(CatalogSnapshot{
            id, ZohoRegion::us, {catalogItem("1", "A", Decimal(1)), catalogItem("2", "B", Decimal(1), "inactive")}, {}, false});
    });
    ASSERT_EQ(loaded.items->size(), 1u);
    EXPECT_EQ(loaded.currencyCode, "EUR");
}

// Every tool call answers from what is saved: the file is read again whenever it is another file
// or has changed, and only then.
TEST(QuotingCatalogLoading, TheSavedFileIsReadAgainOnlyWhenItChanged)
{
    const testing::TemporaryFolder folder;
    const CatalogStore store(folder.path());
    const std::filesystem::path file = folder.path() / CatalogStore::fileName;
    // Counts the calls to the loader, which is how the test tells an answer from the cache from a
    // fresh read: 2 without a file, 3 after the first save, 5 after two foreign requests, 6 for
    // the replaced file and 7 for the one written over.
    int reads = 0;
    SavedCatalogCache cache(file, [&](const std::string& id, ZohoRegion region) {
        ++reads;
        return store.load(id, region);
    });
    // Each save also holds an inactive item, so a loaded catalog of one item shows that the cache
    // leaves it out as well.
    const auto save = [&](const char* sku) {
        store.save({"1",
                    ZohoRegion::us,
                    {catalogItem("1", sku, Decimal(1)), catalogItem("2", "OLD", Decimal(1), "inactive")},
                    Date::fromUnixSeconds(1'742'997'909),
                    false});
    };

    EXPECT_FALSE(cache.load("1", ZohoRegion::us));
    EXPECT_FALSE(cache.load("1", ZohoRegion::us));
    EXPECT_EQ(reads, 2);  // no file yet: nothing kept

    save("B30_WS");
    const auto first = cache.load("1", ZohoRegion::us);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->items->size(), 1u);
    EXPECT_EQ(first->items->front().sku, "B30_WS");
    const auto again = cache.load("1", ZohoRegion::us);
    ASSERT_TRUE(again);
    // The second load gives the same items and list, and the count going only from 2 to 3 shows
    // that a single read served both.
    EXPECT_EQ(again->items, first->items);
    EXPECT_EQ(again->list, first->list);
    EXPECT_EQ(reads, 3);

    // The organization and the region both have to match. Each of these asks the loader again,
    // although the file has not changed, and each gets nothing.
    EXPECT_FALSE(cache.load("2", ZohoRegion::us));  // another organization's catalog is not this one
    EXPECT_FALSE(cache.load("1", ZohoRegion::eu));
    EXPECT_EQ(reads, 5);

    save("B33_WS");  // a new file in place of the old
    // The first load reads the new file and the second is served from the cache, so the count
    // rises by one only.
    ASSERT_TRUE(cache.load("1", ZohoRegion::us));
    EXPECT_EQ(cache.load("1", ZohoRegion::us)->items->front().sku, "B33_WS");
    EXPECT_EQ(reads, 6);

    // The same file written over, longer by a space.
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    {
        std::ofstream out(file, std::ios::trunc);
        out << text << ' ';
    }
    // The space at the end doesn't keep the catalog from loading, so the count of 7 shows that a
    // file changed in place is noticed, not only one that was replaced.
    ASSERT_TRUE(cache.load("1", ZohoRegion::us));
    EXPECT_EQ(reads, 7);

    const auto connected = [] {
        Preferences preferences;
        preferences.organization = Organization{"1", "Shop", "EUR", 2};
        return preferences;
    };
    // Goes through the same cache object: the file is unchanged since the last load, so the count
    // stays at 7. The sync time is the one saved, not the time of reading.
    const QuotingCatalog catalog = QuotingMCP::catalog(false, connected, cache);
    EXPECT_EQ(catalog.items->front().sku, "B33_WS");
    EXPECT_EQ(catalog.syncedAt, Date::fromUnixSeconds(1'742'997'909));
    EXPECT_NE(catalog.list, nullptr);
    EXPECT_EQ(reads, 7);
}

TEST(QuotingSetUp, SnippetsQuoteThePathForJsonTomlAndTheShell)
{
    const auto plain = QuotingMCP::configuration("/usr/bin/tarnel");
    EXPECT_EQ(plain.json, "{\n  \"mcpServers\": {\n    \"brimmoral-tarnel\": {\n      \"command\": \"/usr/bin/tarnel\",\n"
                          "      \"args\": [\"--mcp\"]\n    }\n  }\n}");
    EXPECT_EQ(plain.codex, "[mcp_servers.brimmoral-tarnel]\ncommand = \"/usr/bin/tarnel\"\nargs = [\"--mcp\"]");
    // Nothing can be escaped inside single quotes in the shell, so the quote in "Shop's" ends the
    // quoted text, adds an escaped quote and opens it again.
    EXPECT_EQ(QuotingMCP::configuration("/opt/Shop's Tools/app").claudeCode,
              "claude mcp add brimmoral-tarnel -- '/opt/Shop'\\''s Tools/app' --mcp");
    // JSON has to escape both the double quote and the backslash, while the shell takes both as
    // they are between single quotes.
    const auto odd = QuotingMCP::configuration("/opt/a\"b\\c");
    EXPECT_NE(odd.json.find(R"("command": "/opt/a\"b\\c")"), std::string::npos);
    EXPECT_EQ(odd.claudeCode, "claude mcp add brimmoral-tarnel -- '/opt/a\"b\\c' --mcp");
    EXPECT_TRUE(parseJson(odd.json).has_value());
}

// Every snippet names the path exactly once its format is read back: a JSON parser, a TOML parser
// (Python's) and the shell each give the path unchanged, whatever characters it holds.
std::string snippetRunOutput(const std::string& command) { return testing::commandOutput(command); }

TEST(QuotingSetUp, EverySnippetReadsBackThePathWhateverItHolds)
{
    // Each path aims at another kind of trouble: blanks, quotes and backslashes, control
    // characters including DEL, characters the shell would expand, and letters outside ASCII. DEL
    // matters to TOML, which doesn't allow it unescaped in a string.
    const std::vector<std::string> paths{
        "/usr/bin/tarnel",
        "/opt/Shop Tools/tarnel",
        "/opt/a\"b\\c/tarnel",
        "/opt/Shop's 'quoted' \"tools\"/tarnel",
        std::string("/opt/tab\there/line\nbreak/cr\rbell\a/esc\x1b/low\x01\x1f/del\x7f/tarnel"),
        "/opt/$HOME `id` ; & | * ? ~ { } [ ] %/tarnel",
        "/opt/Café ünïcode/tarnel"};
    testing::TemporaryFolder folder;
    // Each TOML file read by Python's parser, and each command line run with `claude` standing for
    // a function that writes what it was given; one answer per path, each ended by a NUL.
    std::string tomlFiles;
    std::ofstream script(folder.path() / "claude.sh", std::ios::binary);
    // printf repeats its format for each argument, so every one is followed by a bar and a wrongly
    // split path shows as an extra bar. The NUL ends an answer because a path may hold a line feed
    // but not a NUL.
    script << "claude() { printf '%s|' \"$@\"; printf '\\000'; }\n";
    std::string expectedToml;
    std::string expectedShell;
    for (std::size_t index = 0; index < paths.size(); ++index) {
        const std::string& path = paths[index];
        // Names the path in each failure inside the loop.
        SCOPED_TRACE(path);
        const auto setUp = QuotingMCP::configuration(path);
        const auto json = parseJson(setUp.json);
        ASSERT_TRUE(json.has_value()) << setUp.json;
        EXPECT_EQ((*json)["mcpServers"]["brimmoral-tarnel"]["command"], path);
        EXPECT_EQ((*json)["mcpServers"]["brimmoral-tarnel"]["args"], Json::array({"--mcp"}));

        const std::filesystem::path toml = folder.path() / ("config-" + std::to_string(index) + ".toml");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before Python opens it.
        std::ofstream(toml, std::ios::binary) << setUp.codex;
        tomlFiles += " '" + toml.string() + "'";
        // Added as a character: the literal "\0" would count as an empty string and add nothing.
        expectedToml += path + "|--mcp" + '\0';
        script << setUp.claudeCode << "\n";
        expectedShell += "mcp|add|brimmoral-tarnel|--|" + path + "|--mcp|" + '\0';
    }
    // Writes out what is still buffered; otherwise the shell could run a script cut short.
    script.close();
    // tomllib belongs to Python's standard library from 3.11 on. The program stands in single
    // quotes for the shell, so it uses only double quotes itself. All files are read in one run,
    // and the output has to match for every path in order.
    EXPECT_EQ(snippetRunOutput(R"(python3 -c 'import sys, tomllib)"
                               R"(
for name in sys.argv[1:]:
    s = tomllib.load(open(name, "rb"))["mcp_servers"]["brimmoral-tarnel"]
    sys.stdout.buffer.write(s["command"].encode() + b"|" + ",".join(s["args"]).encode() + b"\0")')" +
                               tomlFiles),
              expectedToml);
    EXPECT_EQ(snippetRunOutput("sh '" + (folder.path() / "claude.sh").string() + "'"), expectedShell);
}

}  // namespace
}  // namespace tarnel
