// The checked facts of a Books quote for a payment link: what is refused, how each fact is read,
// which person of the customer is addressed, and the stored form.
#include "core/common/TarnelError.h"
#include "core/zoho/PaymentLinkQuote.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

// Feeds pairs of Books JSON, an estimate and its contact, to PaymentLinkQuote and checks the
// resulting facts or the sentence of the refusal. The two builders here return the smallest pair
// that is accepted, and the tests alter copies of it, so an outcome can be traced to the altered
// fact. The choice of the person to address is tested on contact JSON alone, and the stored form
// by a round trip through JSON.
Json estimate()
{
    return {{"estimate_id", "4100"}, {"customer_id", "99"}, {"total", 1250}, {"currency_code", "USD"}};
}

// The ID has to equal the estimate's customer_id, since a quote whose contact is someone else is
// refused.
Json contact() { return {{"contact_id", "99"}}; }

// Gives accepted quotes a word of their own, so a table can hold both outcomes in one column. An
// exception of another type isn't caught, so it fails the test and can't pass for a refusal.
std::string refusal(const Json& estimateJson, const Json& contactJson)
{
    try {
        (void)PaymentLinkQuote::fromBooks(estimateJson, contactJson);
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(PaymentLinkQuoteTest, TheFirstMissingOrInconsistentFactRefusesTheQuote)
{
    struct Case {
        const char* name;
        const char* key;
        Json value;  // null removes the key
        bool inContact;
        const char* sentence;
    };
    const char* noID = "Zoho Books returned a quote without a valid ID.";
    const char* noCustomer = "This quote has no Books customer. Add a customer to the quote in Zoho Books first.";
    const char* otherCustomer = "Zoho Books returned a different customer for this quote. Nothing was created.";
    const char* noTotal = "Zoho Books did not return this quote's total. Nothing was created.";
    const char* noCurrency = "Zoho Books did not return this quote's currency. Nothing was created.";
    // Identifiers may arrive as text or as numbers: 4100 is accepted, and a contact ID of 99
    // matches the customer "99". Text of blanks counts as missing. A total of zero is a fact like
    // any other and must not be confused with an absent total.
    const std::vector<Case> cases{
        {"id missing", "estimate_id", nullptr, false, noID},
        {"id with letters", "estimate_id", "41a0", false, noID},
        {"id as a number", "estimate_id", 4100, false, "accepted"},
        {"customer missing", "customer_id", nullptr, false, noCustomer},
        {"customer blank", "customer_id", " ", false, noCustomer},
        {"contact of another customer", "contact_id", "98", true, otherCustomer},
        {"contact without id", "contact_id", nullptr, true, otherCustomer},
        {"contact id as a number", "contact_id", 99, true, "accepted"},
        {"total missing", "total", nullptr, false, noTotal},
        {"total as words", "total", "a lot", false, noTotal},
        {"total of zero", "total", 0, false, "accepted"},
        {"currency missing", "currency_code", nullptr, false, noCurrency},
        {"currency of blanks", "currency_code", "  ", false, noCurrency},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Fresh copies for each row keep one row's change from reaching the next.
        Json estimateJson = estimate();
        Json contactJson = contact();
        Json& target = row.inContact ? contactJson : estimateJson;
        if (row.value.is_null())
            target.erase(row.key);
        else
            target[row.key] = row.value;
        EXPECT_EQ(refusal(estimateJson, contactJson), row.sentence);
    }
    // With two faults, the earlier check names the problem.
    EXPECT_EQ(refusal(Json{{"customer_id", "99"}}, Json::object()), noID);
}

TEST(PaymentLinkQuoteTest, TextsAreTrimmedAndCasedAndTheContactFillsTheName)
{
    Json estimateJson = estimate();
    // Books may give the total as text. It is compared by value further down, so 1250.50 equals
    // 1250.5.
    estimateJson["total"] = "1250.50";
    estimateJson["currency_code"] = " usd\n";
    estimateJson["status"] = " Sent ";
    estimateJson["estimate_number"] = " QT-9 ";
    estimateJson["location_id"] = "17";
    Json contactJson = contact();
    contactJson["contact_name"] = " Ada Lane ";
    contactJson["company_name"] = " Lane Kitchens ";
    const PaymentLinkQuote quote = PaymentLinkQuote::fromBooks(estimateJson, contactJson);
    EXPECT_EQ(quote.total, *Decimal::parse("1250.5"));
    EXPECT_EQ(quote.currencyCode, "USD");
    EXPECT_EQ(quote.status, "sent");
    EXPECT_EQ(quote.number, "QT-9");
    EXPECT_EQ(quote.locationID, "17");
    EXPECT_EQ(quote.customerName, "Ada Lane");
    EXPECT_EQ(quote.companyName, "Lane Kitchens");
    EXPECT_EQ(quote.expiryDate, "") << "read from Books, the expiry date is always there";
    EXPECT_EQ(quote.displayNumber(), "QT-9");

    // The contact's name was used above because the estimate had none. Once the estimate carries
    // customer_name, that one wins.
    estimateJson["customer_name"] = "Bo Lane";
    estimateJson["location_id"] = "main shop";
    estimateJson.erase("estimate_number");
    const PaymentLinkQuote other = PaymentLinkQuote::fromBooks(estimateJson, contactJson);
    EXPECT_EQ(other.customerName, "Bo Lane");
    EXPECT_EQ(other.locationID, std::nullopt) << "a location that is not an identifier is dropped";
    // Without a quote number, the quote's ID stands in, marked "ID" so that it isn't taken for a
    // number.
    EXPECT_EQ(other.displayNumber(), "ID 4100");
}

// The person is found by primary_contact_id, then by the primary mark, then by being the only one
// in the list. With several and no mark nobody is picked, since a guess could address the wrong
// person. The contact's own fields come first and the person fills the gaps.
TEST(PaymentLinkQuoteTest, ThePersonAddressedFillsWhatTheContactLeavesEmpty)
{
    struct Case {
        const char* name;
        Json contact;
        PaymentLinkQuote::Person expected;
    };
    // One person has a mobile number and the other just a phone, so the rows can show which kind
    // of number is preferred. When Cy has an empty mobile and the phone 555 0303, Ada's mobile 555
    // 0101 still wins: any mobile goes before a phone.
    const Json ada{{"contact_person_id", "1"}, {"first_name", "Ada"}, {"last_name", "Lane"}, {"email", "ada@x.com"},
                   {"mobile", "555 0101"}};
    const Json bo{{"contact_person_id", "2"}, {"first_name", "Bo"}, {"phone", "555 0202"}};
    Json boPrimary = bo;
    boPrimary["is_primary_contact"] = true;
    const std::vector<Case> cases{
        {"the primary identifier names the person", Json{{"primary_contact_id", "2"}, {"contact_persons", {ada, bo}}},
         {"Bo", "", "", "555 0202"}},
        {"else the person marked primary",
         Json{{"primary_contact_id", "7"}, {"contact_persons", {ada, boPrimary}}}, {"Bo", "", "", "555 0202"}},
        {"two persons, none primary: the contact alone",
         Json{{"first_name", "Cy"}, {"phone", "555 0303"}, {"contact_persons", {ada, bo}}}, {"Cy", "", "", "555 0303"}},
        {"the only person fills the gaps", Json{{"first_name", " Cy "}, {"mobile", ""}, {"phone", "555 0303"},
                                                {"contact_persons", {ada}}},
         {"Cy", "Lane", "ada@x.com", "555 0101"}},
        {"no mobile anywhere: the person's phone", Json{{"contact_persons", {bo}}}, {"Bo", "", "", "555 0202"}},
        {"persons not a list of objects", Json{{"first_name", "Cy"}, {"contact_persons", {1, 2}}}, {"Cy", "", "", ""}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PaymentLinkQuote::contactPerson(row.contact), row.expected);
    }
}

TEST(PaymentLinkQuoteTest, TheStoredFormKeepsEveryFactAndTheOptionalOnesMayBeMissing)
{
    Json estimateJson = estimate();
    estimateJson["total"] = "0.10";
    const PaymentLinkQuote quote = PaymentLinkQuote::fromBooks(estimateJson, contact());
    const Json stored = quote;
    EXPECT_EQ(stored.size(), 13u) << "no location: its key is left out";
    // Equality after the round trip covers every compared field, so a fact left out of the writer
    // or the reader shows up here.
    EXPECT_EQ(stored.get<PaymentLinkQuote>(), quote);

    Json bare = stored;
    bare.erase("expiryDate");
    const auto decoded = bare.get<PaymentLinkQuote>();
    // A missing key reads as unset, which differs from the empty text that a quote read from Books
    // without an expiry date holds. Code that uses the field has to expect both.
    EXPECT_EQ(decoded.expiryDate, std::nullopt);
    EXPECT_EQ(decoded.locationID, std::nullopt);
    EXPECT_EQ(decoded.total, *Decimal::parse("0.1"));
}

}  // namespace
}  // namespace tarnel::testing
