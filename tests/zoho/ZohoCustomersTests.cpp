// The customer directory and one customer's detail through the relay.
#include "core/common/TarnelError.h"
#include "zoho/ZohoBooksFixture.h"

namespace tarnel::testing {
namespace {

using QueryItems = std::vector<std::pair<std::string, std::string>>;

// The directory read takes contacts of different types and keeps the customers among them, so
// vendor rows let a test drive the paging while the result stays empty.
class ZohoCustomersTest : public ZohoBooksTest {
protected:
    // IDs count up from first: contacts(201, 2, type) holds 201 and 202.
    static Json contacts(int first, int count, const std::string& type)
    {
        return idRows("contact_id", first, count, Json{{"contact_type", type}, {"contact_name", "Someone"}});
    }
};

// The query carries no contact_type, so the type has to be checked on the rows that arrive.
// Status.All brings in inactive contacts as well.
TEST_F(ZohoCustomersTest, AnEmptyFirstPageIsAnEmptyDirectoryAfterOneRequest)
{
    readsAnswer({listPage("contacts", Json::array())});
    EXPECT_TRUE(zoho->customers(organization).empty());
    ASSERT_EQ(relayed().size(), 1u);
    EXPECT_EQ(queryOf(0), (QueryItems{{"service", "inventory"},
                                      {"path", "contacts"},
                                      {"organizationId", organization},
                                      {"page", "1"},
                                      {"per_page", "200"},
                                      {"filter_by", "Status.All"},
                                      {"sort_column", "contact_name"}}));
}

// A page of 200 rows is full and leads to the next request even if none of its rows is kept; the 2
// rows of the second page end the read. The type is recognised despite its padding and capital
// letter.
TEST_F(ZohoCustomersTest, APageOfVendorsOnlyMovesTheReadOn)
{
    Json customers = contacts(201, 2, " Customer ");
    customers[1]["status"] = "inactive";
    readsAnswer({listPage("contacts", contacts(1, 200, "vendor")), listPage("contacts", customers)});
    const std::vector<Customer> found = zoho->customers(organization);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].id, "201");
    EXPECT_EQ(found[1].status, "inactive") << "inactive customers stay in the directory";
    EXPECT_EQ(asked("page"), (std::vector<std::string>{"1", "2"}));
}

// With the listed context ignored, the row count decides: 3 rows of 200 are a short page, so the
// read ends despite has_more_page.
TEST_F(ZohoCustomersTest, APageContextGivenAsAListIsNoContext)
{
    readsAnswer({listPage("contacts", contacts(1, 3, "customer"), Json::array({Json{{"has_more_page", true}}}))});
    EXPECT_EQ(zoho->customers(organization).size(), 3u);
    EXPECT_EQ(relayed().size(), 1u);
}

// The one queued answer serves both requests. Page 1 brings three new IDs, which counts as
// progress although vendors are dropped; page 2 brings none, so the read fails rather than going
// on or returning a partial directory.
TEST_F(ZohoCustomersTest, AnnouncedPagesThatOnlyRepeatFailTheDirectory)
{
    readsAnswer({listPage("contacts", contacts(1, 3, "vendor"), Json{{"has_more_page", true}})});
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->customers(organization); }),
                               "Zoho contact pagination did not finish. The previous customer directory was kept."));
    EXPECT_EQ(relayed().size(), 2u);
}

// A vendor without an ID fails the read too, although a vendor would not have been kept.
TEST_F(ZohoCustomersTest, AContactWithoutTypeOrIDFailsTheDirectory)
{
    for (const Json& row : {Json{{"contact_id", "1"}}, Json{{"contact_id", ""}, {"contact_type", "vendor"}},
                            Json{{"contact_id", "1"}, {"contact_type", ""}}}) {
        readsAnswer({listPage("contacts", Json::array({row}))});
        EXPECT_TRUE(failsWith<TarnelError>(
            failureOf([&] { zoho->customers(organization); }),
            "Zoho returned a contact without its ID or type. The previous customer directory was kept."));
    }
    // Contacts given as an object instead of a list are an incomplete answer, not an empty
    // directory.
    readsAnswer({okAnswer(Json{{"contacts", Json::object()}})});
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->customers(organization); }),
                               "Zoho returned an incomplete customer directory. The previous directory was kept."));
}

TEST_F(ZohoCustomersTest, ADetailIsTheCustomerAskedFor)
{
    // The ID arrives as a number and must still equal the text "55" that was asked for.
    readsAnswer(
        {okAnswer(Json{{"contact", Json{{"contact_id", 55}, {"contact_type", "customer"}, {"contact_name", "Ada"}}}})});
    const Customer customer = zoho->customerDetail("55", organization);
    EXPECT_EQ(customer.name, "Ada");
    EXPECT_TRUE(customer.isDetail);
    EXPECT_EQ(asked("path"), (std::vector<std::string>{"contacts/55"}));

    // The same answer for 55 is served again, now to a request for 56.
    EXPECT_TRUE(
        failsWith<TarnelError>(failureOf([&] { zoho->customerDetail("56", organization); }),
                               "Zoho returned a different contact. This customer's details were not replaced."));
    // The ID is right here, so the type is what refuses the contact.
    readsAnswer({okAnswer(Json{{"contact", Json{{"contact_id", 55}, {"contact_type", "vendor"}}}})});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->customerDetail("55", organization); }),
                                       "This contact is not identified as a customer by Zoho."));
    readsAnswer({okAnswer(Json::object())});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->customerDetail("55", organization); }),
                                       "Zoho did not return this customer's details."));
}

// An ID has to be digits throughout, so a letter, a minus sign and an empty string are each
// refused before they can become part of a path.
TEST_F(ZohoCustomersTest, AnInvalidCustomerIDFailsBeforeAnyRequest)
{
    for (const std::string id : {"", "5a", "-5"}) {
        EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->customerDetail(id, organization); }),
                                           "Invalid Zoho customer ID."));
    }
    EXPECT_TRUE(relayed().empty());
}

}  // namespace
}  // namespace tarnel::testing
