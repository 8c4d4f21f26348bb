/*
 * Checks the decisions around applying a draft: the reply texts built from counts, what is kept of
 * a draft that couldn't be finished, which follow-ups come after it, and which directory customer
 * to offer. The functions are called directly on hand-built values. Replies are mostly compared as
 * full text, so singular, plural and omitted parts all count.
 */
#include "core/drafting/DraftApplyOutcome.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// Customers are active unless a status is given, because an inactive one is left out of exact
// matching.
Customer offerCustomer(const std::string& id, const std::string& name, const std::string& company = "",
                       const char* status = "active")
{
    Customer customer;
    customer.id = id;
    customer.name = name;
    customer.company = company;
    customer.status = status;
    return customer;
}

// The total is the number of line changes in the draft, not the sum of the other three; the gap
// between them is what still waits. Stopped, missed and gone keep their defaults until a test sets
// them.
DraftLinesApplied linesApplied(int added, int updated, int removed, int total)
{
    DraftLinesApplied lines;
    lines.added = added;
    lines.updated = updated;
    lines.removed = removed;
    lines.total = total;
    return lines;
}

TEST(DraftApplyOutcome, PartRepliesCountWhatWentInAndSayWhyTheRestWaits)
{
    // Applied changes add up to 2 + 1 + 0 = 3 of 5. The removed count is 0 and is left out of the
    // brackets.
    DraftLinesApplied stopped = linesApplied(2, 1, 0, 5);
    stopped.stopped = true;
    EXPECT_EQ(drafting::partReply(stopped),
              "Zoho is still working on the quote, so 3 of 5 line changes were applied (added 2 lines, changed 1) and "
              "the rest of the draft is waiting. Apply it again in a moment to finish.");

    // A refused change gives a different opening from a stopped run, and an item that changed in
    // the catalog adds a sentence of its own at the end.
    DraftLinesApplied refused = linesApplied(0, 0, 0, 1);
    refused.missed = 1;
    refused.gone = {"B36_WS"};
    EXPECT_EQ(drafting::partReply(refused),
              "Zoho Books didn't take one line change, so 0 of 1 line changes were applied and the rest of the draft "
              "is waiting. Apply it again to try the rest. B36_WS changed in the catalog while the draft was applied, "
              "so it wasn't changed.");
    // One missed change is spelled "one", more are given in digits. The comparison ends after 47
    // characters, just before the total, so only this wording is checked.
    refused.missed = 2;
    refused.gone.clear();
    EXPECT_EQ(drafting::partReply(refused).substr(0, 47), "Zoho Books didn't take 2 line changes, so 0 of ");

    EXPECT_EQ(drafting::appliedText(linesApplied(0, 0, 0, 0)), "Applied the draft.");
    DraftLinesApplied pricing = linesApplied(1, 0, 2, 3);
    // All changes are in, 1 + 0 + 2 = 3 of 3, so stopped here adds only the note about pricing and
    // no waiting rest.
    pricing.stopped = true;
    EXPECT_EQ(drafting::appliedText(pricing),
              "Applied the draft: added 1 line, removed 2. Books is still pricing the changed lines, so the total will "
              "change once it's done.");
    EXPECT_EQ(drafting::catalogChangedMessage({"B30_WS", "P24_WS"}),
              "The catalog changed for B30_WS, P24_WS since this draft, so it wasn't applied. Describe what you want "
              "again to draft from the catalog as it is now.");
}

TEST(DraftApplyOutcome, TheKeptRestResumesWithoutTheReviewsExtras)
{
    // Members are filled with recognizable values, so that one wrongly dropped or wrongly kept
    // shows up below.
    Proposal rest;
    rest.startOver = true;
    rest.changes = {LineChange{}};
    rest.details = ToolArgs({{"phone", ToolValue::text("617 555 0123")}});
    rest.zohoCustomer = "Dana";
    rest.pricing = ToolArgs({{"discountPercent", ToolValue::number(10)}});
    rest.suggestions = {DraftSuggestion{}};
    rest.assumptions = {"assumed"};
    rest.questions = {DraftQuestion{"Which?", {"A"}}};
    rest.commands = {"find Dana"};
    rest.problems = {"left out"};
    rest.message = "hello";
    rest.then = {"make picture"};
    rest.unknown = {"X1"};

    // What still has to be applied is kept, along with the unknown items, and the proposal is
    // marked as resuming. Suggestions, assumptions, questions, commands, problems and the message
    // are dropped.
    const Proposal kept = drafting::keptRest(rest);
    EXPECT_TRUE(kept.resumes);
    EXPECT_TRUE(kept.startOver);
    EXPECT_EQ(kept.changes, rest.changes);
    EXPECT_EQ(kept.details, rest.details);
    EXPECT_EQ(kept.zohoCustomer, rest.zohoCustomer);
    EXPECT_EQ(kept.pricing, rest.pricing);
    EXPECT_EQ(kept.then, rest.then);
    EXPECT_EQ(kept.unknown, rest.unknown);
    EXPECT_TRUE(kept.suggestions.empty() && kept.assumptions.empty() && kept.questions.empty());
    EXPECT_TRUE(kept.commands.empty() && kept.problems.empty());
    EXPECT_EQ(kept.message, std::nullopt);

    // Unlike keptRest, this keeps the questions and doesn't mark the proposal as resuming. Line
    // changes, details and startOver are gone, which leaves the pricing to apply.
    const Proposal pricing = drafting::pricingRest(rest);
    EXPECT_FALSE(pricing.startOver);
    EXPECT_TRUE(pricing.changes.empty());
    EXPECT_TRUE(pricing.details.isEmpty());
    EXPECT_EQ(pricing.pricing, rest.pricing);
    EXPECT_EQ(pricing.questions, rest.questions);
    EXPECT_FALSE(pricing.resumes);
}

TEST(DraftApplyOutcome, FollowUpsComeOnceInTheOrderFirstAsked)
{
    // Five texts give two follow-ups: "share picture" and "make picture" mean the same one, the
    // second "save copy" is a repeat, and "Create in Zoho" gives none.
    EXPECT_EQ(drafting::followUpsOf({"save copy", "share picture", "make picture", "Create in Zoho", "save copy"}),
              (std::vector<DraftFollowUp>{DraftFollowUp::copyText, DraftFollowUp::picture}));
    EXPECT_TRUE(drafting::followUpsOf({}).empty());
}

TEST(DraftApplyOutcome, TheCustomerOfferMatchesOneDirectoryCustomer)
{
    // The entries overlap on purpose: the first name is the start of the second, so an exact match
    // has to win over a partial one, and two customers share the name Lee Park.
    const std::vector<Customer> directory{offerCustomer("1", "Dana Whitfield"),
                                          offerCustomer("2", "Dana Whitfield Jr", "Whitfield Homes"),
                                          offerCustomer("3", "Old Dana", "", "inactive"),
                                          offerCustomer("4", "Lee Park"),
                                          offerCustomer("5", "Lee Park"),
                                          offerCustomer("6", "Ada", "Café Builders")};
    struct Case {
        const char* name;
        std::optional<std::string> zohoCustomer;
        std::optional<std::string> customerName;
        bool quoteHasCustomer;
        // Unset means that no offer is made. An offer without an id carries only the name as
        // given, because no single customer was found for it.
        std::optional<DraftCustomerOffer> offer;
    };
    // A name from the details needs exactly one exact match and a quote without a customer, or
    // there is no offer. A Zoho name gives an offer in each row, with an id only when one customer
    // fits. Matching ignores case, extra spaces and accents: "dana  WHITFIELD" finds customer 1
    // and " cafe builders\n" finds customer 6 through the company.
    const std::vector<Case> cases{
        {"an exact name, folded", "dana  WHITFIELD", std::nullopt, false, DraftCustomerOffer{"Dana Whitfield", "1"}},
        {"an exact company", std::nullopt, " cafe builders\n", false, DraftCustomerOffer{"Ada", "6"}},
        {"a detail on a quote with a customer", std::nullopt, "Ada", true, std::nullopt},
        {"a Zoho name on a quote with a customer", "Cafe Builders", std::nullopt, true, DraftCustomerOffer{"Ada", "6"}},
        {"a detail matching two", std::nullopt, "Lee Park", false, std::nullopt},
        {"a Zoho name matching two", "Lee Park", std::nullopt, false, DraftCustomerOffer{"Lee Park", std::nullopt}},
        {"a Zoho name found once by search", "Whitfield Homes", std::nullopt, false,
         DraftCustomerOffer{"Dana Whitfield Jr", "2"}},
        {"a Zoho name found by no search", "Nobody", std::nullopt, false, DraftCustomerOffer{"Nobody", std::nullopt}},
        {"an inactive customer is not matched exactly", std::nullopt, "Old Dana", false, std::nullopt},
        {"a name of punctuation only", "--", std::nullopt, false, DraftCustomerOffer{"--", std::nullopt}},
        {"no name", std::nullopt, "  ", false, std::nullopt},
    };
    for (const Case& testCase : cases) {
        Proposal proposal;
        proposal.zohoCustomer = testCase.zohoCustomer;
        if (testCase.customerName)
            proposal.details = ToolArgs({{"customerName", ToolValue::text(*testCase.customerName)}});
        // The directory is passed by pointer, so it has to outlive the call.
        EXPECT_EQ(drafting::customerOffer(proposal, {&directory, testCase.quoteHasCustomer, false}), testCase.offer)
            << testCase.name;
    }
}

}  // namespace
}  // namespace tarnel
