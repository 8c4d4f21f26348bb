/*
 * Drives QuoteDraft's validation from a blank draft through to tax authorities. A test usually
 * starts from a quote that passes, spoils one property and compares the wording of the resulting
 * problems. The order of problems is part of what is checked: validationMessage() is expected to
 * give the first entry of validationErrors(), and validate() to throw when there is one.
 * Reordering the checks in the draft therefore breaks these tests even if the same problems are
 * still found.
 */
#include "QuoteTestSupport.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Problem = QuoteDraftValidationError::Case;
using quotetest::dec;
using quotetest::line;

// Keeps the order of validationErrors(), so comparing the whole vector catches a missing, extra or
// misplaced problem.
std::vector<std::string> messages(const QuoteDraft& draft)
{
    std::vector<std::string> texts;
    for (const auto& error : draft.validationErrors()) texts.push_back(error.errorDescription());
    return texts;
}

// One line of quantity 1 at a rate of 10 gives a subtotal of 10, which the discount limits below
// depend on.
QuoteDraft validQuote() { return QuoteDraft({line("1234567", "B12", "Base 12", 1, dec("10"))}, quotetest::customer()); }

TEST(QuoteDraftValidation, NewQuoteNeedsACustomerAndLines)
{
    const QuoteDraft empty;
    EXPECT_EQ(messages(empty), (std::vector<std::string>{"Choose a Zoho Books customer before creating the quote.",
                                                         "Add at least one item before creating the quote."}));
    EXPECT_EQ(empty.validationMessage(), "Choose a Zoho Books customer before creating the quote.");
    EXPECT_THROW(empty.validate(), QuoteDraftValidationError);
    EXPECT_TRUE(validQuote().isValid());
}

TEST(QuoteDraftValidation, LineProblemsInOrderWithTheirLabels)
{
    // The first line breaks two rules at once, and both are reported before the next line's
    // problems. The second has a name of spaces only, so its messages fall back to the SKU,
    // B12_WS. The third has a rate of 0, which is accepted: its missing name is its sole problem.
    QuoteDraft draft({line("1", "B12", "Base 12", 0, std::nullopt), line("2", "B12_WS", "  ", 1, dec("-0.01")),
                      line("3", "", "", 1, dec("0"))},
                     quotetest::customer());
    draft.lines[1].booksItemID = "";
    EXPECT_EQ(messages(draft), (std::vector<std::string>{
                                   "Base 12 needs a quantity greater than zero.",
                                   "Base 12 has no selling rate. Enter a rate before creating the quote.",
                                   "B12_WS has an invalid Zoho Books item mapping.",
                                   "The item named B12_WS needs a name.",
                                   "B12_WS needs a rate of zero or greater.",
                                   "The item named This item needs a name.",
                               }));
}

TEST(QuoteDraftValidation, LineIDs)
{
    struct Case {
        const char* id;
        bool valid;
    };
    // Three forms pass: digits alone, "import-" with a full UUID in either letter case, and
    // "estimate-" with two numbers. The refused rows sit close to these, such as a UUID one digit
    // short, a capital E in the prefix, or a third number at the end.
    const Case cases[] = {
        {"1234567", true},
        {"import-0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"import-0F8FAD5B-D9CB-469F-A165-70867728950E", true},
        {"import-0f8fad5b-d9cb-469f-a165-70867728950", false},
        {"import-something", false},
        {"estimate-12-0", true},
        {"estimate-12-", false},
        {"Estimate-12-0", false},
        {"estimate-12-0-1", false},
        {"", false},
    };
    for (const Case& row : cases) {
        QuoteDraft draft = validQuote();
        draft.lines[0].sourceItemID = row.id;
        EXPECT_EQ(draft.isValid(), row.valid) << row.id;
    }
}

TEST(QuoteDraftValidation, DiscountPriceListShippingTaxLocationDeal)
{
    // Turns the absence of a problem into "valid", so passing and failing cases can be compared as
    // plain text.
    const auto first = [](const QuoteDraft& draft) { return draft.validationMessage().value_or("valid"); };
    const std::string discount =
        "Enter a nonnegative discount no greater than the item subtotal (percentage: 0–100).";
    QuoteDraft draft = validQuote();
    // Both limits are inclusive or just exceeded: 100 percent passes and 100.5 does not, while an
    // amount of 10.01 is one cent above the subtotal of 10.
    draft.discount = QuoteDiscount{QuoteDiscount::Kind::percentage, 100};
    EXPECT_EQ(first(draft), "valid");
    draft.discount = QuoteDiscount{QuoteDiscount::Kind::percentage, dec("100.5")};
    EXPECT_EQ(first(draft), discount);
    draft.discount = QuoteDiscount{QuoteDiscount::Kind::amount, dec("10.01")};
    EXPECT_EQ(first(draft), discount);
    draft.lines.push_back(line("2", "X", "X", 1, std::nullopt));
    // With one rate missing, an amount of 500 raises no discount problem although the known line
    // comes to 10. The missing rate is the one thing reported.
    draft.discount = QuoteDiscount{QuoteDiscount::Kind::amount, 500};
    EXPECT_EQ(messages(draft), std::vector<std::string>{"X has no selling rate. Enter a rate before creating the quote."});

    const std::string priceList = "Choose an active sales price list in the quote currency.";
    struct Case {
        BooksPriceList list;
        bool valid;
    };
    // The currency is compared without regard to case, and a list with no currency passes. Either
    // flag being false refuses the list, as does an ID in digits that are not ASCII.
    const Case lists[] = {
        {{"5", "P", "usd", true, true}, true},  {{"5", "P", "EUR", true, true}, false},
        {{"5", "P", "USD", false, true}, false}, {{"5", "P", "USD", true, false}, false},
        {{"٥", "P", "USD", true, true}, false},  {{"5", "P", std::nullopt, true, true}, true},
    };
    for (const Case& row : lists) {
        QuoteDraft priced = validQuote();
        priced.priceList = row.list;
        EXPECT_EQ(first(priced), row.valid ? "valid" : priceList) << row.list.id;
    }

    QuoteDraft shipped = validQuote();
    shipped.shippingCharge = -1;
    EXPECT_EQ(first(shipped), "Shipping must be zero or greater.");

    QuoteDraft taxed = validQuote();
    taxed.setTax(quotetest::tax("1", "Sales Tax", std::nullopt));
    EXPECT_EQ(first(taxed), "Sales Tax has no valid percentage, so the quote total cannot be estimated.");
    taxed.setTaxExemption(BooksTaxExemption{"", "RESALE", "", "", std::nullopt});
    EXPECT_EQ(first(taxed), "RESALE has an invalid Zoho Books tax exemption ID.");
    taxed.location = BooksLocation::unresolved("Showroom", std::nullopt);
    // The exemption's problem still stands here, so the location's is looked for at the end of the
    // list instead of the front.
    EXPECT_EQ(messages(taxed).back(), "Showroom has an invalid Zoho Books location ID.");

    QuoteDraft dealt = validQuote();
    // Leading zeros are allowed because the deal ID is text, not a number.
    dealt.crmDealID = "0012";
    EXPECT_EQ(first(dealt), "valid");
    dealt.crmDealID = "";
    EXPECT_EQ(first(dealt), "The quote has an invalid Zoho CRM deal ID.");
    dealt.crmDealID = "١٢";
    EXPECT_EQ(first(dealt), "The quote has an invalid Zoho CRM deal ID.");
}

TEST(QuoteDraftValidation, CustomerIDsAndTaxAuthorities)
{
    QuoteDraft draft = validQuote();
    // A customer ID in Arabic-Indic digits passes validation, whereas the same digits are refused
    // as a deal ID. The stricter check on customer IDs comes when the estimate payload is built.
    draft.setCustomer(quotetest::customer("١٢"));
    EXPECT_TRUE(draft.isValid());
    BooksQuoteCustomer customer = quotetest::customer("x");
    customer.taxAuthorityID = "";
    draft.setCustomer(customer);
    BooksTax tax = quotetest::tax("1", "T", 5);
    tax.taxAuthorityID = "a";
    draft.setTax(tax);
    const auto errors = draft.validationErrors();
    // Stops the test here if the count is wrong, since the indexing below would otherwise read
    // past the end. The customer's and the tax's authority are each checked, so the same problem
    // appears twice.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], QuoteDraftValidationError(Problem::invalidCustomerID));
    EXPECT_EQ(errors[1], QuoteDraftValidationError(Problem::invalidTaxAuthorityID));
    EXPECT_EQ(errors[2], QuoteDraftValidationError(Problem::invalidTaxAuthorityID));
}

}  // namespace
}  // namespace tarnel
