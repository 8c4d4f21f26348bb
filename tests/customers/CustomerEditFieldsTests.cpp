/*
 * Checks the rules of the customer edit form: which problems it reports and in what order, what
 * passes as an e-mail address, and how a missing mobile number differs from an empty one. The
 * validation cases start from a form with just a name and change a field or two, so each message
 * can be traced to its cause. The last test reads the server's JSON and writes the fields back,
 * carrying the mobile distinction through both directions.
 */
#include "core/common/Json.h"
#include "core/customers/CustomerEditFields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

Json parsedJson(std::string_view text) { return *parseJson(text); }

// Sets the name alone, leaving the mobile number absent, so a case gets no problem it did not ask
// for.
CustomerEditFields named(std::string name)
{
    CustomerEditFields fields;
    fields.name = std::move(name);
    return fields;
}

TEST(CustomerEditFields, ProblemsComeInTheirOrder)
{
    struct Case {
        const char* what;
        CustomerEditFields fields;
        std::vector<std::string> problems;
    };
    CustomerEditFields longCompany = named("Ada");
    longCompany.company = std::string(201, 'c');
    CustomerEditFields fullCompany = named("Ada");
    fullCompany.company = std::string(200, 'c');
    // 200 letters with combining accents: 400 scalars, 200 characters.
    CustomerEditFields accentedCompany = named("Ada");
    // Each pass adds a letter and its accent, which count together as one character, so the text
    // lands exactly on the limit of 200.
    for (int i = 0; i < 200; ++i) accentedCompany.company += "e\u0301";
    CustomerEditFields tabbedPhone = named("Ada");
    tabbedPhone.firstName = "Ada";
    tabbedPhone.phone = "555\t0100";
    CustomerEditFields brokenCity = named("Ada");
    brokenCity.billing.city = " North\nTown ";
    CustomerEditFields longBrokenZip = named("Ada");
    // One digit, a Unicode line separator and fifty more digits make 52 characters, so this zip
    // code breaks both rules at once and shows that length is reported first.
    longBrokenZip.shipping.zip = "1\u2028" + std::string(50, '1');
    CustomerEditFields lastOnly = named("Ada");
    lastOnly.lastName = "Lovelace";
    CustomerEditFields mobileOnly = named("Ada");
    // Giving the form a mobile number changes the wording: the message then names mobile among the
    // fields to clear, which it does not do while the number is absent.
    mobileOnly.mobile = "555 0199";
    CustomerEditFields badEmail = named("Ada");
    badEmail.firstName = "Ada";
    badEmail.email = "ada@example";

    const std::vector<Case> cases{
        {"blank name", named("   "), {"Enter a display name."}},
        {"long company", longCompany, {"Company can be at most 200 characters."}},
        {"company at the limit", fullCompany, {}},
        {"accented company at the limit", accentedCompany, {}},
        {"tab in the phone", tabbedPhone, {"Phone can't have line breaks or control characters."}},
        {"line break inside the city", brokenCity, {"Billing city can't have line breaks or control characters."}},
        {"length before controls",
         longBrokenZip,
         {"Shipping zip code can be at most 50 characters.",
          "Shipping zip code can't have line breaks or control characters."}},
        {"last name alone", lastOnly, {"Enter the contact's first name, or clear their last name, email and phone."}},
        {"mobile alone",
         mobileOnly,
         {"Enter the contact's first name, or clear their last name, email, phone and mobile."}},
        {"bad email", badEmail, {"Enter a valid email address, or leave it empty."}},
    };
    for (const Case& row : cases) EXPECT_EQ(row.fields.problems(), row.problems) << row.what;
}

TEST(CustomerEditFields, EmailAddresses)
{
    EXPECT_TRUE(CustomerEditFields::isEmail("a@b.c"));
    // In turn: no dot in the domain, a dot at its start, a dot at its end, nothing before the at
    // sign, a space, two at signs, and two dots in a row.
    for (const char* refused : {"a@bc", "a@.b.c", "a@b.c.", "@b.c", "a b@c.d", "a@b@c.d", "a@b..c"})
        EXPECT_FALSE(CustomerEditFields::isEmail(refused)) << refused;
}

TEST(CustomerEditFields, AnAbsentMobileNumberNeverBecomesPresentThroughTheForm)
{
    // Typed text is dropped while the number is absent, but replaces a number that is present,
    // even an empty one.
    CustomerEditFields absent;
    absent.setMobileText("555");
    EXPECT_FALSE(absent.mobile);
    EXPECT_EQ(absent.mobileText(), "");
    CustomerEditFields present;
    present.mobile = "";
    present.setMobileText("555");
    EXPECT_EQ(present.mobile, std::optional<std::string>("555"));
}

TEST(CustomerEditFields, TheServerFormKeepsAnEmptyMobileButNotAMissingOne)
{
    const auto withEmpty = EditableCustomer::read(
        parsedJson(R"({"id":" 77 ","name":" Ada ","mobile":"","currency":"usd","updatedAt":"v3"})"));
    ASSERT_TRUE(withEmpty);
    EXPECT_EQ(withEmpty->id, "77");
    EXPECT_EQ(withEmpty->fields.mobile, std::optional<std::string>(""));
    EXPECT_EQ(withEmpty->currency, "USD");
    EXPECT_EQ(withEmpty->updatedAt, std::optional<std::string>("v3"));
    // The present but empty number is written as empty text, so that it can be told from an absent
    // one, whose key is left out.
    EXPECT_EQ(withEmpty->fields.json().at("mobile"), "");
    EXPECT_EQ(withEmpty->fields.json().at("name"), "Ada");

    // A null counts as missing, not as empty.
    const auto withNull = EditableCustomer::read(parsedJson(R"({"id":"77","mobile":null})"));
    ASSERT_TRUE(withNull);
    EXPECT_FALSE(withNull->fields.mobile);
    EXPECT_FALSE(withNull->fields.json().contains("mobile"));
    EXPECT_FALSE(withNull->updatedAt);
    // A blank ID and a value that is not an object both give no customer.
    EXPECT_FALSE(EditableCustomer::read(parsedJson(R"({"id":"  "})")));
    EXPECT_FALSE(EditableCustomer::read(parsedJson("[]")));
}

}  // namespace
}  // namespace tarnel
