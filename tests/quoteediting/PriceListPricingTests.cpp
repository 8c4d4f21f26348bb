// Reading a price list's rates onto the quote, and the discount as typed.
#include "core/common/TarnelError.h"
#include "core/quoteediting/PriceListPricing.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

QuoteDraft threeLines(const char* firstQuantity = "2")
{
    QuoteDraft draft({QuoteDraftLine{"1", std::string("3001"), "Base 12", "B12", "", "ea",
                                     *Decimal::parse(firstQuantity), Decimal(100)},
                      QuoteDraftLine{"2", std::string("3002"), "Wall 30", "W30", "", "ea", 1, Decimal(80)},
                      QuoteDraftLine{"3", std::nullopt, "Custom panel", "", "", "ea", 1, Decimal(50)},
                      QuoteDraftLine{"4", std::string("3004"), "Filler", "F3", "", "ea", 1, Decimal(9)}});
    draft.priceList = BooksPriceList{"9001", "Contractor", std::nullopt, true, true};
    return draft;
}

class PriceListPricingTest : public ZohoRelayTest {
protected:
    PriceListPricingTest() { client(); }
    static Answer rate(const std::string& itemID, const std::string& value)
    {
        return zohoAnswer(200,
                          R"({"code":0,"items":[{"item_id":")" + itemID + R"(","pricebook_rate":)" + value + "}]}");
    }
};

TEST_F(PriceListPricingTest, OnlyNamedBooksLinesArePricedAndTheRouteDependsOnEveryQuantity)
{
    PriceListPricing pricing(threeLines(), {"1", "2", "3"});
    ASSERT_TRUE(pricing.needsRates());
    const auto request = pricing.planwrightLines();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(*request, (std::vector<PriceListRateLine>{{"3001", 2}, {"3002", 1}}));

    EXPECT_FALSE(PriceListPricing(threeLines("0.12345"), {"1", "2"}).planwrightLines().has_value());
    EXPECT_FALSE(PriceListPricing(threeLines(), {"3"}).needsRates());
}

TEST_F(PriceListPricingTest, APlanwrightAnswerWithTooFewRatesIsUnreadableAndChangesNothing)
{
    PriceListPricing pricing(threeLines(), {"1", "2", "4"});
    const QuoteDraft before = pricing.draft();
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { pricing.applyPlanwrightRates({Decimal(90)}); }),
                                       "The Planwright returned price-list rates Tarnel could not read."));
    EXPECT_EQ(pricing.draft(), before);
    EXPECT_TRUE(pricing.pricedLineIDs().empty());
}

TEST_F(PriceListPricingTest, AQuantityOfFiveDecimalsReadsEveryRateFromBooksLineByLine)
{
    // The answers are queued in line order: 3001 gets 95.5, and 3002 gets a success that lists no
    // item, which means no rate rather than a failure.
    readsAnswer({rate("3001", "95.5"), zohoAnswer(200, R"({"code":0,"items":[]})")});
    PriceListPricing pricing(threeLines("0.12345"), {"1", "2"});
    ASSERT_FALSE(pricing.planwrightLines().has_value());
    pricing.applyBooksRates(*zoho, organization, {});

    const auto sent = relayed();
    ASSERT_EQ(sent.size(), 2u);
    const auto first = sent[0].queryItems();
    EXPECT_NE(std::find(first.begin(), first.end(), std::pair<std::string, std::string>{"quantity", "0.12345"}),
              first.end());
    EXPECT_EQ(pricing.draft().lines[0].rate, *Decimal::parse("95.5"));
    EXPECT_EQ(pricing.draft().lines[1].rate, Decimal(80));
    EXPECT_EQ(pricing.pricedLineIDs(), std::set<std::string>{"1"});
    EXPECT_EQ(pricing.unpricedLabels(), std::vector<std::string>{"W30"});
}

TEST_F(PriceListPricingTest, AQuantityOfZeroIsRefusedByBooksAndNothingIsSent)
{
    QuoteDraft draft = threeLines();
    // Zero rules out the Planwright request just as too many decimals do, and the Books route then
    // throws before anything is relayed.
    draft.setQuantity(0, "1");
    PriceListPricing pricing(draft, {"1"});
    EXPECT_FALSE(pricing.planwrightLines().has_value());
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { pricing.applyBooksRates(*zoho, organization, {}); }),
                                       "The price list needs a valid Books item and quantity."));
    EXPECT_TRUE(relayed().empty());
}

TEST(PriceListPricingNote, NamesUpToThreeLinesAndCountsTheRest)
{
    EXPECT_EQ(PriceListPricing::unpricedNote({}, "Contractor"), "");
    EXPECT_EQ(PriceListPricing::unpricedNote({"A1"}, "Contractor"),
              " Contractor has no rate for A1, so it keeps its rate.");
    // Five labels give three names and 5 - 3 = 2 counted, and the wording turns plural.
    EXPECT_EQ(PriceListPricing::unpricedNote({"A1", "A2", "A3", "A4", "A5"}, "Contractor"),
              " Contractor has no rate for A1, A2, A3 and 2 more, so they keep their rates.");
}

TEST(DiscountText, PlainNonNegativeNumbersAndPercentagesUpToAHundred)
{
    struct Row {
        const char* typed;
        bool percentage;
        std::optional<const char*> read;
    };
    // The limit of 100 binds percentages only: 100.5 is refused as a percentage but read as an
    // amount. An exponent and surrounding spaces are accepted, so 1e2 gives 100, while a percent
    // sign, a currency sign or a thousands comma makes the text unreadable.
    const std::vector<Row> rows = {
        {"100", true, "100"},        {"100.5", true, std::nullopt},  {"-1", true, std::nullopt},  {"", true, "0"},
        {"10%", true, std::nullopt}, {"100", false, "100"},          {"100.5", false, "100.5"},   {"1e2", false, "100"},
        {".5", false, "0.5"},        {"1,000", false, std::nullopt}, {"$5", false, std::nullopt}, {" 12 ", false, "12"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.typed) + (row.percentage ? " %" : " amount"));
        const auto read = readDiscountText(row.typed, row.percentage);
        if (row.read) {
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(*read, *Decimal::parse(*row.read));
        } else {
            EXPECT_FALSE(read.has_value());
        }
    }
}

}  // namespace
}  // namespace tarnel::testing
