/*
 * Checks how sales order actions become JSON request bodies. Factories such as open, check and
 * contact only collect values; body() takes the organization id, validates, and then either
 * returns the JSON or throws a TarnelError whose text is meant for the user. The tests compare
 * whole bodies for accepted input and whole messages for refused input. Limits are mostly probed
 * in pairs, one value just inside and one just outside.
 */
#include "core/common/TarnelError.h"
#include "core/salesorders/SalesOrderAction.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using Action = SalesOrderAction;
using Choice = SalesOrderChoice;

// Gives the refusal's message, or "built" when none came, so both outcomes fit one string
// comparison. The action is constructed before the try block is entered, so a factory that threw
// would escape it: the refusals tested here come from body().
std::string refusal(const Action& action, std::string_view organization = "7")
{
    try {
        action.body(organization);
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "built";
}

Json bodyOf(const Action& action) { return action.body("7"); }

// Bodies are compared as whole objects, so a key too many fails as surely as a missing one.
TEST(SalesOrderActionBodies, EveryKindSendsItsKeysOnly)
{
    EXPECT_EQ(bodyOf(Action::open("11")), (Json{{"organizationId", "7"}, {"action", "open"}, {"estimateId", "11"}}));
    EXPECT_EQ(bodyOf(Action::find("  QT-1 \n")), (Json{{"organizationId", "7"}, {"action", "find"}, {"number", "QT-1"}}));
    EXPECT_EQ(bodyOf(Action::check("11")), (Json{{"organizationId", "7"}, {"action", "check"}, {"estimateId", "11"}}));
    // An empty list of acknowledgements is sent as an empty array, whereas leaving the argument
    // out, as in the check above, leaves out the key.
    EXPECT_EQ(bodyOf(Action::check("11", {}, std::vector<std::string>{})).at("acknowledged"), Json::array());
    // The fingerprint goes out with its spaces untouched, as do the check id and the version
    // below. Text a person types, such as the quote number, reason or email, is tidied first.
    EXPECT_EQ(bodyOf(Action::submit("11", " f ", {"w"})),
              (Json{{"organizationId", "7"}, {"action", "submit"}, {"estimateId", "11"}, {"fingerprint", " f "},
                    {"acknowledged", {"w"}}}));
    EXPECT_EQ(bodyOf(Action::override("11", " tax", "  not \n\n needed  today")),
              (Json{{"organizationId", "7"}, {"action", "override"}, {"estimateId", "11"}, {"checkId", " tax"},
                    {"reason", "not needed today"}}));
    EXPECT_EQ(bodyOf(Action::contact("11", " v1", SalesOrderContactFix::email("  a@b.c "))),
              (Json{{"organizationId", "7"}, {"action", "contact"}, {"estimateId", "11"}, {"version", " v1"},
                    {"fix", {{"email", "a@b.c"}}}}));
    const SalesOrderAddress address{" A", "1 Main", "", "Springfield", "IL", "62701", "US"};
    EXPECT_EQ(bodyOf(Action::contact("11", "v1", SalesOrderContactFix::shipping(address))).at("fix"),
              (Json{{"shipping", address.json()}}));
    // A search by number has no quote id yet, so callers must expect nullopt here.
    EXPECT_EQ(Action::find("x").estimateID(), std::nullopt);
    EXPECT_EQ(Action::submit("11", "f", {}).estimateID(), "11");
}

TEST(SalesOrderActionBodies, ChoicesInListOrderALaterOneReplacing)
{
    // The second delivery method replaces "Truck" instead of adding to it. Cleared choices still
    // send their key, with null for the tax, and 12.345 becomes 12.34 because halves round to the
    // even cent.
    const Json choices = bodyOf(Action::check(
        "11", {Choice::deliveryMethod("Truck"), Choice::shipping(*Decimal::parse("12.345")), Choice::tax(std::nullopt),
               Choice::shipmentDate(""), Choice::deliveryMethod("")}))
                             .at("choices");
    EXPECT_EQ(choices, (Json{{"deliveryMethod", ""}, {"shippingCharge", parseJson("12.34").value()},
                             {"taxId", nullptr}, {"shipmentDate", ""}}));
    // The written text is compared to show that the amount is a bare number with no stray digits.
    // Here the half rounds up, 12.355 to 12.36, since 6 is the even neighbour.
    EXPECT_EQ(writeJson(bodyOf(Action::check("11", {Choice::shipping(*Decimal::parse("12.355"))})).at("choices")),
              R"({"shippingCharge":12.36})");
    // The largest charge accepted; one cent more is refused in the next test.
    EXPECT_EQ(writeJson(bodyOf(Action::check("11", {Choice::shipping(Decimal(1000000))})).at("choices")),
              R"({"shippingCharge":1000000})");
    EXPECT_EQ(bodyOf(Action::check("11", {Choice::shipping(std::nullopt)})).at("choices").at("shippingCharge"), nullptr);
    EXPECT_EQ(bodyOf(Action::check("11", {Choice::tax("42")})).at("choices").at("taxId"), "42");
}

TEST(SalesOrderActionBodies, RefusalsBeforeSending)
{
    const std::string organization = "Choose a Zoho Books organization first.";
    // The organization id must be digits and is not trimmed, so a leading space is refused, as are
    // 41 digits.
    for (const std::string& bad : {std::string(" 7"), std::string("7a"), std::string(41, '7'), std::string()})
        EXPECT_EQ(refusal(Action::find("QT-1"), bad), organization) << bad;
    EXPECT_EQ(refusal(Action::open(" 11")), "Invalid Books quote ID.");
    const std::string number = "Enter a quote number, such as QT-000123.";
    EXPECT_EQ(refusal(Action::find(" \n ")), number);
    // The limit of 100 applies after trimming: these 102 characters count as 100.
    EXPECT_EQ(refusal(Action::find(" " + std::string(100, 'q') + " ")), "built");
    EXPECT_EQ(refusal(Action::find(std::string(101, 'q'))), number);

    const auto check = [](Choice choice) { return refusal(Action::check("11", {std::move(choice)})); };
    // The date has to exist in the calendar: February 2025 has no 30th, while 2024 is a leap year.
    EXPECT_EQ(check(Choice::shipmentDate("2025-02-30")), "Choose the expected shipment date.");
    EXPECT_EQ(check(Choice::shipmentDate("2024-02-29")), "built");
    const std::string shipping = "Enter the shipping charge as an amount, such as 150 or 0.";
    EXPECT_EQ(check(Choice::shipping(*Decimal::parse("1000000.01"))), shipping);
    EXPECT_EQ(check(Choice::shipping(*Decimal::parse("-0.01"))), shipping);
    // Not a number gets the same refusal as an amount out of range.
    EXPECT_EQ(check(Choice::shipping(Decimal::nan())), shipping);
    EXPECT_EQ(check(Choice::tax("4a")), "Invalid tax.");

    const std::string version = "Check the quote again to get the customer's current details, then make the change.";
    // Too long on purpose: with the version absent or empty the version message must still win,
    // which shows that it is checked before the email.
    const auto tooLongEmail = SalesOrderContactFix::email(std::string(101, 'e'));
    EXPECT_EQ(refusal(Action::contact("11", std::nullopt, tooLongEmail)), version);
    EXPECT_EQ(refusal(Action::contact("11", "", tooLongEmail)), version);
    EXPECT_EQ(refusal(Action::contact("11", "v", tooLongEmail)), "Keep the email to 100 characters or fewer.");
    EXPECT_EQ(refusal(Action::contact("11", "v", SalesOrderContactFix::email(" " + std::string(100, 'e') + " "))),
              "built");
    EXPECT_EQ(refusal(Action::contact("11", "v", SalesOrderContactFix::phone(std::string(51, '5')))),
              "Keep the phone number to 50 characters or fewer.");
    SalesOrderAddress address;
    address.city = std::string(201, 'c');
    EXPECT_EQ(refusal(Action::contact("11", "v", SalesOrderContactFix::billing(address))),
              "Keep each part of the address to 200 characters or fewer.");

    EXPECT_EQ(refusal(Action::submit("11", "", {})), "Check this quote again before submitting its sales order.");
    EXPECT_EQ(refusal(Action::override("11", "", "A reason")), "Check the quote again, then override.");
    EXPECT_EQ(refusal(Action::override("11", std::string(201, 'c'), "A reason")),
              "Check the quote again, then override.");
    // Two characters are too few and 501 too many; both ends share one message.
    EXPECT_EQ(refusal(Action::override("11", "tax", "ab")), Action::reasonMessage);
    EXPECT_EQ(refusal(Action::override("11", "tax", std::string(501, 'r'))), Action::reasonMessage);
}

}  // namespace
}  // namespace tarnel::testing
