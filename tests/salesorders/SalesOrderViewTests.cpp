/*
 * Checks how a JSON answer becomes a SalesOrderView and which rules the finished view applies. The
 * reading tests alter one part of a fixture and see whether the whole answer is refused, the part
 * is dropped or a default takes its place. The rule tests then edit a view's fields directly to
 * drive blocking, badges, lists, stages and the form key. Where the stored error and warning
 * counts matter, recount() has to follow a change of the checks.
 */
#include "SalesOrderFixtures.h"

#include "core/planwright/PlanwrightError.h"
#include "core/salesorders/SalesOrderView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace tarnel::testing {
namespace {

using Level = SalesOrderCheck::Level;

// Tells a refused answer from an accepted one, and holds each refusal to one message and one error
// case. An exception of another type is not caught here, so it fails the test instead of passing
// as a refusal.
bool readable(const Json& answer)
{
    try {
        SalesOrderView::read(answer);
        return true;
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error.errorDescription(), SalesOrderView::unreadable);
        EXPECT_EQ(error.errorCase(), PlanwrightError::Case::unavailable);
        return false;
    }
}

// Each call alters its own full answer, so one case cannot affect another.
Json changed(const std::function<void(Json&)>& change)
{
    Json answer = fullAnswer();
    change(answer);
    return answer;
}

// The ids are numbered because a repeated id makes an answer unreadable, which would hide the
// limit on the number of checks.
Json withChecks(std::size_t count)
{
    Json answer = smallAnswer();
    for (std::size_t index = 0; index < count; ++index)
        answer["result"]["checks"].push_back(checkJson("c" + std::to_string(index), "pass"));
    return answer;
}

TEST(SalesOrderViewReading, AFullAnswer)
{
    const SalesOrderView view = SalesOrderView::read(fullAnswer());
    EXPECT_EQ(view.estimateID, "11");
    EXPECT_EQ(view.organizationID, "7");
    EXPECT_EQ(view.state, SalesOrderState::blocked);
    // The counts come from the four checks, as the fixture carries no totals.
    EXPECT_EQ(view.errors, 1);
    EXPECT_EQ(view.warnings, 2);
    EXPECT_EQ(view.fingerprint, "f-1");
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(view.choices, (SalesOrderChoices{"Pickup", "2030-01-02", Decimal(150), "555"}));
    ASSERT_TRUE(view.quote);
    EXPECT_EQ(view.quote->currency, "USD");
    EXPECT_EQ(view.quote->total, *Decimal::parse("1200.5"));
    EXPECT_EQ(view.quote->shipping, Decimal(75));
    EXPECT_EQ(view.quote->lines, 4);
    ASSERT_TRUE(view.customer);
    EXPECT_EQ(view.customer->version, "v3");
    EXPECT_EQ(view.customer->billing.street2, "Unit 4");
    ASSERT_EQ(view.taxes.size(), 2u);
    EXPECT_EQ(view.taxes[0].percentage, *Decimal::parse("8.25"));
    EXPECT_TRUE(view.canOverride);
    EXPECT_TRUE(view.checkedAt);
}

TEST(SalesOrderViewReading, UnreadableAnswers)
{
    // One bad value here refuses the whole answer. Type matters as much as content: identifiers
    // and versions must be texts, and amounts must be numbers. An error check needs a summary,
    // though the fixture's passing retainer has an empty one. The quote with a negative shipping
    // and no total is refused too, although a missing total alone just drops the quote.
    const std::vector<std::pair<const char*, std::function<void(Json&)>>> cases{
        {"estimate as a number", [](Json& a) { a["estimateId"] = 11; }},
        {"no organization", [](Json& a) { a.erase("organizationId"); }},
        {"empty result", [](Json& a) { a["result"] = Json::object(); }},
        {"no checks", [](Json& a) { a["result"].erase("checks"); }},
        {"duplicate ids", [](Json& a) { a["result"]["checks"][1]["id"] = "tax"; }},
        {"a check as text", [](Json& a) { a["result"]["checks"].push_back("tax"); }},
        {"an unreadable check", [](Json& a) { a["result"]["checks"][0]["summary"] = ""; }},
        {"empty customer", [](Json& a) { a["customer"] = Json::object(); }},
        {"customer as a list", [](Json& a) { a["customer"] = Json::array(); }},
        {"customer without email", [](Json& a) { a["customer"].erase("email"); }},
        {"version as a number", [](Json& a) { a["customer"]["version"] = 3; }},
        {"negative quote shipping", [](Json& a) { a["quote"]["shipping"] = -1; }},
        {"negative shipping with no quote total", [](Json& a) { a["quote"] = {{"shipping", -1}}; }},
        {"negative charge", [](Json& a) { a["choices"]["shippingCharge"] = -0.01; }},
        {"charge as text", [](Json& a) { a["choices"]["shippingCharge"] = "150"; }},
        {"tax as a number", [](Json& a) { a["choices"]["taxId"] = 555; }},
        {"null delivery method entry", [](Json& a) { a["deliveryMethods"].push_back(nullptr); }},
        {"delivery methods as text", [](Json& a) { a["deliveryMethods"] = "Pickup"; }},
        {"date with a time", [](Json& a) { a["choices"]["shipmentDate"] = "2030-01-02T10"; }},
        {"fingerprint as a number", [](Json& a) { a["result"]["fingerprint"] = 5; }},
        {"acknowledged number", [](Json& a) { a["acknowledged"] = {1}; }},
        {"submitted without an order", [](Json& a) { a["state"] = "submitted"; }},
        {"submitted with an empty number",
         [](Json& a) {
             // The submitted state needs an order with a number; a single space is blank, so it
             // counts as missing.
             a["state"] = "submitted";
             a["salesOrder"] = {{"id", "90"}, {"number", " "}};
         }},
        {"choices as text", [](Json& a) { a["choices"] = "x"; }},
    };
    for (const auto& [name, change] : cases) EXPECT_FALSE(readable(changed(change))) << name;
    EXPECT_FALSE(readable(Json::array()));
}

TEST(SalesOrderViewReading, ToleratedParts)
{
    // The limit is inclusive: exactly maxChecks is read, one more is refused.
    EXPECT_TRUE(readable(withChecks(SalesOrderView::maxChecks)));
    EXPECT_FALSE(readable(withChecks(SalesOrderView::maxChecks + 1)));
    EXPECT_TRUE(readable(smallAnswer()));

    // A null customer means none, while an empty object is refused. An empty email is kept, yet a
    // missing email key makes the answer unreadable.
    EXPECT_FALSE(SalesOrderView::read(changed([](Json& a) { a["customer"] = nullptr; })).customer);
    EXPECT_EQ(SalesOrderView::read(changed([](Json& a) { a["customer"]["email"] = ""; })).customer->email, "");
    EXPECT_EQ(SalesOrderView::read(changed([](Json& a) { a["customer"]["version"] = ""; })).customer->version,
              std::nullopt);
    // Blank delivery methods are dropped, but a blank acknowledgement stays as an empty text.
    EXPECT_EQ(SalesOrderView::read(changed([](Json& a) { a["deliveryMethods"] = {" ", "Pickup"}; })).deliveryMethods,
              std::vector<std::string>{"Pickup"});
    EXPECT_EQ(SalesOrderView::read(changed([](Json& a) { a["acknowledged"] = {" "}; })).acknowledged,
              std::vector<std::string>{""});
    // A currency of four letters or a missing total removes the quote and leaves the rest
    // readable.
    EXPECT_FALSE(SalesOrderView::read(changed([](Json& a) { a["quote"]["currency"] = "USDX"; })).quote);
    EXPECT_FALSE(SalesOrderView::read(changed([](Json& a) { a["quote"].erase("total"); })).quote);
    // The capital letter makes the state unknown, so the demand for an order number does not
    // arise.
    EXPECT_EQ(SalesOrderView::read(changed([](Json& a) { a["state"] = "Submitted"; })).state,
              SalesOrderState::unknown);
    EXPECT_EQ(SalesOrderView::read(changed([](Json& a) { a["choices"]["shipmentDate"] = nullptr; })).choices.shipmentDate,
              "");
    EXPECT_TRUE(SalesOrderView::read(changed([](Json& a) { a["taxes"] = "x"; })).taxes.empty());
    // The tax with a numeric id is skipped and the other one of the two remains.
    EXPECT_EQ(SalesOrderView::read(changed([](Json& a) { a["taxes"][0]["id"] = 555; })).taxes.size(), 1u);

    const auto submitted = SalesOrderView::read(changed([](Json& a) {
        a["state"] = "submitted";
        a["salesOrder"] = {{"id", "90"}, {"number", "SO-90"}};
    }));
    EXPECT_TRUE(submitted.isSubmitted());
    EXPECT_EQ(submitted.salesOrderNumber, "SO-90");
}

TEST(SalesOrderViewRules, SubmitIsBlockedByTheFirstRuleThatApplies)
{
    SalesOrderView view = SalesOrderView::read(smallAnswer());
    view.state = SalesOrderState::ready;
    EXPECT_EQ(view.blockedBy(), "Check again first");
    view.checks = {SalesOrderCheck::make("tax", Level::error, "t", "s"), SalesOrderCheck::make("w1", Level::warning, "t", "s"),
                   SalesOrderCheck::make("w2", Level::warning, "t", "s")};
    // Errors come before warnings, and warnings before the missing fingerprint. The counts need
    // recount() after a change of checks, whereas acknowledgements take effect without it: with w2
    // acknowledged, two warnings become one.
    view.recount();
    EXPECT_EQ(view.blockedBy(), "1 error to fix");
    view.checks.erase(view.checks.begin());
    view.recount();
    EXPECT_EQ(view.blockedBy(), "2 warnings to acknowledge");
    view.acknowledged = {"w2"};
    EXPECT_EQ(view.blockedBy(), "1 warning to acknowledge");
    view.acknowledged = {"w1", "w2"};
    EXPECT_EQ(view.blockedBy(), "Check again first");
    view.fingerprint = "f";
    EXPECT_EQ(view.blockedBy(), std::nullopt);
    EXPECT_TRUE(view.canSubmit());
    // Even the blocked state allows submitting once the errors, warnings and fingerprint are
    // settled; the state alone does not stop it.
    for (const auto state : {SalesOrderState::unchecked, SalesOrderState::checking, SalesOrderState::blocked,
                             SalesOrderState::uncertain}) {
        view.state = state;
        EXPECT_TRUE(view.canSubmit());
    }
    view.state = SalesOrderState::submitting;
    EXPECT_EQ(view.blockedBy(), "It is being submitted.");
    view.state = SalesOrderState::submitted;
    EXPECT_EQ(view.blockedBy(), "It is already submitted.");
    view.state = SalesOrderState::unknown;
    EXPECT_EQ(view.blockedBy(), "Check again first");
}

TEST(SalesOrderViewRules, BadgesListsAndOverrides)
{
    SalesOrderView view = SalesOrderView::read(fullAnswer());
    EXPECT_EQ(view.badge(), (SalesOrderView::Badge{"Blocked", Level::error}));
    view.state = SalesOrderState::uncertain;
    EXPECT_EQ(view.badge(), (SalesOrderView::Badge{"Waiting on Books", Level::warning}));
    view.state = SalesOrderState::unknown;
    EXPECT_EQ(view.badge(), (SalesOrderView::Badge{"Check again", Level::warning}));

    // The issues are tax, stockBase and shipmentDate. The fixture acknowledges stockBase, so just
    // shipmentDate is waiting, and retainer is the one that passed.
    EXPECT_EQ(view.issues().at(0).id, "tax");
    EXPECT_EQ(view.issues().size(), 3u);
    EXPECT_EQ(view.waiting().size(), 1u);
    EXPECT_EQ(view.waiting().at(0).id, "shipmentDate");
    EXPECT_EQ(view.passed().size(), 1u);
    EXPECT_TRUE(view.isAcknowledged(view.checks[1]));

    const auto& tax = view.checks[0];
    view.state = SalesOrderState::blocked;
    // An override needs both the check's overridable mark, which the fixture gives to tax alone,
    // and the view's own permission.
    EXPECT_TRUE(view.offersOverride(tax));
    EXPECT_FALSE(view.offersOverride(view.checks[1]));
    view.canOverride = false;
    EXPECT_FALSE(view.offersOverride(tax));

    SalesOrderView notes = SalesOrderView::read(smallAnswer());
    notes.state = SalesOrderState::ready;
    // Check a has a note, so it is listed by noted() and not by passed(), and the strong note of c
    // moves ahead of it despite the input order.
    notes.checks = {SalesOrderCheck::make("a", Level::pass, "t", "", {}, {}, SalesOrderCheck::Note::info),
                    SalesOrderCheck::make("b", Level::pass, "t", ""),
                    SalesOrderCheck::make("c", Level::pass, "t", "", {}, {}, SalesOrderCheck::Note::strong)};
    ASSERT_EQ(notes.noted().size(), 2u);
    EXPECT_EQ(notes.noted()[0].id, "c");
    EXPECT_EQ(notes.passed().at(0).id, "b");
    EXPECT_EQ(notes.badge(), (SalesOrderView::Badge{"Ready", Level::pass}));
}

TEST(SalesOrderViewRules, Stages)
{
    SalesOrderView view = SalesOrderView::read(smallAnswer());
    // Retainer, Customer and Delivery pass although just one of the four checks is a pass, so a
    // stage needs no check to pass. The last stage has no level until the order is submitted.
    view.checks = {SalesOrderCheck::make("stockDoors", Level::error, "t", "s"),
                   SalesOrderCheck::make("mystery", Level::warning, "t", "s"),
                   SalesOrderCheck::make("tax", Level::warning, "t", "s"),
                   SalesOrderCheck::make("email", Level::pass, "t", "s")};
    using Stage = SalesOrderView::Stage;
    const std::vector<Stage> stages{{"Retainer", Level::pass},   {"Customer", Level::pass},
                                    {"Delivery", Level::pass},   {"Tax", Level::warning},
                                    {"Order", Level::error},     {"Sales order", std::nullopt}};
    EXPECT_EQ(view.stages(), stages);
    view.state = SalesOrderState::submitted;
    EXPECT_EQ(view.stages().back(), (Stage{"Sales order", Level::pass}));
}

TEST(SalesOrderViewRules, FixFormKeysAndTitles)
{
    SalesOrderView bare = SalesOrderView::read(smallAnswer());
    // The key joins eight fields with seven NUL characters. Empty fields keep their separators, so
    // a value cannot slide into the place of its neighbour.
    EXPECT_EQ(bare.fixFormKey(), "11" + std::string(7, '\0'));

    const auto keyWithCharge = [](const char* charge) {
        return SalesOrderView::read(changed([charge](Json& a) { a["choices"]["shippingCharge"] = parseJson(charge).value(); }))
            .fixFormKey();
    };
    EXPECT_NE(keyWithCharge("150"), keyWithCharge("150.5"));
    // Charges enter the key by value, so trailing zeros do not change it.
    EXPECT_EQ(keyWithCharge("150"), keyWithCharge("150.00"));
    const std::string full = SalesOrderView::read(fullAnswer()).fixFormKey();
    // The length is given because a string built from a plain literal would end at the NUL. NUL
    // separates the fields, and the character 1 separates the items within a list.
    const std::string nul(1, '\0');
    const std::string unit(1, '\1');
    EXPECT_EQ(full, "11" + nul + "v3" + nul + "Pickup" + nul + "2030-01-02" + nul + "150" + nul + "555" + nul +
                        "Pickup" + unit + "Delivery" + nul + "555" + unit + "556");
    // With no charge chosen, the quote's shipping of 75 takes its place in the key.
    const std::string fromQuote = SalesOrderView::read(changed([](Json& a) { a["choices"].erase("shippingCharge"); })).fixFormKey();
    EXPECT_NE(fromQuote.find(nul + "75" + nul), std::string::npos);

    EXPECT_EQ(bare.successTitle(), "Sales order is in Zoho Books");
    EXPECT_EQ(bare.openTitle(), "Open sales order in Tarnel");
    bare.salesOrderNumber = "SO-9";
    EXPECT_EQ(bare.successTitle(), "Sales order SO-9 is in Zoho Books");
    EXPECT_EQ(bare.openTitle(), "Open SO-9 in Tarnel");
    EXPECT_TRUE(bare.matchesNumber("  so-x ") == false);
    bare.estimateNumber = "QT-000123";
    // Matching ignores case and surrounding whitespace.
    EXPECT_TRUE(bare.matchesNumber(" qt-000123\n"));
}

}  // namespace
}  // namespace tarnel::testing
