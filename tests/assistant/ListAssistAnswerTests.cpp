/*
 * Checks how an assistant's JSON answer becomes readings of a cabinet list, and what a whole ask
 * does around that. The first tests give answer texts straight to ListAssist::read, along with the
 * review and its question, because an id such as L2 only has meaning for the rows that question
 * sent. The later ones run ListAssist::ask with scripted answers and follow the first answer, the
 * single retry for SKUs outside the catalog and the merging of the two. The demo comes last, where
 * the readings come from the rules' own candidates.
 */
#include "ScriptedAssistant.h"
#include "TestCatalog.h"

#include "core/assistant/ListAssist.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::listItem;
using testing::listItems;
using testing::ScriptedAssistant;

// Keeps a review together with the question made from it, since read needs both and resolves the
// ids of one to rows of the other.
struct Asked {
    CabinetListReview review;
    ListAssistQuestion question;
};

// Builds the pair from a list's text and a catalog of the given SKUs, with an optional line for
// the list. It throws when no row is left to ask about, so a test can't go on without a question.
Asked asked(const std::string& text, const std::vector<std::string>& skus, std::optional<std::string> line = {})
{
    CabinetListReview review(text, listItems(skus), {}, line);
    auto question = ListAssist::question(review);
    if (!question) throw std::logic_error("nothing to ask");
    return {std::move(review), std::move(*question)};
}

// No catalog used with this text settles any of its rows, so they go out as L1 to L4 and come back
// as indexes 0 to 3.
const std::string fourMysteries = "mystery q1\nmystery q2\nmystery q3\nmystery q4";

TEST(ListAssistAnswerTests, FencedAnswersReadLikeBareOnes)
{
    const auto a = asked(fourMysteries, {"B30", "W3036"});
    // In a raw string the \n stays two characters, and only the JSON parser makes it a line break.
    // The reading then turns that break and the double space into single spaces, giving "A base
    // 30."
    const std::string bare = R"({"lines":[{"id":"L1","sku":"B30","reason":"A  base\n30.","split":null,"join":false}]})";
    const auto expected = ListAssist::read(a.review, a.question, bare, "Helper", true);
    ASSERT_EQ(expected.size(), 1U);
    EXPECT_EQ(expected[0].item->sku, "B30");
    EXPECT_EQ(expected[0].reason, "A base 30.");
    // A fence may carry the tag json or none, with blank space around it. The third text has an
    // upper-case tag and no closing fence, and is refused.
    for (const std::string& fenced : {"```json\n" + bare + "\n```", "\n\n```" + bare + "```  \n", "```JSON" + bare}) {
        if (fenced.starts_with("```JSON")) {
            EXPECT_THROW(ListAssist::read(a.review, a.question, fenced, "Helper", true), AssistantFailure);
        } else {
            EXPECT_EQ(ListAssist::read(a.review, a.question, fenced, "Helper", true), expected) << fenced;
        }
    }
}

TEST(ListAssistAnswerTests, UnreadableAnswersFailWithTheSentence)
{
    const auto a = asked(fourMysteries, {"B30"});
    // An answer has to be an object whose "lines" is an array. Each text misses that in its own
    // way: empty, not JSON, an array at the top, an object under "lines", another key, and JSON
    // that is cut off.
    for (const char* text : {"", "not json", "[]", R"({"lines":{}})", R"({"line":[]})", R"({"lines":[)"}) {
        try {
            ListAssist::read(a.review, a.question, text, "Helper", true);
            ADD_FAILURE() << text;
        } catch (const AssistantFailure& failure) {
            EXPECT_EQ(failure.message(), "Helper's answer couldn't be read. Try again.");
        }
    }
    // An empty array is a readable answer that suggests nothing, so it must not be reported as a
    // failure.
    EXPECT_TRUE(ListAssist::read(a.review, a.question, R"({"lines":[]})", "Helper", true).empty());
}

TEST(ListAssistAnswerTests, BadIdsAndRepeatsAreSkippedOneByOne)
{
    const auto a = asked(fourMysteries, {"B30", "W3036"});
    // An id is a capital L and a row number without leading zeros, here from 1 to 4; the very long
    // number must not wrap round into that range. Entries that aren't objects are passed over
    // without losing the rest. Spaces around an id are trimmed, so " L2 " counts and the later
    // "L2" is the repeat that gets dropped.
    const std::string text = R"({"lines":[
        {"id":"L0","sku":"B30"}, {"id":"L01","sku":"B30"}, {"id":"l2","sku":"B30"}, {"id":"L5","sku":"B30"},
        {"id":"L99999999999999999999999","sku":"B30"}, 7, "L3",
        {"id":" L2 ","sku":"W3036","reason":"first"}, {"id":"L2","sku":"B30","reason":"second"},
        {"id":"L4","sku":null,"reason":"no height"}]})";
    const auto readings = ListAssist::read(a.review, a.question, text, "Helper", true);
    ASSERT_EQ(readings.size(), 2U);
    EXPECT_EQ(readings[0].index, 1);
    EXPECT_EQ(readings[0].item->sku, "W3036");
    EXPECT_EQ(readings[0].reason, "first");
    EXPECT_EQ(readings[1].index, 3);
    // A null SKU still makes a reading: it suggests nothing but keeps its reason.
    EXPECT_FALSE(readings[1].item || readings[1].unknown || readings[1].split || readings[1].join);
    EXPECT_EQ(readings[1].reason, "no height");
}

TEST(ListAssistAnswerTests, SplitNeedsTwoToFortyTextsAndJoinNeedsTheNextLineSent)
{
    auto a = asked("mystery q1\nmystery q2", {"B30"});
    // Builds an array of 41 texts, one more than a split may have.
    std::string many = "[";
    for (int i = 0; i < 41; ++i) many += std::string(i ? "," : "") + "\"B30\"";
    many += "]";
    // In the first row's split only "B30 x2" can count, next to a blank and a number, so it falls
    // short of two texts and the SKU stands alone. The second row's split is one text too long,
    // and its SKU remains as an unknown one.
    const std::string text = R"({"lines":[{"id":"L1","sku":"B30","split":["B30 x2"," ", 3],"join":false},)"
                             R"({"id":"L2","sku":"nope","split":)" + many + R"(,"join":true}]})";
    auto readings = ListAssist::read(a.review, a.question, text, "Helper", true);
    ASSERT_EQ(readings.size(), 2U);
    EXPECT_EQ(readings[0].item->sku, "B30");
    EXPECT_FALSE(readings[0].split);
    EXPECT_EQ(readings[1].unknown, "nope");  // no next line was sent for the last row
    EXPECT_FALSE(readings[1].join);

    const std::string reshaped = R"({"lines":[{"id":"L1","split":["B30 x2","  W3036  x3 "],"join":true},)"
                                 R"({"id":"L2","join":true}]})";
    readings = ListAssist::read(a.review, a.question, R"({"lines":[{"id":"L1","sku":null,"join":true}]})", "Helper",
                                true);
    EXPECT_TRUE(readings[0].join);
    // The last argument decides whether a join is taken: with false, the join on L1 is ignored
    // although L2 was sent.
    EXPECT_TRUE(ListAssist::read(a.review, a.question, R"({"lines":[{"id":"L1","join":true}]})", "Helper", false)
                    .front()
                    .join == false);
    // With both a split and a join on one row, the split wins. Its texts are tidied like reasons:
    // "  W3036  x3 " becomes "W3036 x3".
    readings = ListAssist::read(a.review, a.question, reshaped, "Helper", true);
    EXPECT_EQ(readings[0].split, (std::vector<std::string>{"B30 x2", "W3036 x3"}));
    EXPECT_FALSE(readings[0].join);
}

TEST(ListAssistAnswerTests, SKUsNameOneCatalogItem)
{
    // Case is ignored only when no item matches exactly: "b30" finds B30 when that is the sole
    // candidate, but b30 when the catalog has both. "b3O" ends in the letter O and is not taken
    // for a zero. Two items with the very same SKU give several, and no item.
    const struct {
        std::vector<std::string> catalog;
        std::string sku;
        ListAssist::Named named;
        std::string found;
    } cases[] = {
        {{"B30", "W3036"}, "b30", ListAssist::Named::one, "B30"},
        {{"B30", "b30"}, "b30", ListAssist::Named::one, "b30"},
        {{"B30", "b30"}, "B30", ListAssist::Named::one, "B30"},
        {{"B30", "b30"}, "b3O", ListAssist::Named::none, ""},
        {{"B30", "B30"}, "B30", ListAssist::Named::several, ""},
    };
    for (const auto& c : cases) {
        const CabinetListReview review("mystery q1", listItems(c.catalog), {}, std::nullopt);
        const auto found = ListAssist::catalogItem(review, c.sku);
        EXPECT_EQ(found.named, c.named) << c.sku;
        EXPECT_EQ(found.item ? found.item->sku : "", c.found);
    }

    const auto a = asked("mystery q1\nmystery q2", {"B30", "B30", "W3036_SW"}, "SW");
    const auto readings = ListAssist::read(a.review, a.question,
                                           R"({"lines":[{"id":"L1","sku":"B30","reason":"x"},{"id":"L2","sku":"W3036"}]})",
                                           "Helper", true);
    // With two items to choose from, read picks neither and puts this sentence in place of the
    // assistant's own reason, "x".
    EXPECT_EQ(readings[0].reason, "Suggested B30, but more than one catalog item has this SKU. Pick the right one.");
    EXPECT_FALSE(readings[0].item);
    EXPECT_EQ(readings[1].item->sku, "W3036_SW");  // the catalog's full form in the list's line
}

// L1 and L3 name SKUs that are in none of the catalogs used with it, while L2's is in each, so
// only the rows with indexes 0 and 2 can need a retry.
const std::string unknownFirst =
    R"({"lines":[{"id":"L1","sku":"ZZ30","reason":"a"},{"id":"L2","sku":"B30","reason":"b"},{"id":"L3","sku":"QQ9","reason":"c"}]})";

TEST(ListAssistAnswerTests, UnknownSKUsAreAskedOnceMore)
{
    const CabinetListReview review("mystery q1\nmystery q2\nmystery q3", listItems({"B30", "W3036"}), {}, std::nullopt);
    // The second answer also names an item for L2, which the retry didn't ask about, to show that
    // such a reading can't replace the first one.
    ScriptedAssistant assistant({unknownFirst, std::string(R"({"lines":[{"id":"L1","sku":"W3036","reason":"again"},)"
                                                           R"({"id":"L2","sku":"W3036"},{"id":"L3","sku":"ZZ"}]})")});
    const auto answer = ListAssist::ask(review, assistant, [](int) { return true; });
    ASSERT_TRUE(answer);
    ASSERT_EQ(assistant.asked().size(), 2U);
    // The retry lists only the two unknown rows, under their first ids and not renumbered, so its
    // answer can be matched to the same rows. The refused SKUs follow in row order.
    EXPECT_TRUE(assistant.asked()[1].message.ends_with(
        "# Lines to match\nL1 (line 1): mystery q1\nTarnel's rules: not found. Not in the catalog. Search for the item.\n"
        "L3 (line 3): mystery q3\nTarnel's rules: not found. Not in the catalog. Search for the item.\n\n"
        "Your last answer used SKUs that aren't in the catalog: ZZ30, QQ9. "
        "Answer these lines again using only SKUs from the catalog, or null."))
        << assistant.asked()[1].message;
    EXPECT_EQ(assistant.asked()[1].instructions, assistant.asked()[0].instructions);
    ASSERT_EQ(answer->readings.size(), 3U);
    EXPECT_EQ(answer->readings[0].item->sku, "W3036");
    EXPECT_EQ(answer->readings[1].item->sku, "B30");  // not retried: the first reading stays
    EXPECT_EQ(answer->readings[2].unknown, "ZZ");     // still unknown after the one retry
    EXPECT_EQ(answer->by, "Helper");
}

TEST(ListAssistAnswerTests, AFailedRetryKeepsTheFirstAnswer)
{
    const CabinetListReview review("mystery q1\nmystery q2\nmystery q3", listItems({"B30"}), {}, std::nullopt);
    // A retry can fail by throwing or by returning text that can't be read. Neither may cost the
    // user the first answer, so its unknown SKUs stay as they were.
    for (const ScriptedAssistant::Entry& retry :
         {ScriptedAssistant::Entry(ScriptedAssistant::Fails{"Lost the connection."}), ScriptedAssistant::Entry("nope")}) {
        ScriptedAssistant assistant({unknownFirst, retry});
        const auto answer = ListAssist::ask(review, assistant, [](int) { return true; });
        EXPECT_EQ(assistant.asked().size(), 2U);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->readings[0].unknown, "ZZ30");
        EXPECT_EQ(answer->readings[2].unknown, "QQ9");
    }

    // Cancelled during the retry: its error comes out.
    std::stop_source stop;
    ScriptedAssistant cancelled({unknownFirst, ScriptedAssistant::Fails{"Cancelled."}});
    cancelled.beforeAnswer([&] {
        // The request under way is already counted here, so two means that the stop comes during
        // the retry. That makes the difference: without a stop, the same kind of failure is
        // swallowed, as above.
        if (cancelled.asked().size() == 2) stop.request_stop();
    });
    EXPECT_THROW(ListAssist::ask(review, cancelled, [](int) { return true; }, stop.get_token()), AssistantFailure);
}

TEST(ListAssistAnswerTests, NoRetryForRowsNoLongerWaitingOrACancelledTask)
{
    const CabinetListReview review("mystery q1\nmystery q2\nmystery q3", listItems({"B30"}), {}, std::nullopt);
    ScriptedAssistant assistant({unknownFirst});
    std::vector<int> askedAbout;
    const auto answer = ListAssist::ask(review, assistant, [&](int index) {
        askedAbout.push_back(index);
        return false;
    });
    // The callback is asked only about rows whose SKU was unknown. As it turns both down, no
    // second request goes out.
    EXPECT_EQ(askedAbout, (std::vector<int>{0, 2}));
    EXPECT_EQ(assistant.asked().size(), 1U);
    EXPECT_EQ(answer->readings[0].unknown, "ZZ30");

    std::stop_source stop;
    stop.request_stop();
    // A stop requested beforehand doesn't hold back the first ask, and its answer is still
    // returned; only the retry is left out.
    ScriptedAssistant again({unknownFirst});
    EXPECT_TRUE(ListAssist::ask(review, again, [](int) { return true; }, stop.get_token()));
    EXPECT_EQ(again.asked().size(), 1U);
}

TEST(ListAssistAnswerTests, FirstAskErrorsPassThroughAndNothingToAskGivesNothing)
{
    const CabinetListReview review("mystery q1", listItems({"B30"}), {}, std::nullopt);
    // When the first ask fails there is no earlier answer to fall back on, so the error reaches
    // the caller.
    ScriptedAssistant failing({ScriptedAssistant::Fails{"The Planwright server is busy."}});
    EXPECT_THROW(ListAssist::ask(review, failing, [](int) { return true; }), AssistantFailure);
    // The rules settle "B30" by themselves, so there is no question, and the assistant with an
    // empty script is never asked.
    const CabinetListReview settled("B30", listItems({"B30"}), {}, std::nullopt);
    ScriptedAssistant unused({});
    EXPECT_FALSE(ListAssist::ask(settled, unused, [](int) { return true; }));
    EXPECT_TRUE(unused.asked().empty());
}

TEST(ListAssistAnswerTests, DemoAnswersFromTheRulesCandidates)
{
    const CabinetListReview review("B3O wall\nmystery q2", listItems({"B30", "W3036"}), {}, std::nullopt);
    // Asking the demo directly throws, so ListAssist::ask has to answer for it from the candidates
    // the rules left on each row.
    DemoListAssistant demo;
    const auto answer = ListAssist::ask(review, demo, [](int) { return true; });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->by, "The demo");
    ASSERT_EQ(answer->readings.size(), answer->question.rows.size());
    for (const ListAssistReading& reading : answer->readings) {
        // The index counts the review's rows, not the question's, so it leads straight to the line
        // whose candidates the reading came from.
        const auto& line = review.rows()[static_cast<std::size_t>(reading.index)].line;
        if (line.candidates.empty()) {
            EXPECT_EQ(reading.reason, "Only suggests items Tarnel's rules found nearby.");
            EXPECT_FALSE(reading.item);
        } else {
            EXPECT_EQ(reading.reason, "Suggested the first item Tarnel's rules found.");
            EXPECT_EQ(reading.item->sku, line.candidates.front().sku);
        }
    }
}

}  // namespace
}  // namespace tarnel
