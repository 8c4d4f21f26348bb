// Reading Zoho contacts into customers.
#include "core/common/Json.h"
#include "core/common/TarnelError.h"
#include "core/customers/Customer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// The result of parseJson is dereferenced unchecked, so the text passed in must be valid JSON. The
// fixed date keeps the result independent of the clock.
Customer read(const char* text) { return Customer::fromZoho(*parseJson(text), Date::fromReferenceSeconds(10), true); }

// Gives the message of the TarnelError that read throws, or an empty string when it throws
// nothing, so matching a message also proves the contact was refused. Any other exception escapes
// and fails the test.
std::string refusal(const char* text)
{
    try {
        read(text);
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "";
}

TEST(CustomerZohoTest, OnlyCustomersWithAnIDAreRead)
{
    EXPECT_EQ(refusal(R"({"contact_id":"1","contact_type":"vendor"})"),
              "This contact is not identified as a customer by Zoho.");
    EXPECT_EQ(refusal(R"({"contact_id":"1"})"), "This contact is not identified as a customer by Zoho.");
    EXPECT_EQ(refusal(R"({"contact_id":"","contact_type":"customer"})"),
              "Zoho returned a customer without an ID. The previous customer directory was kept.");
    // The type matches despite its padding and capital letter, and a numeric ID becomes text: 55
    // is kept as "55".
    EXPECT_EQ(read(R"({"contact_id":55,"contact_type":" Customer "})").id, "55");
}

TEST(CustomerZohoTest, ThePrimaryPersonFillsWhatTheContactLeavesEmpty)
{
    const Customer customer = read(R"({"contact_id":"1","contact_type":"customer","company_name":" Lane Co ",
        "email":" ","primary_contact_id":"9",
        "contact_persons":[{"contact_person_id":"8","first_name":"Bo","is_primary_contact":"TRUE"},
                           {"contact_person_id":"9","first_name":"Ada","last_name":"Lane","email":"ada@lane.co","mobile":"617"}],
        "billing_address":{"address":"1 Main St","city":"Boston","state":"MA","zip":"02110","country":"USA"},
        "shipping_address":{"state":"MA"}})");
    EXPECT_EQ(customer.name, "Lane Co");
    // Person 8 carries the primary flag, but primary_contact_id names person 9, whose name, email
    // and mobile are used.
    EXPECT_EQ(customer.contactName, "Ada Lane");
    EXPECT_EQ(customer.email, "ada@lane.co");
    EXPECT_EQ(customer.mobile, "617");
    EXPECT_EQ(customer.billingAddress, "1 Main St\nBoston, MA 02110\nUSA");
    EXPECT_EQ(customer.shippingAddress, "MA");
    // The state alone still shows as the shipping address above, while delivery falls back to the
    // billing address, its lines joined with commas.
    EXPECT_EQ(customer.deliveryAddress, "1 Main St, Boston, MA 02110, USA")
        << "a shipping address of a state only is not located";
    ASSERT_EQ(customer.people.size(), 2u);
    EXPECT_TRUE(customer.people[0].isPrimary);
    EXPECT_EQ(read(R"({"contact_id":"1","contact_type":"customer"})").name, "Unnamed customer");
}

}  // namespace
}  // namespace tarnel
