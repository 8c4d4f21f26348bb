// The identity rules by which a directory customer is a Books contact.
#include "core/common/TarnelError.h"
#include "core/zoho/BooksCustomerMatch.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

namespace match = BooksCustomerMatch;

// Passes the texts on untouched, so blanks and letter case reach the code under test.
Customer customer(std::string name, std::string company, std::string email)
{
    Customer found;
    found.id = "1";
    found.name = std::move(name);
    found.company = std::move(company);
    found.email = std::move(email);
    return found;
}

TEST(BooksCustomerMatch, NamesCompareWithCaseAccentsWidthAndBlanksFolded)
{
    const std::string plain = match::normalizedName("Ann Lee");
    EXPECT_EQ(plain, "ann lee");
    // Blanks at the ends go and inner runs, tabs included, shrink to one space, while the accents
    // fall away.
    EXPECT_EQ(match::normalizedName("  ÁNN \t  Lée\n"), plain);
    EXPECT_EQ(match::normalizedName("\uFF21\uFF4E\uFF4E\u3000\uFF2C\uFF45\uFF45"), plain);  // full-width
    // Punctuation is kept, so a hyphen makes a different name.
    EXPECT_NE(match::normalizedName("Ann-Lee"), plain);
    EXPECT_EQ(match::normalizedName("O'Brien & Co."), "o'brien & co.");
    EXPECT_EQ(match::normalizedName(" \n "), "");
}

TEST(BooksCustomerMatch, AnEmailAloneIdentifiesACustomer)
{
    // An identity holds the Books field, the trimmed value as typed, the folded value for
    // comparing, and a flag that is true for an e-mail. The name and company are left out once
    // there is an address.
    EXPECT_EQ(match::identities(customer("Ann", "Lee Co", "  Ann@Example.COM ")),
              (std::vector<match::Identity>{{"email", "Ann@Example.COM", "ann@example.com", true}}));
}

TEST(BooksCustomerMatch, WithoutAnEmailTheNameAndCompanyIdentify)
{
    using Identities = std::vector<match::Identity>;
    EXPECT_EQ(match::identities(customer(" Ann Lee ", " Lee Co ", "")),
              (Identities{{"contact_name", "Ann Lee", "ann lee", false}, {"company_name", "Lee Co", "lee co", false}}));
    // The placeholder name says nothing about the person, so only the company is left to identify
    // the customer.
    EXPECT_EQ(match::identities(customer("Unnamed customer", "Lee Co", "")),
              (Identities{{"company_name", "Lee Co", "lee co", false}}));
    // Name and company are equal once folded, and the company alone is kept.
    EXPECT_EQ(match::identities(customer("LEE CO", "Lee Co", "")), (Identities{{"company_name", "Lee Co", "lee co", false}}));
    EXPECT_EQ(match::identities(customer("Ann Lee", "", "")), (Identities{{"contact_name", "Ann Lee", "ann lee", false}}));
    // Only the exact placeholder is passed over.
    EXPECT_EQ(match::identities(customer("unnamed customer", "", "")).size(), 1u);
}

TEST(BooksCustomerMatch, RefusesWhatCannotBeLookedUp)
{
    struct Case {
        Customer who;
        std::string sentence;
    };
    // Blank fields count as missing. The address has 89 + 12 = 101 characters, one more than the
    // 100 that a name may have below. A field that is too long is refused even when another one
    // could be used, so there is no silent fallback to a weaker identity.
    const Case cases[] = {
        {customer("", " ", " "), "This customer needs a primary email, name, or company before it can be matched in "
                                 "Zoho Books."},
        {customer("Unnamed customer", "", ""), "This customer needs a primary email, name, or company before it can "
                                               "be matched in Zoho Books."},
        {customer("Ann", "Co", std::string(89, 'a') + "@example.com"),
         "This customer's primary email is too long for a Zoho Books lookup."},
        {customer(std::string(101, 'n'), "Co", ""), "This customer's name is too long for a Zoho Books lookup."},
        {customer("Ann", std::string(101, 'c'), ""), "This customer's company name is too long for a Zoho Books lookup."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.sentence);
        EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { match::identities(row.who); }), row.sentence));
    }
    // Exactly 100 characters are still allowed.
    EXPECT_NO_THROW(match::identities(customer(std::string(100, 'n'), "", "")));
}

TEST(BooksCustomerMatch, AnEmailMayComeFromThePrimaryContactPerson)
{
    const auto byEmail = match::identities(customer("", "", "ann@example.com"));
    struct Case {
        const char* name;
        const char* contact;
        bool allowingMissing;
        bool strict;
    };
    // The contact's own address decides when it has one, so a different one there fails even if a
    // contact person has the right address. Without it the primary person counts: the only one,
    // the one named by id, or the one marked. Ids match across number and text, 12 and "12". Two
    // persons with none marked leave the address unknown, which passes only when missing values
    // are allowed.
    const Case cases[] = {
        {"own address in other case", R"({"email":" ANN@example.com "})", true, true},
        {"another address", R"({"email":"bob@example.com","contact_persons":[{"email":"ann@example.com"}]})", false, false},
        {"the only person", R"({"contact_persons":[{"email":"ann@example.com"}]})", true, true},
        {"two persons, none primary",
         R"({"contact_persons":[{"email":"ann@example.com"},{"email":"bob@example.com"}]})", true, false},
        {"the person named primary",
         R"({"primary_contact_id":12,"contact_persons":[{"contact_person_id":"11","email":"bob@example.com"},
                                                       {"contact_person_id":"12","email":"ann@example.com"}]})",
         true, true},
        {"the person marked primary",
         R"({"contact_persons":[{"email":"bob@example.com"},{"is_primary_contact":"true","email":"ann@example.com"}]})",
         true, true},
        {"no e-mail anywhere", R"({"contact_name":"Ann"})", true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The last argument allows missing values; it changes the result only where the contact
        // gives no usable address.
        EXPECT_EQ(match::matches(parsed(row.contact), byEmail, true), row.allowingMissing);
        EXPECT_EQ(match::matches(parsed(row.contact), byEmail, false), row.strict);
    }
}

TEST(BooksCustomerMatch, EveryNameIdentityMustAgree)
{
    const auto byName = match::identities(customer("Ann Lee", "Lee Co", ""));
    // Both sides are folded before comparing, so case and double blanks do not matter.
    EXPECT_TRUE(match::matches(parsed(R"({"contact_name":"ANN  LEE","company_name":"lee co"})"), byName, false));
    // The full stop survives folding, and one company that differs is enough to fail although the
    // name agrees.
    EXPECT_FALSE(match::matches(parsed(R"({"contact_name":"Ann Lee","company_name":"Lee Co."})"), byName, false));
    // The contact has no company to compare. That is accepted when missing values are allowed and
    // refused in the strict check below.
    EXPECT_TRUE(match::matches(parsed(R"({"contact_name":"Ann Lee"})"), byName, true));
    EXPECT_FALSE(match::matches(parsed(R"({"contact_name":"Ann Lee"})"), byName, false));
}

}  // namespace
}  // namespace tarnel::testing
