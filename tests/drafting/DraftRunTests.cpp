/*
 * Checks a whole drafting run: the request goes out, lines are reported while the answer streams
 * in, and the answer becomes a Proposal. If the answer uses SKUs that aren't in the catalog, the
 * run asks once more and keeps the better of the two. The fixture stands in for the assistant with
 * scripted answers, and records each request and each report so that a test can check their number
 * and order. The tests also cover the refusals before sending, failures and a stop halfway.
 */
#include "DraftingTestSupport.h"

#include "core/common/TarnelError.h"
#include "core/drafting/DraftRun.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::catalogItem;
using Texts = std::vector<std::string>;

// Builds an answer that adds one of each SKU. The SKUs go into the JSON unescaped, so they must
// not contain quotes or backslashes.
std::string answerWith(const Texts& skus)
{
    std::string lines;
    for (const auto& sku : skus) {
        lines += std::string(lines.empty() ? "" : ",") + R"({"action": "add", "sku": ")" + sku + R"(", "quantity": 1})";
    }
    return R"({"lines": [)" + lines + "]}";
}

// The catalog holds just B30_WS and SB36_WS, so any other SKU in an answer is unknown. The senders
// and recorders made here capture the fixture and write to its members.
class DraftRun : public ::testing::Test {
protected:
    DraftContext context{{catalogItem("B30_WS"), catalogItem("SB36_WS")},
                         DraftQuoteSnapshot{QuoteDraft(), QuoteSheet(), "USD", false, "", {}},
                         std::nullopt, false, "en_US"};
    DraftAsk ask{{"add a b30 and a b99"}, {}, std::nullopt, std::nullopt, std::nullopt};
    std::vector<std::string> answers;
    std::vector<AssistRequest> sent;
    std::vector<std::pair<std::size_t, int>> reported;  // lines seen, attempt

    // The number of requests so far picks the answer, so a test that starts over must clear sent
    // as well as set answers. A request beyond the script makes at() throw, which keeps an
    // unexpected extra one from passing unnoticed.
    drafting::SendDraft sender()
    {
        return [this](const AssistRequest& request, const ListAssistant::OnText& onText) {
            // Recorded before a failure can be thrown, so failed requests count too.
            sent.push_back(request);
            std::string answer = answers.at(sent.size() - 1);
            if (answer == "fail") {
                throw AssistantFailure("Brimmoral AI is busy. Try again.");
            }
            if (onText) {
                // Pieces of seven characters cut the lines in the middle, so a line can be
                // reported only once its last piece is in.
                for (std::size_t start = 0; start < answer.size(); start += 7) {
                    onText(answer.substr(start, 7));
                }
            }
            return answer;
        };
    }
    drafting::OnLines recorder()
    {
        return [this](const std::vector<StreamedDraftLine>& lines, int attempt) {
            reported.emplace_back(lines.size(), attempt);
        };
    }
    Proposal run(std::stop_token stop = {})
    {
        return drafting::draftWith(context, ask, recorder(), sender(), stop);
    }
};

TEST_F(DraftRun, WithoutACatalogNothingIsSent)
{
    for (bool syncing : {true, false}) {
        DraftContext empty({}, context.quote, std::nullopt, syncing, "en_US");
        try {
            drafting::draftWith(empty, ask, {}, sender());
            // Reached only if the draft didn't throw.
            ADD_FAILURE();
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(), syncing ? "The catalog is still syncing. Try again in a moment."
                                               : "The catalog is empty. Sync the items from Zoho first.");
        }
    }
    EXPECT_TRUE(sent.empty());
}

// What a turn may carry is capped, as a cabinet list is: a run of a quarter megabyte is not read.
TEST_F(DraftRun, ATurnOverTheLimitIsRefusedBeforeAnythingIsSent)
{
    answers = {answerWith({"B30_WS"})};
    // The limit is on the readings together: 60,000 and 40,000 make exactly 100,000 and pass, and
    // the one character added below is refused.
    ask.readings = {std::string(60000, 'a'), std::string(40000, 'b')};
    EXPECT_NO_THROW(run());
    EXPECT_EQ(sent.size(), 1u);
    ask.readings.back() += "c";
    try {
        run();
        ADD_FAILURE();
    } catch (const TarnelError& error) {
        EXPECT_STREQ(error.what(),
                     "That's too much to draft from at once. Say or type at most 100,000 characters at a time.");
    }
    // Still the one request from the run that passed.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(DraftRun, KnownSKUsAreAskedOnce)
{
    answers = {answerWith({"B30_WS", "SB36_WS"})};
    auto proposal = run();
    EXPECT_EQ(proposal.changes.size(), 2U);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].task, "draft");
    EXPECT_FALSE(sent[0].image);
    // Each report carries the lines so far, not just the new one, so the count grows from 1 to 2
    // within the first attempt.
    EXPECT_EQ(reported, (std::vector<std::pair<std::size_t, int>>{{1, 1}, {2, 1}}));
}

TEST_F(DraftRun, UnknownSKUsAreAskedAboutOnceMore)
{
    answers = {answerWith({"B30_WS", "B99_WS"}), answerWith({"B30_WS", "SB36_WS"})};
    auto proposal = run();
    ASSERT_EQ(sent.size(), 2U);
    const std::string note = "Your last answer used SKUs that aren't in the catalog: B99_WS. Answer the same request "
                             "again using only SKUs from the catalog.";
    // The message must end with the note and its closing tag. The 8 is the length of that ending,
    // a line break and the seven characters of the tag.
    EXPECT_EQ(sent[1].message.substr(sent[1].message.size() - note.size() - 8), note + "\n</note>");
    EXPECT_TRUE(proposal.unknown.empty());
    // The second attempt opens with a report of no lines, so a listener can drop those of the
    // first before new ones arrive.
    EXPECT_EQ(reported, (std::vector<std::pair<std::size_t, int>>{{1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
}

TEST_F(DraftRun, TheBetterOfTwoAnswers)
{
    struct Case {
        std::string second;
        std::size_t changes;  // of the proposal returned
    };
    // The first answer always has one change and one unknown SKU. The second replaces it only if
    // it does better, so a failed or unreadable second answer leaves the first in place without an
    // error.
    const Case cases[] = {
        {answerWith({"B77_WS", "B88_WS"}), 1},  // more unknown: the first stands
        {answerWith({"B77_WS"}), 1},            // as many unknown, no change: the first stands
        {answerWith({"B77_WS", "SB36_WS"}), 1}, // as many unknown, a change: the second wins
        {"fail", 1},
        {"```json\n{\"lines\": []}\n```", 1},
    };
    for (const auto& testCase : cases) {
        sent.clear();
        answers = {answerWith({"B30_WS", "B99_WS"}), testCase.second};
        auto proposal = drafting::draftWith(context, ask, {}, sender());
        EXPECT_EQ(proposal.changes.size(), testCase.changes) << testCase.second;
        EXPECT_EQ(sent.size(), 2U);
    }
    // In the third case above both answers come to one change, so the count can't tell which won.
    // The SKU can.
    answers = {answerWith({"B30_WS", "B99_WS"}), answerWith({"B77_WS", "SB36_WS"})};
    sent.clear();
    EXPECT_EQ(drafting::draftWith(context, ask, {}, sender()).changes[0].sku, "SB36_WS");
}

TEST_F(DraftRun, AnUnreadableFirstAnswerFails)
{
    // The code fence around the JSON makes the answer as a whole unreadable, and on a first answer
    // there is nothing to fall back on.
    answers = {"```json\n" + answerWith({"B30_WS"}) + "\n```"};
    EXPECT_THROW(
        {
            try {
                run();
            } catch (const TarnelError& error) {
                EXPECT_STREQ(error.what(), "The drafted answer wasn't readable. Try again.");
                // Thrown again so that EXPECT_THROW sees the type after the message has been
                // compared.
                throw;
            }
        },
        TarnelError);
    answers = {"fail"};
    sent.clear();
    EXPECT_THROW(run(), AssistantFailure);
}

TEST_F(DraftRun, WithoutALineCallbackTheAssistantGetsNoTextCallback)
{
    answers = {answerWith({"B30_WS"})};
    // Starts as true, so the test also fails if the sender is never called.
    bool gotCallback = true;
    drafting::draftWith(context, ask, {},
                        [&](const AssistRequest&, const ListAssistant::OnText& onText) {
                            gotCallback = static_cast<bool>(onText);
                            return answers[0];
                        });
    EXPECT_FALSE(gotCallback);
}

TEST_F(DraftRun, AStoppedDraftReportsNoLinesAndDoesNotAskAgain)
{
    answers = {answerWith({"B30_WS", "B99_WS"}), answerWith({"B30_WS"})};
    std::stop_source stopper;
    auto stopping = [this, &stopper](const AssistRequest& request, const ListAssistant::OnText& onText) {
        sent.push_back(request);
        // The stop comes before the text does, so the line callback must stay silent although the
        // text holds whole lines. The answer itself is still turned into a proposal, with its
        // unknown SKU left in.
        stopper.request_stop();
        onText(answers[0]);
        return answers[0];
    };
    auto proposal = drafting::draftWith(context, ask, recorder(), stopping, stopper.get_token());
    EXPECT_EQ(sent.size(), 1U);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(proposal.unknown, Texts{"B99_WS"});
}

TEST_F(DraftRun, ThroughAFrozenAssistant)
{
    // Goes through draft() with an assistant object instead of a bare sender. The answer arrives
    // in one piece with one line, hence the single report.
    FrozenListAssistant assistant("Brimmoral AI", [](const AssistRequest&, const ListAssistant::OnText& onText,
                                                     std::stop_token) {
        std::string answer = R"({"lines": [{"action": "add", "sku": "B30_WS", "quantity": 2}]})";
        if (onText) {
            onText(answer);
        }
        return answer;
    });
    auto proposal = drafting::draft(context, ask, assistant, recorder());
    EXPECT_EQ(proposal.changes.size(), 1U);
    EXPECT_EQ(reported.size(), 1U);
}

}  // namespace
}  // namespace tarnel
