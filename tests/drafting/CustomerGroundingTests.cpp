/*
 * Checks how the customer part of an answer is grounded: details to set, details to clear and the
 * Zoho customer. The tests go through the fixture's ground, which wraps one customer answer, one
 * heard text and an optional pending proposal into a call of drafting::proposal. The quote sheet
 * and the new-customer flag come from fixture members, so a test has to set them before it calls
 * ground.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/DraftGrounding.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::catalogItem;
using draftingtest::draftContext;
using Texts = std::vector<std::string>;

class CustomerGrounding : public ::testing::Test {
protected:
    // Both members are read again on each ground call and keep their values between calls within a
    // test. GoogleTest builds a new fixture for each test, so nothing carries over from one test
    // to the next.
    QuoteSheet sheet;
    bool newCustomer = false;

    Proposal ground(const DraftAnswer::Customer& customer, const std::string& heard,
                    const std::optional<Proposal>& pending = std::nullopt)
    {
        DraftAnswer answer;
        answer.customer = customer;
        return drafting::proposal(draftContext({catalogItem("B30_WS")}, {}, sheet, newCustomer), answer, pending,
                                  Texts{heard}, std::nullopt, false);
    }
    // Takes the detail's name, such as "phone", not the value to be removed.
    static DraftAnswer::Customer clearing(const std::string& detail)
    {
        DraftAnswer::Customer customer;
        customer.clearDetails = Texts{detail};
        return customer;
    }
    // The name stays set when drop is true, so a take-back answer carries both the customer and
    // the request not to use it.
    static DraftAnswer::Customer zoho(const std::string& name, bool drop = false)
    {
        DraftAnswer::Customer customer;
        customer.zohoCustomer = name;
        customer.dropZohoCustomer = drop;
        return customer;
    }
    static Proposal pendingWith(ToolArgs details, std::optional<std::string> zohoCustomer = std::nullopt)
    {
        Proposal pending;
        pending.details = std::move(details);
        pending.zohoCustomer = std::move(zohoCustomer);
        return pending;
    }
};

TEST_F(CustomerGrounding, TakingDetailsOff)
{
    sheet.phone = "555-0101";
    auto proposal = ground(clearing("phone"), "take the phone number off");
    // Clearing a phone the quote holds is written as an empty text under its key. A missing key
    // would mean that the phone is left alone, as in the next case.
    EXPECT_EQ(proposal.details, ToolArgs({{"phone", ToolValue::text("")}}));
    EXPECT_TRUE(proposal.problems.empty());

    proposal = ground(clearing("phone"), "add a b30");
    EXPECT_TRUE(proposal.details.isEmpty());
    EXPECT_EQ(proposal.problems, Texts{"Kept the quote's phone: taking it off wasn't asked for."});

    // Now only the draft holds a phone. Dropping the draft's entry is enough, so no empty text is
    // left behind to clear the quote.
    sheet.phone.clear();
    proposal = ground(clearing("phone"), "no phone number", pendingWith(ToolArgs({{"phone", ToolValue::text("555-0199")}})));
    EXPECT_TRUE(proposal.details.isEmpty());
    EXPECT_TRUE(proposal.problems.empty());

    // Neither the quote nor a draft has a project, so the request changes nothing and isn't
    // reported.
    proposal = ground(clearing("project"), "no project");
    EXPECT_TRUE(proposal.details.isEmpty());
    EXPECT_TRUE(proposal.problems.empty());
}

TEST_F(CustomerGrounding, DetailsOnlyWhenSaid)
{
    DraftAnswer::Customer customer;
    // The double space is folded to one, so the name matches the heard words and is stored as
    // "Dana Whitfield".
    customer.name = "Dana  Whitfield";
    customer.project = "Lake house";
    auto proposal = ground(customer, "quote for Dana Whitfield");
    EXPECT_EQ(proposal.details, ToolArgs({{"customerName", ToolValue::text("Dana Whitfield")}}));
    EXPECT_EQ(proposal.problems, Texts{"Left out the project “Lake house”: it wasn't said."});
}

TEST_F(CustomerGrounding, TheZohoCustomer)
{
    struct Case {
        const char* name;
        bool newCustomer;
        DraftAnswer::Customer customer;
        const char* heard;
        std::optional<std::string> pendingZoho;
        std::optional<std::string> zohoCustomer;
        Texts problems;
    };
    // A new customer on the quote blocks the Zoho customer even when the words ask for it. Taking
    // one back needs words that say so; otherwise the draft's customer stays, and it also stays
    // when the answer doesn't mention one.
    const Case cases[] = {
        {"said and asked", false, zoho("Acme Builders"), "use the zoho customer Acme Builders", std::nullopt,
         "Acme Builders", {}},
        {"not said", false, zoho("Acme Builders"), "add a b30", std::nullopt, std::nullopt,
         {"Left out the Zoho customer “Acme Builders”: it wasn't said."}},
        {"a new customer on the quote", true, zoho("Acme Builders"), "use the zoho customer Acme Builders",
         std::nullopt, std::nullopt,
         {"Left out using the Zoho customer “Acme Builders”: a new customer is being set up on the quote. Finish or "
          "cancel it on the quote screen first."}},
        {"taken back", false, zoho("Acme Builders", true), "don't use that zoho customer", "Acme Builders",
         std::nullopt, {}},
        {"taking back not asked", false, zoho("Acme Builders", true), "add a b30", "Acme Builders", "Acme Builders",
         {"Kept the Zoho customer “Acme Builders”: not using it wasn't asked for."}},
        {"the draft's carries over", false, DraftAnswer::Customer(), "add a b30", "Acme Builders", "Acme Builders",
         {}},
    };
    for (const auto& testCase : cases) {
        // Has to come before ground, which passes the flag into the context; otherwise the row
        // would run with the previous row's value.
        newCustomer = testCase.newCustomer;
        std::optional<Proposal> pending;
        if (testCase.pendingZoho) {
            pending = pendingWith({}, testCase.pendingZoho);
        }
        auto proposal = ground(testCase.customer, testCase.heard, pending);
        EXPECT_EQ(proposal.zohoCustomer, testCase.zohoCustomer) << testCase.name;
        EXPECT_EQ(proposal.problems, testCase.problems) << testCase.name;
    }
}

}  // namespace
}  // namespace tarnel
