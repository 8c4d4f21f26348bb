/*
 * Feeds variations of one valid estimate through BooksEstimateImport::fromJson and checks whether
 * each becomes a quote draft or is refused. The tests start from a fresh estimate(), change a few
 * fields and mostly pass the result to failure(), which turns success or the exception's message
 * into comparable text. The amounts are linked: the import holds line totals, tax and total
 * against its own sums, so an accepted variation has to keep them in agreement.
 */
#include "QuoteTestSupport.h"

#include "core/common/TarnelError.h"
#include "core/quote/BooksEstimateImport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using quotetest::dec;

const std::string refused =
    "This quote uses pricing or tax rules the editor cannot represent. The current quote was kept.";

// Estimate 77 for customer 5: three lines of 10.00, tax 11 at 10 %, total 33.00.
Json estimate()
{
    return *parseJson(R"({"estimate_id":"77","estimate_number":" QT-77 ","currency_code":"USD","total":33.00,
        "customer_id":"5","customer_name":"Ann","tax_id":"11","tax_name":"Sales","tax_percentage":10,
        "reference_number":"PW-abc","line_items":[
          {"name":"A","sku":"A1","quantity":1,"rate":10,"item_total":10,"item_id":"601"},
          {"name":"B","sku":"B1","quantity":1,"rate":10,"item_total":10},
          {"name":"C","sku":"C1","quantity":1,"rate":10,"item_total":10}]})");
}

// Catches std::exception and not just the program's own error, so an unexpected JSON library
// exception shows up as a wrong message in the table instead of ending the loop.
std::string failure(const Json& json)
{
    try {
        BooksEstimateImport::fromJson(json);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "imported";
}

TEST(BooksEstimateImport, ReadsAnEstimateTheQuoteCanRepresent)
{
    const auto read = BooksEstimateImport::fromJson(estimate());
    EXPECT_EQ(read.id(), "77");
    EXPECT_EQ(read.currencyCode(), "USD");
    const QuoteDraft& draft = read.draft();
    ASSERT_EQ(draft.lines.size(), 3u);
    // Line IDs are made from the estimate ID and the zero-based position, so the third line of
    // estimate 77 gets estimate-77-2.
    EXPECT_EQ(draft.lines[2].id(), "estimate-77-2");
    EXPECT_EQ(draft.lines[0].booksItemID, "601");
    EXPECT_EQ(draft.tax()->id, "11");
    EXPECT_EQ(draft.customer()->name, "Ann");
    EXPECT_EQ(draft.booksQuote, (BooksQuoteReference{"77", "QT-77"}));
    // The reference number PW-abc is read as a cloud design with ID abc. The estimate carries no
    // design name, so that stays empty.
    EXPECT_EQ(draft.designLink, (DesignLink{"abc", "", true, std::nullopt}));
    EXPECT_EQ(draft.total(), dec("33.00"));
}

TEST(BooksEstimateImport, RefusalTable)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        std::string message;
    };
    // Zero is judged by form and place: a quote discount of "0%" is harmless, but on a line "0%"
    // is refused while the number 0 passes. A null adjustment counts as none, whereas a null
    // shipping charge is refused. Amounts have a tolerance: a line total of 10.01 against 1 × 10
    // passes and 10.02 doesn't; a total of 33.05 against 33.00 passes and 33.06 doesn't. A null
    // tax_id on a line overrides the estimate's tax, which leaves the quote part taxed and part
    // untaxed.
    const Case cases[] = {
        {"adjustment zero", [](Json& json) { json["adjustment"] = "0.00"; }, "imported"},
        {"adjustment null", [](Json& json) { json["adjustment"] = nullptr; }, "imported"},
        {"adjustment", [](Json& json) { json["adjustment"] = 5; }, refused},
        {"inclusive", [](Json& json) { json["is_inclusive_tax"] = "TRUE"; }, refused},
        {"discount level", [](Json& json) { json["discount"] = "10%"; json["discount_type"] = "item_level"; }, refused},
        {"discount zero", [](Json& json) { json["discount"] = "0%"; json["discount_type"] = "item_level"; }, "imported"},
        {"line discount 0%", [](Json& json) { json["line_items"][0]["discount"] = "0%"; }, refused},
        {"line discount 0", [](Json& json) { json["line_items"][0]["discount"] = 0; }, "imported"},
        {"line discount amount", [](Json& json) { json["line_items"][0]["discount_amount"] = 1; }, refused},
        {"two taxes", [](Json& json) { json["line_items"][1]["tax_id"] = "12"; }, refused},
        {"taxed and untaxed", [](Json& json) { json["line_items"][1]["tax_id"] = nullptr; }, refused},
        {"percentages differ",
         [](Json& json) {
             // Rates of 8 and 8.25 under the same tax can't be expressed by a draft that holds one
             // tax.
             json["line_items"][0]["tax_percentage"] = 8;
             json["line_items"][1]["tax_percentage"] = "8.25";
         },
         refused},
        {"no percentage", [](Json& json) { json.erase("tax_percentage"); }, refused},
        {"item total off by a cent", [](Json& json) { json["line_items"][0]["item_total"] = 10.01; }, "imported"},
        {"item total off", [](Json& json) { json["line_items"][0]["item_total"] = 10.02; }, refused},
        {"total within 0.05", [](Json& json) { json["total"] = 33.05; }, "imported"},
        {"total 0.06 away", [](Json& json) { json["total"] = 33.06; }, refused},
        {"tax total 0.06 away", [](Json& json) { json["tax_total"] = "3.06"; }, refused},
        {"negative shipping", [](Json& json) { json["shipping_charge"] = -1; }, refused},
        {"null shipping", [](Json& json) { json["shipping_charge"] = nullptr; }, refused},
        {"line location without quote location", [](Json& json) { json["line_items"][0]["location_id"] = "3"; }, refused},
        {"line location", [](Json& json) {
             // The same line location that the row above refuses is accepted once the quote names
             // location 3 too.
             json["location_id"] = "3";
             json["line_items"][0]["location_id"] = "3";
         }, "imported"},
        {"bad item id", [](Json& json) { json["line_items"][0]["item_id"] = "60x"; }, refused},
        {"bad price list", [](Json& json) { json["pricebook_id"] = "p1"; }, refused},
        {"zero quantity", [](Json& json) { json["line_items"][0]["quantity"] = 0; }, refused},
        {"no id", [](Json& json) { json.erase("estimate_id"); }, "Zoho returned an estimate without a valid ID."},
        {"no currency", [](Json& json) { json["currency_code"] = " "; },
         "The quote is missing its currency, total, or line items. The current quote was kept."},
        {"no lines", [](Json& json) { json["line_items"] = Json::array(); },
         "The quote is missing its currency, total, or line items. The current quote was kept."},
        {"customer", [](Json& json) { json["customer_id"] = "c5"; }, "Zoho returned the quote customer without a valid ID."},
        {"line tax id", [](Json& json) {
             // With all the lines changed they still agree on one tax, which leaves the malformed
             // ID as the thing wrong.
             for (auto& item : json["line_items"]) item["tax_id"] = "t1";
         }, "Zoho returned a tax without a valid ID."},
        {"empty name", [](Json& json) { json["line_items"][0]["name"] = " "; }, "The item named A1 needs a name."},
    };
    for (const Case& row : cases) {
        // A fresh estimate per row keeps one edit from leaking into the next.
        Json json = estimate();
        row.edit(json);
        EXPECT_EQ(failure(json), row.message) << row.name;
    }
}

TEST(BooksEstimateImport, DiscountsAndExemptions)
{
    Json json = estimate();
    json["discount"] = "10%";
    json["discount_type"] = "entity_level";
    json["is_discount_before_tax"] = true;
    // 10 % off 30.00 leaves 27.00, and 10 % tax on that is 2.70, which gives 29.70.
    json["total"] = 29.70;
    // Under a quote discount the line total isn't held to quantity times rate: 99 is accepted
    // here, though 10.02 is refused on the undiscounted estimate.
    json["line_items"][0]["item_total"] = 99;
    const auto read = BooksEstimateImport::fromJson(json);
    EXPECT_EQ(read.draft().discount, (QuoteDiscount{QuoteDiscount::Kind::percentage, 10}));
    // Without the flag nothing says that the discount comes off before tax, and the same amounts
    // are refused.
    json.erase("is_discount_before_tax");
    EXPECT_EQ(failure(json), refused);

    Json exempt = estimate();
    // The exemption takes the place of the tax. The leftover tax name and percentage have no
    // effect, so the total is the bare 30.00.
    exempt.erase("tax_id");
    exempt["tax_exemption_id"] = "21";
    exempt["total"] = 30;
    const auto exempted = BooksEstimateImport::fromJson(exempt);
    EXPECT_EQ(exempted.draft().taxExemption()->code, "Loaded quote exemption");
    EXPECT_EQ(exempted.draft().tax(), std::nullopt);
}

}  // namespace
}  // namespace tarnel
