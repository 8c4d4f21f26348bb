// The customer record: the one primary-person rule, the copy text, the stored form and the web page.
#include "core/catalog/ZohoRegion.h"
#include "core/common/Json.h"
#include "core/customers/Customer.h"
#include "core/customers/CustomerDemoData.h"
#include "core/customers/CustomerPrimaryPerson.h"
#include "core/zoho/BooksCustomerMatch.h"
#include "core/zoho/PaymentLinkQuote.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// The members are spliced in after the contact type, so a text that is not empty must start with a
// comma.
Customer recordOf(const std::string& members)
{
    return Customer::fromZoho(*parseJson(R"({"contact_id":"1","contact_type":"customer")" + members + "}"),
                              Date::fromReferenceSeconds(10), true);
}

// Each case: the contact's persons and primary ID, and the e-mail of the person that must be chosen
// ("" for none). Every reader of contacts must choose the same person.
struct PrimaryCase {
    const char* what;
    const char* members;
    const char* email;
};

// The rows walk down the rule: a matching primary ID first, then the flag, then a person who is
// the only one. The last row shows that one entry that is not an object spoils the whole list, so
// the valid person beside it is not chosen.
const PrimaryCase primaryCases[] = {
    {"named by the primary ID, trimmed",
     R"(,"primary_contact_id":" 9 ","contact_persons":[{"contact_person_id":"8","email":"a@x.co","is_primary_contact":true},
        {"contact_person_id":"9","email":"b@x.co"}])",
     "b@x.co"},
    {"the primary ID names nobody: the flagged one, flag as text",
     R"(,"primary_contact_id":"7","contact_persons":[{"contact_person_id":"8","email":"a@x.co"},
        {"contact_person_id":"9","email":"b@x.co","is_primary_contact":"TRUE"}])",
     "b@x.co"},
    {"two persons, neither flagged", R"(,"contact_persons":[{"email":"a@x.co"},{"email":"b@x.co"}])", ""},
    {"one person, not flagged", R"(,"contact_persons":[{"email":"a@x.co"}])", "a@x.co"},
    {"persons not a list of objects", R"(,"contact_persons":[{"email":"a@x.co"},3])", ""},
};

// Sends each contact through the customer record, the payment link, the primary-person function
// and the customer match, so that a change to the rule in one of them alone fails here.
TEST(CustomerRecord, EveryContactReaderChoosesTheSamePrimaryPerson)
{
    for (const PrimaryCase& each : primaryCases) {
        SCOPED_TRACE(each.what);
        const Customer customer = recordOf(each.members);
        EXPECT_EQ(customer.email, each.email);
        const Json contact =
            *parseJson(std::string(R"({"contact_id":"1","contact_type":"customer")") + each.members + "}");
        EXPECT_EQ(PaymentLinkQuote::contactPerson(contact).email, each.email);
        const Json* person = zohoPrimaryPerson(contact);
        // A null pointer means nobody was chosen, which the cases write as an empty e-mail.
        EXPECT_EQ(person ? person->value("email", "") : "", each.email);
        // Cases without a chosen person are skipped, since there is no e-mail to match on. The
        // customer built here carries nothing but its ID and that e-mail.
        if (*each.email) {
            Customer byEmail;
            byEmail.id = "1";
            byEmail.email = each.email;
            EXPECT_TRUE(BooksCustomerMatch::matches(contact, BooksCustomerMatch::identities(byEmail), false));
        }
    }
}

TEST(CustomerRecord, ReadingTable)
{
    struct Case {
        const char* members;
        const char* name;
        const char* company;
        const char* contactName;
        const char* delivery;  // "-" for absent
    };
    // The name falls back to the trimmed company and then to "Unnamed customer". In the third row
    // the shipping address has a country and nothing else, which is not enough for a delivery, so
    // the billing address is used: "Boston, 02110".
    const Case cases[] = {
        {R"(,"company_name":" Lane Co ")", "Lane Co", "Lane Co", "", "-"},
        {R"(,"contact_name":"Ada","company_name":"Lane Co","first_name":" Ada ","last_name":"Lane")", "Ada", "Lane Co",
         "Ada Lane", "-"},
        {R"(,"billing_address":{"city":"Boston","zip":"02110"},"shipping_address":{"country":"USA"})",
         "Unnamed customer", "", "", "Boston, 02110"},
        {R"(,"billing_address":"1 Main","shipping_address":{"address":"2 Elm","city":"Salem"})", "Unnamed customer", "",
         "", "2 Elm, Salem"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.members);
        const Customer customer = recordOf(each.members);
        EXPECT_EQ(customer.name, each.name);
        EXPECT_EQ(customer.company, each.company);
        EXPECT_EQ(customer.contactName, each.contactName);
        EXPECT_EQ(customer.deliveryAddress.value_or("-"), each.delivery);
    }
    // The display text puts a space between city and zip code, where the delivery address of the
    // same data has a comma.
    EXPECT_EQ(recordOf(R"(,"billing_address":{"city":"Boston","zip":"02110"})").billingAddress, "Boston 02110");
    // The ID is kept exactly as it was received, spaces included.
    EXPECT_EQ(Customer::fromZoho(*parseJson(R"({"contact_id":" 12 ","contact_type":"customer"})"), {}, false).id,
              " 12 ");
    // The status is compared without regard to case, and an empty one counts as active.
    EXPECT_FALSE(recordOf(R"(,"status":"INACTIVE")").isActive());
    EXPECT_TRUE(recordOf(R"(,"status":"")").isActive());
}

TEST(CustomerRecord, CopySummaryListsWhatIsKnownAndTheCheckedTime)
{
    Customer customer = recordOf(R"(,"contact_name":"Ada Lane","company_name":"Lane Co","email":"ada@lane.co",
        "billing_address":{"address":"1 Main St","city":"Boston","state":"MA","zip":"02110"},
        "shipping_address":{"address":"1 Main St","city":"Boston","state":"MA","zip":"02110"})");
    // The fraction is cut off, not rounded: .6 of a second past 22:13:20 still prints as 22:13:20.
    customer.fetchedAt = Date::fromUnixSeconds(1'700'000'000.6);
    EXPECT_EQ(customer.copySummary(), "Ada Lane\nCompany: Lane Co\nEmail: ada@lane.co\n\nBilling address:\n1 Main St\n"
                                      "Boston, MA 02110\n\nShipping address:\n1 Main St\nBoston, MA 02110\n\n"
                                      "Checked: 2023-11-14T22:13:20Z");
    // The company has already become the name here, so the summary does not repeat it on a
    // "Company:" line. Fields without a value leave out their line or section altogether.
    Customer companyOnly = recordOf(R"(,"company_name":"Lane Co","phone":"555")");
    companyOnly.fetchedAt = Date::fromUnixSeconds(0);
    EXPECT_EQ(companyOnly.copySummary(), "Lane Co\nPhone: 555\n\nChecked: 1970-01-01T00:00:00Z");
}

TEST(CustomerRecord, StoredFormIsStrictButForTheDeliveryAddress)
{
    const Customer customer = CustomerDemoData::customers(Date::fromReferenceSeconds(42)).front();
    const Json stored = customer;
    // Everything that equality compares must survive writing and reading back.
    EXPECT_EQ(stored.get<Customer>(), customer);
    Json withoutDelivery = stored;
    withoutDelivery.erase("deliveryAddress");
    EXPECT_FALSE(withoutDelivery.get<Customer>().deliveryAddress.has_value());
    // These keys must be present, so reading a stored record without one of them throws instead of
    // filling in a default.
    for (const char* key : {"people", "isDetail", "fetchedAt", "status"}) {
        SCOPED_TRACE(key);
        Json missing = stored;
        missing.erase(key);
        EXPECT_ANY_THROW(missing.get<Customer>());
    }
}

TEST(CustomerRecord, WebPageOnlyForASCIIDigitIdentifiers)
{
    EXPECT_EQ(customerURL(ZohoRegion::eu, "700", "4100"), "https://inventory.zoho.eu/app/700#/contacts/4100");
    // Besides empty, lettered and spaced texts, these are a fraction sign, Arabic-Indic digits and
    // a full-width digit, which a Unicode-aware digit test could let through. Either identifier
    // being bad is enough to give no address.
    for (const char* id : {"", "41a", "4 1", "\u00BD", "\u0664\u0661", "\uFF14"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(customerURL(ZohoRegion::us, "700", id).has_value());
        EXPECT_FALSE(customerURL(ZohoRegion::us, id, "4100").has_value());
    }
}

TEST(CustomerRecord, DemoCustomersAreTwoActiveAndOneInactiveCompany)
{
    const std::vector<Customer> demo = CustomerDemoData::customers(Date::fromReferenceSeconds(5));
    ASSERT_EQ(demo.size(), 3u);
    EXPECT_EQ(demo[0].id, "201");
    EXPECT_EQ(demo[0].contactName, "Maren Holloway");
    EXPECT_EQ(demo[0].deliveryAddress, "710 Quarry Road, Stanfordville, NY 12581");
    EXPECT_EQ(demo[1].contactName, "Theo Brandt");
    EXPECT_FALSE(demo[1].deliveryAddress.has_value());
    // This customer has no company, so the contact's name has to come from the person.
    EXPECT_EQ(demo[2].company, "");
    EXPECT_EQ(demo[2].contactName, "Ines Okafor");
    EXPECT_EQ(demo[2].email, "ines.okafor@example.net");
    EXPECT_FALSE(demo[2].isActive());
    for (const Customer& customer : demo) EXPECT_TRUE(customer.isDetail);
}

TEST(CustomerRecord, EveryDemoCustomerPassesTheEditorsOwnChecks)
{
    // Editing a field the salesperson did not touch must never be refused for another one.
    for (const Customer& customer : CustomerDemoData::customers(Date::fromReferenceSeconds(5))) {
        SCOPED_TRACE(customer.id);
        // The editable form is looked up by the same ID as the directory record, so the two sets
        // of demo data must be kept in step.
        const std::optional<EditableCustomer> editable = CustomerDemoData::editable(customer.id);
        ASSERT_TRUE(editable.has_value());
        EXPECT_EQ(editable->fields.problems(), std::vector<std::string>{});
        // The form refuses a last name, e-mail or phone that has no first name beside it.
        EXPECT_FALSE(editable->fields.firstName.empty());
    }
}

}  // namespace
}  // namespace tarnel
