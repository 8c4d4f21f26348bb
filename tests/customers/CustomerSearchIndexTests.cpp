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

std::vector<std::string> idsFound(const CustomerSearchIndex& index, std::string_view query, bool inactive = false,
                                  std::size_t limit = CustomerSearchIndex::defaultLimit)
{
    std::vector<std::string> ids;
    for (const Customer& customer : index.search(query, inactive, limit)) ids.push_back(customer.id);
    return ids;
}

TEST(CustomerSearchIndex, RanksThenNamesThenIDs)
{
    Customer emailed = namedCustomer("5", "Zed Works");
    emailed.email = "oak.orders@example.com";
    Customer person = namedCustomer("6", "Yard Co");
    person.people.push_back(
        {.id = "p", .name = "Oak", .email = "", .phone = "617-555-0101", .mobile = "", .isPrimary = false});
    Customer inactive = namedCustomer("7", "Oak Annex");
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
    EXPECT_EQ(idsFound(index, "oak", false, 2), (std::vector<std::string>{"1", "6"}));
}

TEST(CustomerSearchIndex, OnlyNamesEmailsAndPhonesAreSearched)
{
    Customer customer = namedCustomer("4100", "Lane");
    customer.status = "active";
    customer.billingAddress = "1 Main St";
    customer.company = "Harbor Cabinets";
    const CustomerSearchIndex index({customer});
    EXPECT_EQ(idsFound(index, "harbor cabinets"), std::vector<std::string>{"4100"});
    for (const char* query : {"4100", "main", "active"}) EXPECT_TRUE(idsFound(index, query).empty()) << query;
    EXPECT_TRUE(idsFound(CustomerSearchIndex({namedCustomer("1", "")}), "x").empty());
}

}  // namespace
}  // namespace tarnel
