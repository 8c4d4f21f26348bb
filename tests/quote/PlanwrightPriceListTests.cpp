/*
 * Tests the price-list calls against the fixture's scripted server: rates for quote lines, the
 * available price lists, and the rule for quantities that can be priced. Rates travel in batches
 * of 150, and the answers are checked against the items asked for and joined in line order. Bad
 * input raises TarnelError before a rate request is sent, while unreadable answers raise
 * PlanwrightError with text for the user. Listed answers are used up in sequence, so the order of
 * calls in a test matters.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/common/TarnelError.h"
#include "core/quote/PlanwrightPriceListEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

constexpr const char* ratesPath = "/api/tarnel/price-list-rates";

// IDs start at from + 1 to match rateLines(), so the answer for the batch starting at index 150
// begins with item 151.
std::string ratesAnswer(std::size_t from, std::size_t count)
{
    Json rates = Json::array();
    for (std::size_t index = from; index < from + count; ++index) {
        rates.push_back(Json{{"itemId", std::to_string(index + 1)}, {"quantity", 1}, {"rate", 2}});
    }
    return writeJson(Json{{"rates", rates}});
}

std::vector<PriceListRateLine> rateLines(std::size_t count)
{
    std::vector<PriceListRateLine> lines;
    for (std::size_t index = 0; index < count; ++index) lines.push_back({std::to_string(index + 1), 1});
    return lines;
}

using PriceLists = ClientTest;

TEST_F(PriceLists, RatesGoInBatchesOf150StrictlyInOrder)
{
    // 151 lines make one full batch and one of a single line. The answers are listed in that
    // order, so batches sent out of order would meet rates for the wrong items.
    server.on("POST", ratesPath,
              std::vector<Answer>{Answer::json(200, ratesAnswer(0, 150)), Answer::json(200, ratesAnswer(150, 1))});
    const auto rates = PlanwrightPriceListEndpoints::priceListRates(client(), "700", "5", rateLines(151));
    ASSERT_EQ(rates.size(), 151u);
    EXPECT_EQ(rates[150], Decimal(2));
    const auto requests = requestsTo(ratesPath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(parsedJson(requests[0].body)["lines"].size(), 150u);
    const Json second = parsedJson(requests[1].body);
    // The second batch repeats the organization and price list and holds just the line left over.
    EXPECT_EQ(writeJson(second),
              R"({"lines":[{"itemId":"151","quantity":1}],"organizationId":"700","priceListId":"5"})");
}

TEST_F(PriceLists, ABadLineInALaterBatchIsRefusedBeforeAnyRequest)
{
    auto lines = rateLines(200);
    // Index 170 falls in the second batch. If lines were checked batch by batch, the first 150
    // would already have been sent; the empty request list at the end rules that out.
    lines[170].quantity = 0;
    try {
        PlanwrightPriceListEndpoints::priceListRates(client(), "700", "5", lines);
        ADD_FAILURE();
    } catch (const TarnelError& error) {
        EXPECT_STREQ(error.what(), "The price list needs a valid Books item and quantity.");
    }
    lines[170] = {"17a", 1};
    EXPECT_THROW(PlanwrightPriceListEndpoints::priceListRates(client(), "700", "5", lines), TarnelError);
    EXPECT_THROW(PlanwrightPriceListEndpoints::priceListRates(client(), "", "5", rateLines(1)), TarnelError);
    // No lines means an empty result and no request, not an error.
    EXPECT_TRUE(PlanwrightPriceListEndpoints::priceListRates(client(), "700", "5", {}).empty());
    EXPECT_TRUE(requestsTo(ratesPath).empty());
}

TEST_F(PriceLists, RateAnswersAreCheckedStrictly)
{
    struct Case {
        const char* answer;
        const char* message;
    };
    // A null message marks the answer that must be read: its IDs and quantities come as number or
    // text, a null rate gives no value, and 0 is a real price. The refused answers have, in turn,
    // one rate for two lines, item 3 in place of item 2, and a negative rate.
    const Case cases[] = {
        {R"({"rates":[{"itemId":1,"quantity":"1","rate":null},{"itemId":"2","quantity":1,"rate":0}]})", nullptr},
        {R"({"rates":[{"itemId":"1","quantity":1,"rate":1}]})",
         "The Planwright returned price-list rates Tarnel could not read. The quote was kept."},
        {R"({"rates":[{"itemId":"1","quantity":1},{"itemId":"3","quantity":1}]})",
         "The Planwright answered about a different item. The quote was kept."},
        {R"({"rates":[{"itemId":"1","quantity":1},{"itemId":"2","quantity":1,"rate":-1}]})",
         "The Planwright returned a price-list rate Tarnel can't read. The quote was kept."},
    };
    for (const Case& row : cases) {
        server.on("POST", ratesPath, Answer::json(200, row.answer));
        try {
            const auto rates = PlanwrightPriceListEndpoints::priceListRates(client(), "700", "5", rateLines(2));
            // Reached when nothing was thrown, so a row that expects a refusal fails here.
            EXPECT_EQ(row.message, nullptr) << row.answer;
            EXPECT_EQ(rates, (std::vector<std::optional<Decimal>>{std::nullopt, Decimal(0)}));
        } catch (const PlanwrightError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST_F(PriceLists, PriceListsAreReadWhole)
{
    // In the first answer the numeric ID, padded name and lower-case currency are normalised, and
    // a null currency is accepted as none. The second answer leaves the currency key out and is
    // refused.
    server.on("GET", "/api/tarnel/price-lists",
              std::vector<Answer>{Answer::json(200, R"({"priceLists":[{"id":5,"name":" Retail ","currency":" usd "},)"
                                                    R"({"id":"6","name":"Trade","currency":null}]})"),
                                  Answer::json(200, R"({"priceLists":[{"id":"5","name":"R"}]})")});
    const auto lists = PlanwrightPriceListEndpoints::priceLists(client(), "700");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], (BooksPriceList{"5", "Retail", "USD", true, true}));
    EXPECT_EQ(lists[1].currencyCode, std::nullopt);
    EXPECT_EQ(requestsTo("/api/tarnel/price-lists")[0].queryItems(),
              (std::vector<std::pair<std::string, std::string>>{{"organizationId", "700"}}));
    try {
        PlanwrightPriceListEndpoints::priceLists(client(), "700");
        ADD_FAILURE();
    } catch (const PlanwrightError& error) {
        EXPECT_STREQ(error.what(), "The Planwright returned price lists Tarnel could not read. Try again.");
    }
    EXPECT_THROW(PlanwrightPriceListEndpoints::priceLists(client(), ""), TarnelError);
}

TEST(PriceListRateLine, QuantitiesTheServerCanPrice)
{
    // Accepted quantities lie above 0 and up to 100000 with at most four decimal places; 1.00005
    // needs a fifth.
    for (const char* good : {"2.5", "0.0001", "100000", "1.5000"}) {
        EXPECT_TRUE(PriceListRateLine::planwrightPrices(*Decimal::parse(good))) << good;
    }
    for (const char* bad : {"0", "100000.5", "1.00005", "-1"}) {
        EXPECT_FALSE(PriceListRateLine::planwrightPrices(*Decimal::parse(bad))) << bad;
    }
}

}  // namespace
}  // namespace tarnel::testing
