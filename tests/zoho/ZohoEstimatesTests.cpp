// The Books quote through the relay: its draft estimate created once, its terms and its customer read.
#include "core/common/TarnelError.h"
#include "core/quote/QuoteDraftValidationError.h"
#include "core/zoho/CRMRequestError.h"
#include "quote/QuoteTestSupport.h"
#include "zoho/ZohoBooksFixture.h"

namespace tarnel::testing {
namespace {

// Answers are queued with writesAnswer for creating an estimate and with readsAnswer for the
// lookups, before the client is called. What went out is then read back from relayed(), which is
// how a test can prove that nothing was sent.
class ZohoEstimatesTest : public ZohoBooksTest {
protected:
    // Builds a new quote on every call, so a test may spoil its copy without touching the others.
    // It also has to be the same each time: the posted body is compared with the payload of a
    // second draft().
    static QuoteDraft draft()
    {
        QuoteDraft quote({quotetest::line("1", "B24", "Base cabinet 24 in", 2, quotetest::dec("189.50"))},
                         quotetest::customer("99"));
        quote.lines[0].booksItemID = "5";
        return quote;
    }
    // Wraps the estimate in an otherwise successful answer (HTTP 201, code 0), so a case built
    // with it can fail only for what the estimate holds.
    static Answer created(const Json& estimate)
    {
        return zohoAnswer(201, writeJson(Json{{"code", 0}, {"estimate", estimate}}));
    }

    // Counts since the start of the test, since queuing new answers does not clear relayed(). A
    // caller that wants the count of one call must take the difference.
    std::size_t posts() const
    {
        std::size_t count = 0;
        for (const auto& request : relayed()) count += request.method == "POST" ? 1 : 0;
        return count;
    }
};

TEST_F(ZohoEstimatesTest, TheEstimateIsPostedOnceAsADraftWithoutSending)
{
    // The status comes with a space, a capital and a line break, and must still count as a draft:
    // " Draft\n" is trimmed and lowercased to "draft".
    writesAnswer({created(Json{{"estimate_id", "4100"}, {"estimate_number", "QT-9"}, {"status", " Draft\n"}})});
    EXPECT_EQ(zoho->createEstimate(draft(), organization), (CreatedEstimate{"4100", "QT-9", "draft", std::nullopt}));

    // Stops the test when nothing was relayed, since front() on an empty list is undefined.
    ASSERT_EQ(relayed().size(), 1u);
    // The whole body is compared, so an added key fails here as well as a missing one. The send
    // value is the text "false", not a JSON boolean.
    EXPECT_EQ(parsed(relayed().front().body), (Json{{"service", "books"},
                                                    {"path", "estimates"},
                                                    {"organizationId", organization},
                                                    {"query", Json{{"send", "false"}}},
                                                    {"body", draft().createEstimatePayload()}}));
}

// Once Books has answered, the estimate may exist: anything short of a confirmed draft must stop a
// second estimate from being made, so it is uncertain, never a plain error.
TEST_F(ZohoEstimatesTest, AnAnswerShortOfAConfirmedDraftIsUncertainAndNeverSentAgain)
{
    struct Case {
        const char* name;
        Answer answer;
        const char* sentence;
    };
    // The rows go step by step further into the answer: first the estimate itself, then its ID,
    // then its status. The rows about the ID carry the status "draft" and the rows about the
    // status carry a good ID, so each has one fault. "41-00" fails because of the dash.
    const std::vector<Case> cases{
        {"no estimate", zohoAnswer(201, R"({"code":0,"message":"created"})"),
         "Zoho Books created no readable draft quote. Check Zoho before trying again."},
        {"estimate not an object", zohoAnswer(201, R"({"code":0,"estimate":[1]})"),
         "Zoho Books created no readable draft quote. Check Zoho before trying again."},
        {"no id", created(Json{{"status", "draft"}}),
         "Zoho Books did not return a valid quote ID. Check Zoho before trying again."},
        {"bad id", created(Json{{"estimate_id", "41-00"}, {"status", "draft"}}),
         "Zoho Books did not return a valid quote ID. Check Zoho before trying again."},
        {"sent", created(Json{{"estimate_id", "4100"}, {"status", "sent"}}),
         "Zoho Books did not confirm the new quote as a draft. Check Zoho before trying again."},
        {"no status", created(Json{{"estimate_id", "4100"}}),
         "Zoho Books did not confirm the new quote as a draft. Check Zoho before trying again."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so the earlier rows' posts are still in the count and have
        // to be subtracted.
        const std::size_t before = posts();
        writesAnswer({row.answer});
        const auto error = caught<CRMRequestError>(failureOf([&] { zoho->createEstimate(draft(), organization); }));
        // Guards the dereference below. A failure here ends the whole test, so the rows after it
        // do not run.
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, CRMRequestError::uncertain(row.sentence));
        // One is the exact number wanted: none would mean the answer was never met, and two would
        // mean a repeat that could leave a second estimate in Books.
        EXPECT_EQ(posts() - before, 1u);
    }
}

// The difference is what is known afterwards. A 400 with a Books error code says that no estimate
// was made, so trying again is harmless to the count of quotes; a 201 with an empty body says that
// one may exist but not which.
TEST_F(ZohoEstimatesTest, ARefusalIsRejectedAndAnUnreadableAnswerUncertain)
{
    writesAnswer({zohoAnswer(400, R"({"code":1001,"message":"Customer is inactive."})")});
    const auto refused = caught<CRMRequestError>(failureOf([&] { zoho->createEstimate(draft(), organization); }));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->outcomeUncertain());

    writesAnswer({zohoAnswer(201, "")});
    const auto unreadable = caught<CRMRequestError>(failureOf([&] { zoho->createEstimate(draft(), organization); }));
    ASSERT_TRUE(unreadable);
    EXPECT_TRUE(unreadable->outcomeUncertain());
    // One post for each of the two calls: neither the refusal nor the unreadable answer led to a
    // retry.
    EXPECT_EQ(posts(), 2u);
}

// Three inputs are stopped on this side of the relay: an organization that is not all digits, a
// draft without a customer, and an amount that is too large.
TEST_F(ZohoEstimatesTest, WhatCannotBeSentFailsBeforeAnyRequest)
{
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->createEstimate(draft(), "20a"); }),
                                       "Choose a valid Zoho Books organization in Settings."));
    QuoteDraft noCustomer = draft();
    noCustomer.setCustomer(std::nullopt);
    EXPECT_TRUE(caught<QuoteDraftValidationError>(failureOf([&] { zoho->createEstimate(noCustomer, organization); })));
    QuoteDraft huge = draft();
    // 1e400 parses as a Decimal, or the dereference would be invalid, but it lies beyond the
    // largest double, about 1.8e308. The draft can therefore hold it, and the failure comes only
    // when the estimate is created.
    huge.setShippingCharge(*Decimal::parse("1e400"));
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->createEstimate(huge, organization); }),
                                       "The quote contains values that cannot be sent to Zoho Books."));
    // One check covers the three calls, because the relayed requests add up over the test.
    EXPECT_TRUE(relayed().empty());
}

TEST_F(ZohoEstimatesTest, QuoteTermsAreReadFromTheEstimateAskedFor)
{
    // The IDs come as numbers and the total as text, the other way round from what one might
    // expect, and both forms must be accepted: 4100 has to match the "4100" asked for.
    readsAnswer({okAnswer(Json{{"estimate", Json{{"estimate_id", 4100},
                                                 {"customer_id", 99},
                                                 {"customer_name", " Ada Lane "},
                                                 {"estimate_number", "QT-9"},
                                                 {"total", "1250.50"},
                                                 {"currency_code", "usd"},
                                                 {"expiry_date", "2027-01-31"},
                                                 {"status", " Sent"},
                                                 {"location_id", "1a"}}}})});
    const QuoteTerms terms = zoho->quoteTerms("4100", organization);
    // The name is trimmed, the currency uppercased and the status lowercased. The location "1a" is
    // not a plain number and becomes no location, without failing the read.
    EXPECT_EQ(terms, (QuoteTerms{"99", "Ada Lane", "QT-9", Decimal::parse("1250.5"), "USD", "2027-01-31", "sent",
                                 std::nullopt}));
    // A single request: the customer's name is taken from the estimate, and the contact is not
    // read.
    EXPECT_EQ(asked("path"), (std::vector<std::string>{"estimates/4100"}));
}

TEST_F(ZohoEstimatesTest, AnotherOrNoEstimateIsRefused)
{
    // This one answer, for estimate 4101, is what both reads below meet.
    readsAnswer({okAnswer(Json{{"estimate", Json{{"estimate_id", "4101"}}}})});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->quoteTerms("4100", organization); }),
                                       "Zoho did not return the requested quote. Nothing was sent."));
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->paymentLinkQuote("4100", organization); }),
                                       "Zoho did not return the requested quote. Nothing was created."));
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->quoteTerms("41 00", organization); }), "Invalid Zoho quote ID."));
    // Two requests for three calls: "41 00" is refused before it can become part of a path.
    EXPECT_EQ(relayed().size(), 2u);
}

TEST_F(ZohoEstimatesTest, APaymentLinkQuoteReadsTheEstimateThenItsCustomer)
{
    const Json estimate{{"estimate_id", "4100"}, {"customer_id", "99"}, {"total", 1250}, {"currency_code", "usd"}};
    const Json contact{{"contact_id", "99"}, {"first_name", "Ada"}};
    // The order matters: the estimate must come first, since its customer_id, 99, makes the path
    // of the second request.
    readsAnswer({okAnswer(Json{{"estimate", estimate}}), okAnswer(Json{{"contact", contact}})});
    const PaymentLinkQuote quote = zoho->paymentLinkQuote("4100", organization);
    EXPECT_EQ(quote.estimateID, "4100");
    EXPECT_EQ(quote.customerID, "99");
    EXPECT_EQ(quote.firstName, "Ada");
    EXPECT_EQ(quote.currencyCode, "USD");
    EXPECT_EQ(asked("path"), (std::vector<std::string>{"estimates/4100", "contacts/99"}));
}

TEST_F(ZohoEstimatesTest, APaymentLinkQuoteWhoseContactIsAnotherCustomerIsRefused)
{
    const Json estimate{{"estimate_id", "4100"}, {"customer_id", "99"}, {"total", 1250}, {"currency_code", "usd"}};
    // The client asks for contact 99 and is given 98, so the ID in the record has to be compared
    // with the one asked for.
    readsAnswer({okAnswer(Json{{"estimate", estimate}}), okAnswer(Json{{"contact", Json{{"contact_id", "98"}}}})});
    EXPECT_TRUE(failsWith<TarnelError>(
        failureOf([&] { zoho->paymentLinkQuote("4100", organization); }),
        "Zoho Books returned a different customer for this quote. Nothing was created."));
}

TEST_F(ZohoEstimatesTest, APaymentLinkQuoteWithoutACustomerStopsAfterOneRequest)
{
    // An empty customer_id counts as no customer. Without this stop the second request would have
    // no ID to ask for.
    readsAnswer({okAnswer(Json{{"estimate", Json{{"estimate_id", "4100"}, {"customer_id", ""}}}})});
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->paymentLinkQuote("4100", organization); }),
                               "This quote has no Books customer. Add a customer to the quote in Zoho Books first."));
    EXPECT_EQ(relayed().size(), 1u);
}

}  // namespace
}  // namespace tarnel::testing
