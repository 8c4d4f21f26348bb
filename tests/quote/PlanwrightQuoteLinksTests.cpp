/*
 * Tests the links that carry a design into a quote and a quote out to the design tool, and the
 * words shown about them. PlanwrightQuoteHandoff reads an incoming link: length and address come
 * first, then the percent-encoded JSON in the fragment, where one bad value refuses the whole
 * link. PlanwrightLink builds the outgoing link from quote lines and leaves out some of what it
 * can't carry. DesignLink ties a quote to its design through a reference text, an address and a
 * stored form. DesignHandoffTexts words the question asked about an incoming handoff.
 */
#include "QuoteTestSupport.h"

#include "core/common/TarnelError.h"
#include "core/planwright/WebAddress.h"
#include "core/quote/PlanwrightLink.h"
#include "core/quote/PlanwrightQuoteHandoff.h"
#include "core/shell/DesignHandoffTexts.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// This baseline is untidy yet valid: the name has a line break and extra spaces, the first SKU is
// padded, its quantity is written 2.0, the quote number is empty, and the two SKUs differ by case
// alone.
Json handoffJson()
{
    return *parseJson(R"({"version":1,"design":{"id":"abc_1","name":"  Ann's\n kitchen  ","cloud":true},
        "booksOrganizationId":"700","customerId":"5","booksQuote":{"id":"77","number":""},
        "items":[{"sku":" B12_WS ","quantity":2.0},{"sku":"b12_ws","quantity":1}]})");
}

// Percent-encoding keeps the JSON's quotes, braces and any # inside the fragment. Passing another
// head changes the address and leaves the contents valid, which isolates the address checks.
std::string handoffLink(const Json& json, std::string_view head = "://quote/open#tarnel-design=")
{
    return std::string(PlanwrightQuoteHandoff::scheme()) + std::string(head) +
           WebAddress::percentEncoded(writeJson(json), "-._~");
}

// Catches TarnelError alone, so a stray JSON exception fails the test instead of passing as a
// refusal.
std::string refusal(std::string_view url)
{
    try {
        PlanwrightQuoteHandoff::fromURL(url);
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "accepted";
}

std::string reasonText(std::string_view reason)
{
    return "This Planwright link can't be opened: " + std::string(reason) + ". Nothing was changed.";
}

TEST(PlanwrightQuoteHandoff, ReadsACheckedHandoff)
{
    const auto handoff = PlanwrightQuoteHandoff::fromURL(handoffLink(handoffJson()));
    // Runs of whitespace, line breaks included, become one space, and the ends are trimmed.
    EXPECT_EQ(handoff.design(), (DesignLink{"abc_1", "Ann's kitchen", true, std::nullopt}));
    EXPECT_EQ(handoff.booksOrganizationID(), "700");
    EXPECT_EQ(handoff.customerID(), "5");
    EXPECT_EQ(handoff.booksQuote(), (BooksQuoteReference{"77", ""}));
    ASSERT_EQ(handoff.items().size(), 2u);
    // The padding is gone and 2.0 counts as the whole number 2. The second item, b12_ws, is kept
    // apart because SKUs are compared with case.
    EXPECT_EQ(handoff.items()[0], (PlanwrightQuoteHandoff::Item{"B12_WS", 2}));
    // isHandoff() goes by the host, ignoring its case, and not by the path or contents, so a link
    // it accepts can still be refused by fromURL().
    EXPECT_TRUE(PlanwrightQuoteHandoff::isHandoff(std::string(PlanwrightQuoteHandoff::scheme()) + "://QUOTE/x"));
    EXPECT_FALSE(PlanwrightQuoteHandoff::isHandoff(std::string(PlanwrightQuoteHandoff::scheme()) + "://open/x"));
}

TEST(PlanwrightQuoteHandoff, RefusalTable)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        const char* reason;
    };
    // Holds 501 distinct SKUs, one over the item limit. It's built ahead of the table because a
    // row's lambda refers to it and parses it when run.
    const std::string many = [] {
        Json items = Json::array();
        for (int index = 0; index < 501; ++index) items.push_back(Json{{"sku", "S" + std::to_string(index)}, {"quantity", 1}});
        return writeJson(items);
    }();
    // A null reason marks a link that must be accepted. Types are strict: the version may be 1.0
    // but not "1", cloud must be a boolean, and the numbers 77 and 5 are refused as IDs because
    // they aren't text. A null booksQuote counts as absent. The "twice" row repeats the first SKU
    // without its padding, so duplicates are looked for in the trimmed text.
    const Case cases[] = {
        {"version 1.0", [](Json& json) { json["version"] = 1.0; }, nullptr},
        {"version 2", [](Json& json) { json["version"] = 2; }, "it was made by a newer Planwright. Update Tarnel"},
        {"version text", [](Json& json) { json["version"] = "1"; }, "it was made by a newer Planwright. Update Tarnel"},
        {"no version", [](Json& json) { json.erase("version"); }, "it was made by a newer Planwright. Update Tarnel"},
        {"cloud 1", [](Json& json) { json["design"]["cloud"] = 1; }, "it doesn't name its design"},
        {"design id", [](Json& json) { json["design"]["id"] = "a b"; }, "it doesn't name its design"},
        {"blank name", [](Json& json) { json["design"]["name"] = "   "; }, "its design name is missing or too long"},
        {"null quote", [](Json& json) { json["booksQuote"] = nullptr; }, nullptr},
        {"numeric quote id", [](Json& json) { json["booksQuote"]["id"] = 77; }, "its Books quote isn't valid"},
        {"numeric customer", [](Json& json) { json["customerId"] = 5; }, "its customerId isn't a Books ID"},
        {"no organization", [](Json& json) { json.erase("booksOrganizationId"); },
         "it names a Books record without its organization"},
        {"organization alone", [](Json& json) {
             // The organization rule runs one way: a customer or quote needs its organization, but
             // the organization may stand alone.
             json.erase("customerId");
             json.erase("booksQuote");
         }, nullptr},
        {"long organization", [](Json& json) { json["booksOrganizationId"] = std::string(31, '1'); },
         "its booksOrganizationId isn't a Books ID"},
        {"no items", [](Json& json) { json["items"] = Json::array(); }, "it has no items, or more than 500"},
        // No link of 500 items fits in 8000 characters, so the length check refuses them first.
        {"501 items", [&](Json& json) { json["items"] = *parseJson(many); },
         "it is too long. Use Copy for Tarnel in the Planwright and Paste a list here"},
        {"no sku", [](Json& json) { json["items"][0].erase("sku"); }, "an item has no SKU"},
        {"blank sku", [](Json& json) { json["items"][0]["sku"] = " "; }, "an item's SKU is missing or too long"},
        {"twice", [](Json& json) { json["items"][1]["sku"] = "B12_WS"; }, "it lists B12_WS twice"},
        {"fraction", [](Json& json) { json["items"][0]["quantity"] = 2.5; },
         "B12_WS's quantity isn't a whole number from 1 to 10,000"},
        {"too many", [](Json& json) { json["items"][0]["quantity"] = 10001; },
         "B12_WS's quantity isn't a whole number from 1 to 10,000"},
        {"text quantity", [](Json& json) { json["items"][0]["quantity"] = "2"; },
         "B12_WS's quantity isn't a whole number from 1 to 10,000"},
    };
    for (const Case& row : cases) {
        Json json = handoffJson();
        row.edit(json);
        EXPECT_EQ(refusal(handoffLink(json)), row.reason ? reasonText(row.reason) : "accepted") << row.name;
    }
    const std::string notLink = reasonText("it isn't a Finish in Tarnel link");
    // The path is compared with case and a query isn't allowed, whereas the host may be in
    // capitals, as the accepted link below shows. A link without a fragment is refused for its
    // address too.
    EXPECT_EQ(refusal(handoffLink(handoffJson(), "://quote/Open#tarnel-design=")), notLink);
    EXPECT_EQ(refusal(handoffLink(handoffJson(), "://quote/open?x=1#tarnel-design=")), notLink);
    EXPECT_EQ(refusal(std::string(PlanwrightQuoteHandoff::scheme()) + "://quote/open"), notLink);
    EXPECT_EQ(refusal(handoffLink(handoffJson(), "://QUOTE/open#tarnel-design=")), "accepted");
    // The address is right, so the refusal concerns the contents: the fragment has the key of the
    // outgoing link, not of the incoming one.
    EXPECT_EQ(refusal(handoffLink(handoffJson(), "://quote/open#tarnel-quote=")), reasonText("its contents are unreadable"));
    // Padded to exactly 8001 characters. The fragment isn't readable either, so the message shows
    // that length is checked before contents.
    std::string tooLong = std::string(PlanwrightQuoteHandoff::scheme()) + "://quote/open#x";
    tooLong += std::string(8001 - tooLong.size(), 'y');
    EXPECT_EQ(refusal(tooLong), reasonText("it is too long. Use Copy for Tarnel in the Planwright and Paste a list here"));
}

TEST(PlanwrightLink, CarriesSKUsQuantitiesDescriptionsAndCleanContext)
{
    // Two of the three lines have an empty or blank SKU and are counted as omitted. The first has
    // padding and a double space to be cleaned up.
    std::vector<QuoteDraftLine> lines{quotetest::line("1", " B/12 ", "Base  cabinet", 2, 1),
                                      quotetest::line("2", "", "No SKU", 1, 1),
                                      quotetest::line("3", "  ", "Blank", 1, 1)};
    // The customer ID 5x isn't numeric, so it is dropped and the rest of the context is kept; it
    // doesn't stop the link.
    const auto link = PlanwrightLink::make(
        lines, PlanwrightLink::Context{"700", "5x", BooksQuoteReference{"77", "QT-77"}}, "https://design.example/");
    EXPECT_EQ(link.omittedLineCount, 2u);
    EXPECT_TRUE(link.includesDescriptions);
    EXPECT_EQ(link.context, (PlanwrightLink::Context{"700", std::nullopt, BooksQuoteReference{"77", "QT-77"}}));
    // Keys stand in alphabetical order and the dropped customer has no key at all, so the whole
    // address can be compared as text.
    const std::string json =
        R"({"booksOrganizationId":"700","booksQuote":{"id":"77","number":"QT-77"},"items":[{"description":"Base cabinet","quantity":2,"sku":"B/12"}],"version":1})";
    EXPECT_EQ(link.url, "https://design.example/#tarnel-quote=" + WebAddress::percentEncoded(json, "-._~"));

    // With neither customer nor quote the organization is discarded and there is no context,
    // although an incoming handoff may carry an organization by itself.
    EXPECT_EQ(PlanwrightLink::make(lines, PlanwrightLink::Context{"700", std::nullopt, std::nullopt}, "https://d.example/").context,
              std::nullopt);
    try {
        // Lines without a SKU may be left out while others remain; here nothing would be left to
        // send.
        PlanwrightLink::make({lines[1]}, std::nullopt, "https://d.example/");
        ADD_FAILURE();
    } catch (const PlanwrightLinkError& error) {
        EXPECT_STREQ(error.what(), "Add an item with a SKU to open this quote in the Planwright.");
    }
}

TEST(PlanwrightLink, SizeLimits)
{
    std::vector<QuoteDraftLine> many;
    // 501 lines are refused instead of being cut to 500, and after the pop_back() below the
    // remaining 500 pass.
    for (int index = 0; index < 501; ++index) many.push_back(quotetest::line(std::to_string(index), "S" + std::to_string(index), "N", 1, 1));
    EXPECT_THROW(PlanwrightLink::make(many, std::nullopt, "https://d.example/"), PlanwrightLinkError);
    many.pop_back();
    EXPECT_EQ(PlanwrightLink::make(many, std::nullopt, "https://d.example/").items.size(), 500u);

    // 70 descriptions of about 1000 characters come to some 70,000, too much for the link. It is
    // still made, without descriptions, and the flag reports that.
    std::vector<QuoteDraftLine> wordy;
    for (int index = 0; index < 70; ++index) {
        wordy.push_back(quotetest::line(std::to_string(index), "S" + std::to_string(index), "N", 1, 1, "",
                                        std::string(1005, 'd')));
    }
    const auto link = PlanwrightLink::make(wordy, std::nullopt, "https://d.example/");
    EXPECT_FALSE(link.includesDescriptions);
    EXPECT_EQ(link.items[0].description, std::nullopt);

    // After 999 letters the emoji, which takes several code units, no longer fits. It is dropped
    // whole, since a cut through its middle would leave invalid text.
    QuoteDraftLine emoji = quotetest::line("1", "S", "N", 1, 1, "", std::string(999, 'a') + "😀");
    EXPECT_EQ(PlanwrightLink::make({emoji}, std::nullopt, "https://d.example/").items[0].description, std::string(999, 'a'));
    // A SKU of 201 characters fails the link instead of being shortened as a description is,
    // because a cut SKU could name another item.
    QuoteDraftLine longSKU = quotetest::line("1", std::string(201, 'S'), "N", 1, 1);
    EXPECT_THROW(PlanwrightLink::make({longSKU}, std::nullopt, "https://d.example/"), PlanwrightLinkError);
}

TEST(DesignLink, ReferencesNotesAndAddresses)
{
    const DesignLink cloud{"abc", "", true, std::nullopt};
    EXPECT_EQ(cloud.booksReference(), "PW-abc");
    // Reading trims whitespace but demands the capital prefix and a well-formed ID. The reference
    // holds no name, so the link it gives has an empty one.
    EXPECT_EQ(DesignLink::fromBooksReference(" PW-abc\n"), cloud);
    for (const char* reference : {"pw-abc", "PW-", "PW-a b", "PW-a.b"}) {
        EXPECT_EQ(DesignLink::fromBooksReference(reference), std::nullopt) << reference;
    }
    // The reference is limited to 50 characters: 47 plus the 3 of the prefix fit, while 48 make 51
    // and give none. Reading applies the same limit.
    EXPECT_EQ((DesignLink{std::string(47, 'a'), "", true, std::nullopt}.booksReference()->size()), 50u);
    EXPECT_EQ((DesignLink{std::string(48, 'a'), "", true, std::nullopt}.booksReference()), std::nullopt);
    EXPECT_EQ(DesignLink::fromBooksReference("PW-" + std::string(48, 'a')), std::nullopt);
    // A design that isn't in the cloud has no address to open.
    EXPECT_EQ((DesignLink{"abc", "", false, std::nullopt}.url("https://p.example")), std::nullopt);
    // Trailing slashes of the base are reduced to the single one in front of the query.
    EXPECT_EQ(cloud.url("https://p.example//"), "https://p.example/?project=abc");
    EXPECT_EQ(cloud.title(), "a Planwright design");
    EXPECT_EQ((DesignLink{"abc", "", true, BooksQuoteReference{"77", ""}}.planwrightQuoteNote()),
              "The Planwright already saved Books quote 77 for this design. Creating a quote here makes a second "
              "one: mark the Planwright's declined or delete it in Books.");
    Json stored = DesignLink{"abc", "K", true, BooksQuoteReference{"1", "Q"}};
    EXPECT_EQ(stored.get<DesignLink>().planwrightQuote, (BooksQuoteReference{"1", "Q"}));
    // The saved quote may be missing from stored data and reads as none, but cloud is required:
    // without it nothing says whether the design has an address.
    stored.erase("planwrightQuote");
    EXPECT_EQ(stored.get<DesignLink>().planwrightQuote, std::nullopt);
    stored.erase("cloud");
    EXPECT_ANY_THROW(stored.get<DesignLink>());
}

TEST(DesignHandoffTexts, AskInTheQuotesOwnWords)
{
    Json one = handoffJson();
    one["items"] = Json::array({Json{{"sku", "B12_WS"}, {"quantity", 1}}});
    // Without a customer ID the text loses its closing sentence about the customer, which is the
    // difference between singleItem and twoItems beyond the count.
    one.erase("customerId");
    const auto single = PlanwrightQuoteHandoff::fromURL(handoffLink(one));
    const auto pair = PlanwrightQuoteHandoff::fromURL(handoffLink(handoffJson()));
    const std::string singleItem = "Its 1 item becomes a new quote, priced from Tarnel's catalog, for you to add tax, "
                                   "assembly and delivery.";
    const std::string twoItems = "Its 2 items become a new quote, priced from Tarnel's catalog, for you to add tax, "
                                 "assembly and delivery. The design's Books customer is chosen when Tarnel has them.";
    // Holds the handoff by reference, so single and pair must outlive the table.
    struct Case {
        const PlanwrightQuoteHandoff& handoff;
        int lines;
        bool changed;
        std::string expected;
    };
    // The replacement sentence appears if the quote has lines or was changed. With 0 lines and a
    // change there is no count to give; with 1 line it appears even without a change.
    const std::vector<Case> cases = {
        {single, 0, false, singleItem},
        {single, 0, true, singleItem + " This replaces the quote you're working on."},
        {single, 1, false, singleItem + " This replaces the quote you're working on (1 line)."},
        {pair, 3, true, twoItems + " This replaces the quote you're working on (3 lines)."},
    };
    for (const Case& each : cases)
        EXPECT_EQ(DesignHandoffTexts::consequence(each.handoff, each.lines, each.changed), each.expected);
    // The cleaned design name is used, so the line break in the link's JSON doesn't reach the
    // question.
    EXPECT_EQ(DesignHandoffTexts::question(pair), "Open \u201CAnn's kitchen\u201D from the Planwright?");
    EXPECT_EQ(DesignHandoffTexts::blocked(pair), "Couldn't open \u201CAnn's kitchen\u201D");
}

}  // namespace
}  // namespace tarnel
