/*
 * Covers both ends of creating a Zoho Books estimate: the JSON that createEstimatePayload() builds
 * from a draft, and the reply that CreatedEstimate::fromJson() reads back. Payloads are compared
 * as whole text, so an added, dropped or differently formatted field fails the test. Building a
 * payload validates the draft first and then applies stricter ID rules. Reading a reply demands a
 * valid ID and draft status but tolerates an unusable deal ID.
 */
#include "QuoteTestSupport.h"

#include "core/common/TarnelError.h"
#include "core/quote/CreatedEstimate.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using quotetest::dec;
using quotetest::line;

TEST(QuoteEstimatePayload, TaxedQuoteWithDiscountPriceListLocationDealAndDesign)
{
    QuoteDraft draft = quotetest::sampleQuote();
    // A tie at the third decimal goes to the even cent: 2.345 is sent as 2.34, while the next
    // test's 2.355 becomes 2.36. The quantity of 1.125 keeps its three decimals.
    draft.lines[0].rate = dec("2.345");
    draft.lines[0].quantity = dec("1.125");
    // A line with a Books item sends item_id and its description as it stands. The sample's second
    // line has no item_id, so its SKU is written ahead of its description instead.
    draft.lines[0].booksItemID = "601";
    draft.lines[0].description = "Maple";
    draft.discount = QuoteDiscount{QuoteDiscount::Kind::percentage, 10};
    draft.crmDealID = "0012";
    draft.designLink = DesignLink{"abc", "Kitchen", true, std::nullopt};
    BooksQuoteCustomer customer = quotetest::customer();
    customer.taxAuthorityID = "88";
    draft.setCustomer(customer);
    // Assigned after setCustomer(), so the expected zcrm_potential_id does not depend on whether
    // changing the customer keeps the earlier deal.
    draft.crmDealID = "0012";
    EXPECT_EQ(
        writeJson(draft.createEstimatePayload()),
        R"({"customer_id":"1001","discount":"10%","discount_type":"entity_level","is_discount_before_tax":true,)"
        R"("line_items":[{"description":"Maple","item_id":"601","location_id":"4001","name":"Base cabinet 24 in",)"
        R"("quantity":1.125,"rate":2.34,"tax_id":"3001","unit":"ea"},{"description":"SKU: W3030\nShaker door\n)"
        R"(Soft-close hinges","location_id":"4001","name":"Wall cabinet 30 x 30 in","quantity":1,"rate":142.25,)"
        R"("tax_id":"3001"}],"location_id":"4001","pricebook_id":"5001","reference_number":"PW-abc",)"
        R"("shipping_charge":75,"tax_authority_id":"88","tax_id":"3001","zcrm_potential_id":"0012"})");
}

TEST(QuoteEstimatePayload, ExemptionSendsTheCustomersTaxAuthority)
{
    BooksQuoteCustomer customer = quotetest::customer();
    customer.taxAuthorityID = "88";
    // With an exemption in place of a tax, tax_exemption_id is sent and tax_id appears neither on
    // the estimate nor on its lines. The customer's tax authority is still sent.
    QuoteDraft draft({line("1", "B12", "Base", 1, dec("2.355")), line("2", "", "Hinge", 2, dec("1"))}, customer,
                     std::nullopt, BooksTaxExemption{"7", "RESALE", "", "", std::nullopt});
    // An amount is sent as text with two decimals, "1.00", where a percentage is sent as "10%".
    // Both use the same discount field.
    draft.discount = QuoteDiscount{QuoteDiscount::Kind::amount, 1};
    // This design ID yields no reference_number, whereas "abc" in the test above yields "PW-abc".
    // The unusable link does not stop the estimate.
    draft.designLink = DesignLink{"not a design", "", true, std::nullopt};
    EXPECT_EQ(writeJson(draft.createEstimatePayload()),
              R"({"customer_id":"1001","discount":"1.00","discount_type":"entity_level","is_discount_before_tax":true,)"
              R"("line_items":[{"description":"SKU: B12","name":"Base","quantity":1,"rate":2.36},{"name":"Hinge",)"
              R"("quantity":2,"rate":1}],"shipping_charge":0,"tax_authority_id":"88","tax_exemption_id":"7"})");
}

TEST(QuoteEstimatePayload, InvalidQuoteThrowsItsFirstProblem)
{
    try {
        QuoteDraft({}, quotetest::customer()).createEstimatePayload();
        // Reached when nothing was thrown. Without it, a payload built from an invalid quote would
        // let the test pass silently.
        ADD_FAILURE();
    } catch (const QuoteDraftValidationError& error) {
        EXPECT_STREQ(error.what(), "Add at least one item before creating the quote.");
    }
    EXPECT_THROW(QuoteDraft({line("1", "B", "B", 1, dec("1"))}).createEstimatePayload(), QuoteDraftValidationError);
}

// Books IDs may be digits of any script, but Zoho takes ASCII digits only: such an ID used to be sent.
TEST(QuoteEstimatePayload, IdentifiersOfOtherScriptsAreRefusedBeforeSending)
{
    struct Case {
        const char* name;
        QuoteDraft draft;
        const char* message;
    };
    QuoteDraft item({line("1", "B", "Base", 1, dec("1"))}, quotetest::customer());
    item.lines[0].booksItemID = "٦٠١";
    QuoteDraft tax({line("1", "B", "Base", 1, dec("1"))}, quotetest::customer(), quotetest::tax("٣", "Sales Tax", 5));
    QuoteDraft location({line("1", "B", "Base", 1, dec("1"))}, quotetest::customer());
    location.location = BooksLocation{"٤", "Showroom", "active", "", std::nullopt, std::nullopt};
    const Case cases[] = {
        {"customer", QuoteDraft({line("1", "B", "Base", 1, dec("1"))}, quotetest::customer("١٠٠١")),
         "The selected Zoho Books customer has an invalid ID. Refresh the customer list."},
        {"item", item, "Base has an invalid Zoho Books item mapping."},
        {"tax", tax, "Sales Tax has an invalid Zoho Books tax ID."},
        {"location", location, "Showroom has an invalid Zoho Books location ID."},
    };
    for (const Case& row : cases) {
        // The draft must pass ordinary validation first. That shows the refusal below comes from
        // the payload's own ID check and not from a rule validationErrors() already applies.
        EXPECT_TRUE(row.draft.isValid()) << row.name;
        try {
            row.draft.createEstimatePayload();
            ADD_FAILURE() << row.name;
        } catch (const QuoteDraftValidationError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST(CreatedEstimateReading, ReadsADraftAndRefusesTheRest)
{
    const auto read = CreatedEstimate::fromJson(
        *parseJson(R"({"estimate_id":4600000012345,"estimate_number":" QT-7 ","status":" Draft ","zcrm_potential_id":"12ab"})"));
    // The numeric ID becomes text, the number and status are trimmed, and the status is
    // lowercased. The deal ID "12ab" is not numeric, so it is dropped without failing the whole
    // reply.
    EXPECT_EQ(read, (CreatedEstimate{"4600000012345", "QT-7", "draft", std::nullopt}));
    EXPECT_EQ(CreatedEstimate::fromJson(*parseJson(R"({"estimate_id":"1","status":"draft","zcrm_potential_id":77})"))
                  .crmDealID,
              "77");
    // Only text is a quote number, and a deal identifier is taken as it stands, untrimmed.
    const auto numbered =
        CreatedEstimate::fromJson(*parseJson(R"({"estimate_id":"2","estimate_number":42,"status":"draft",)"
                                             R"("zcrm_potential_id":" 77 "})"));
    EXPECT_EQ(numbered.number, "");
    EXPECT_EQ(numbered.crmDealID, std::nullopt);
    struct Case {
        const char* json;
        const char* message;
    };
    // The third row is wrong in both ID and status and expects the ID message, which fixes the
    // order of the two checks. A missing status is refused just like "sent".
    const Case cases[] = {
        {R"({"estimate_id":"1","status":"sent"})", "Zoho did not confirm that the new estimate is a draft."},
        {R"({"estimate_id":"1"})", "Zoho did not confirm that the new estimate is a draft."},
        {R"({"estimate_id":"1a","status":"sent"})", "Zoho returned a created estimate without a valid ID."},
        {R"({"status":"draft"})", "Zoho returned a created estimate without a valid ID."},
    };
    for (const Case& row : cases) {
        try {
            CreatedEstimate::fromJson(*parseJson(row.json));
            ADD_FAILURE() << row.json;
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
    const Json stored = read;
    // The absent deal ID is left out of the stored JSON, leaving three keys, and reading it back
    // must still give an equal value.
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored.get<CreatedEstimate>(), read);
}

}  // namespace
}  // namespace tarnel
