// The ranked customer search.
#include "core/customers/CustomerSearchIndex.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

Customer namedCustomer(std::string id, std::string name)
{
    Customer customer;
    customer.id = std::move(id);
    customer.name = std::move(name);
    return customer;
}

// The IDs keep the order of the results, so comparing them checks the ranking as well as the
// matches.
std::vector<std::string> idsFound(const CustomerSearchIndex& index, std::string_view query, bool inactive = false,
                                  std::size_t limit = CustomerSearchIndex::defaultLimit)
{
    std::vector<std::string> ids;
    for (const Customer& customer : index.search(query, inactive, limit)) ids.push_back(customer.id);
    return ids;
}

TEST(CustomerSearchIndex, RanksThenNamesThenIDs)
{
    // "oak" is found here through the e-mail alone, which places this customer below the matches
    // at the start of a name.
    Customer emailed = namedCustomer("5", "Zed Works");
    emailed.email = "oak.orders@example.com";
    // The person's name equals the query "oak", which lifts the customer into the top rank
    // although its own name does not match.
    Customer person = namedCustomer("6", "Yard Co");
    person.people.push_back(
        {.id = "p", .name = "Oak", .email = "", .phone = "617-555-0101", .mobile = "", .isPrimary = false});
    Customer inactive = namedCustomer("7", "Oak Annex");
    // The odd capitals check that the status is compared without regard to case.
    inactive.status = "InActive";
    const CustomerSearchIndex index({namedCustomer("3", "Red Oak"), namedCustomer("2", "Oakridge Builders"),
                                     namedCustomer("1", "Oak"), emailed, person, inactive,
                                     namedCustomer("10", "Unit 10"), namedCustomer("9", "Unit 2"),
                                     namedCustomer("12", "Same"), namedCustomer("11", "same")});

    struct Case {
        const char* query;
        bool inactive;
        std::vector<std::string> ids;
    };
    // Each word of a query must be found, in whatever order, so "617 9999" finds nothing. Names
    // sort with their numbers read as numbers, so "Unit 2" comes before "Unit 10", and names that
    // differ in case alone fall back to the ID, 11 before 12. A query without letters or digits
    // lists all the active customers by name.
    const Case cases[] = {
        {"oak", false, {"1", "6", "2", "5", "3"}},  // equal names (by name order), name prefix, e-mail prefix, rest
        {"oak", true, {"1", "6", "7", "2", "5", "3"}},
        {"builders oak", false, {"2"}},
        {"oak.orders@example.com", false, {"5"}},
        {"(617)555-0101", false, {"6"}},
        {"617 0101", false, {"6"}},
        {"617 9999", false, {}},
        {"unit", false, {"9", "10"}},
        {"same", false, {"11", "12"}},
        {"  -- ", false, {"1", "2", "3", "11", "12", "9", "10", "6", "5"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.query);
        EXPECT_EQ(idsFound(index, each.query, each.inactive), each.ids);
    }
    EXPECT_EQ(idsFound(index, "oak", false, 0), std::vector<std::string>{});
    // The limit is applied after ranking, so the two best matches remain, not the first two
    // stored.
    EXPECT_EQ(idsFound(index, "oak", false, 2), (std::vector<std::string>{"1", "6"}));
}

// The company counts as a name and is searched; the ID, the address and the status are not.
TEST(CustomerSearchIndex, OnlyNamesEmailsAndPhonesAreSearched)
{
    Customer customer = namedCustomer("4100", "Lane");
    customer.status = "active";
    customer.billingAddress = "1 Main St";
    customer.company = "Harbor Cabinets";
    const CustomerSearchIndex index({customer});
    EXPECT_EQ(idsFound(index, "harbor cabinets"), std::vector<std::string>{"4100"});
    for (const char* query : {"4100", "main", "active"}) EXPECT_TRUE(idsFound(index, query).empty()) << query;
    // A customer with an empty name can still be indexed and simply matches nothing.
    EXPECT_TRUE(idsFound(CustomerSearchIndex({namedCustomer("1", "")}), "x").empty());
}

// One customer changed in place answers every search as an index built anew would.
TEST(CustomerSearchIndex, AReplacedCustomerIsFoundAsInANewIndex)
{
    std::vector<Customer> customers;
    for (int number = 0; number < 40; ++number) {
        Customer customer = namedCustomer(std::to_string(100 + number), "Customer " + std::to_string(number));
        customer.email = "c" + std::to_string(number) + "@example.com";
        customer.phone = "555-01" + std::to_string(number);
        customers.push_back(std::move(customer));
    }
    // Has more text to search than before and moves from among the "Customer" names to the front
    // of the name order.
    Customer longer = customers[7];
    longer.name = "Aardvark Kitchens";
    longer.company = "Aardvark Kitchens and Baths of the Hudson Valley";
    longer.email = "orders@aardvark.example";
    longer.people.push_back({.id = "p",
                             .name = "Ines Okafor",
                             .email = "ines@aardvark.example",
                             .phone = "212-555-0199",
                             .mobile = "",
                             .isPrimary = true});
    // The opposite case: less text, a place at the end of the name order, and a status that hides
    // it from the default search.
    Customer shorter = customers[20];
    shorter.name = "Zed";
    shorter.email.clear();
    shorter.phone.clear();
    shorter.status = "inactive";
    // Keeps its name, and so its place in the order, while the e-mail changes.
    Customer sameName = customers[33];
    sameName.email = "new33@example.com";

    // Old and new texts are both asked for: "c20@" and "c33@" must stop finding a customer whose
    // e-mail was replaced or cleared, while "new33" must start to. "555-0139" belongs to a
    // customer that none of the changes touch.
    const char* const queries[] = {"",    "customer", "customer 7", "aardvark", "ines",     "212 555",
                                   "zed", "c20@",     "new33",      "c33@",     "555-0139", "customer 3"};
    for (const Customer& changed : {longer, shorter, sameName}) {
        SCOPED_TRACE(changed.name);
        // Built again for each change, so that one replacement cannot hide an error in the next.
        CustomerSearchIndex index(customers);
        ASSERT_TRUE(index.replace(changed));
        std::vector<Customer> after = customers;
        for (Customer& customer : after)
            if (customer.id == changed.id) customer = changed;
        // The index built from the changed list is the yardstick, so no expected IDs need to be
        // written out by hand.
        const CustomerSearchIndex fresh(after);
        for (const char* query : queries) {
            for (const bool inactive : {false, true}) {
                SCOPED_TRACE(query);
                EXPECT_EQ(idsFound(index, query, inactive), idsFound(fresh, query, inactive));
            }
        }
        // Inactive customers are included because one of the changed ones is inactive; without
        // them the result could be empty and front() would have nothing to return.
        EXPECT_EQ(index.search(changed.name, true).front().email, changed.email);
    }

    CustomerSearchIndex index(customers);
    // An ID the index does not hold is refused and not added, so the size stays at 40.
    EXPECT_FALSE(index.replace(namedCustomer("999", "Not held")));
    EXPECT_EQ(idsFound(index, "not held"), std::vector<std::string>{});
    EXPECT_EQ(index.size(), customers.size());
}

}  // namespace
}  // namespace tarnel
