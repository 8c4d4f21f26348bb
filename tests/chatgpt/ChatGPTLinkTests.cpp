/*
 * Drives a real link against the loopback server and checks which requests it sends, which
 * statuses it publishes and how long it waits. A test scripts replies per HTTP method with
 * play.queue or play.batch, switches the link on, then pumps the job queue with runUntil, through
 * which the link's completions come back. POST opens a link, GET polls it with a cursor, PATCH
 * reports and acknowledges, and DELETE turns it off. Time moves only through advance, so back-off
 * waits are read with nextWait and then stepped over. makeLink has to run before link() is used,
 * since link() dereferences what it builds.
 */
#include "ChatGPTLinkFixture.h"

#include "core/chatgpt/ChatGPTLink.h"
#include "core/planwright/PlanwrightError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using State = ChatGPTStatus::State;

class ChatGPTLinkLifecycle : public LinkTest {
protected:
    // Switches on and runs until the first poll reached the server.
    void switchOnAndPoll()
    {
        link().start();
        // The condition looks at all GETs received so far, so after an earlier poll it holds at
        // once. A test that switches on a second time has to wait for a count instead. A failed
        // ASSERT returns from this helper only, and the calling test carries on.
        ASSERT_TRUE(runUntil([&] { return !sent("GET").empty(); }));
    }
    // Needs at least one published status. An absent error reads as empty text here, so tests that
    // care about absence compare the optional itself.
    std::string lastError() const { return statuses.back().error.value_or(""); }
};

TEST_F(ChatGPTLinkLifecycle, SwitchingOnPostsAnEmptyObjectAndPollsFromZeroUntilSwitchedOff)
{
    makeLink();
    account.reset();
    link().start();
    EXPECT_FALSE(link().isOn());
    EXPECT_EQ(statuses.back().state, State::off);
    EXPECT_EQ(statuses.back().error, ChatGPTLink::signInFirst);
    EXPECT_FALSE(statuses.back().signedIn);

    account = "sam@example.com";
    switchOnAndPoll();
    // Entry 0 is the refusal above, so entry 1 is the first status of this switch-on, and it no
    // longer carries the refusal's error.
    EXPECT_EQ(statuses.at(1).state, State::connecting);
    EXPECT_EQ(statuses.at(1).error, std::nullopt);
    EXPECT_EQ(link().status().state, State::on);
    EXPECT_EQ(link().status().email, "sam@example.com");
    // One body in all: the start that was refused for want of an account sent no POST.
    EXPECT_EQ(bodies("POST"), std::vector<Json>{Json::object()});
    // The items are compared in order, id before after. Other tests rely on that order when they
    // take front() for the link and back() for the cursor.
    EXPECT_EQ(sent("GET").front().queryItems(),
              (std::vector<std::pair<std::string, std::string>>{{"id", "link-1"}, {"after", "0"}}));
    EXPECT_EQ(sent("GET").front().headers.value("Authorization"), "Bearer access-1");

    const auto published = statuses.size();
    // Starting a link that is already on publishes nothing, and the single POST counted further
    // down shows that it sends nothing either.
    link().start();
    EXPECT_EQ(statuses.size(), published);

    bool stopped = false;
    link().stop(std::nullopt, [&] { stopped = true; });
    // The state is off as soon as stop returns, while the callback has to be waited for: by then
    // the server has the DELETE.
    EXPECT_EQ(link().status().state, State::off);
    ASSERT_TRUE(runUntil([&] { return stopped; }));
    EXPECT_EQ(bodies("DELETE"), std::vector<Json>{Json({{"id", "link-1"}})});
    EXPECT_EQ(sent("POST").size(), 1u);

    // With no link open, switching off sends nothing.
    bool again = false;
    link().stop("Stopped.", [&] { again = true; });
    // There is no request to wait for, so the callback has run by the time stop returns.
    EXPECT_TRUE(again);
    EXPECT_EQ(sent("DELETE").size(), 1u);
    EXPECT_EQ(link().status().error, "Stopped.");
}

// One reply to the POST and the status it must lead to. `turnedOff` marks the replies that name a
// link the app refuses to use: that link exists on the server, so a DELETE with its id has to
// follow.
struct TurnOnCase {
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the
    // struct's bytes.
    friend void PrintTo(const TurnOnCase& c, std::ostream* out) { *out << c.name; }

    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int status;
    std::string body;
    State state;
    std::string error;
    bool turnedOff;
};

class ChatGPTLinkTurnOn : public ChatGPTLinkLifecycle, public ::testing::WithParamInterface<TurnOnCase> {};

TEST_P(ChatGPTLinkTurnOn, RepliesThatDoNotOpenALinkStopOrBackOff)
{
    const auto& c = GetParam();
    makeLink();
    play.queue("POST", Answer::json(c.status, c.body));
    link().start();
    // The link is also connecting before any reply has come, so the state alone would match too
    // early. The error tells that the reply was handled.
    ASSERT_TRUE(runUntil([&] { return link().status().state == c.state && link().status().error == c.error; }));
    if (c.state == State::connecting) {
        // Only one reply was queued, so the retry after this first wait gets the play's ordinary
        // answer, opens a link and clears the error.
        EXPECT_EQ(nextWait(), 1.0);
        advance(1);
        ASSERT_TRUE(runUntil([&] { return sent("GET").size() == 1; }));
        EXPECT_EQ(link().status().state, State::on);
        EXPECT_EQ(link().status().error, std::nullopt);
    } else {
        EXPECT_FALSE(link().isOn());
        ASSERT_TRUE(runUntil([&] { return sent("DELETE").size() == (c.turnedOff ? 1u : 0u); }));
        if (c.turnedOff) {
            EXPECT_EQ(bodies("DELETE").front(), Json({{"id", "spare"}}));
        }
        EXPECT_TRUE(sent("GET").empty());
    }
}

// workspaceOnly has to be the boolean true: false, a missing member and the number 1 all switch
// off and turn "spare" off again. 403 and 404 switch off with nothing to turn off, while a numeric
// id, 429 and 500 keep the link trying. A server message is shown trimmed, so "  Not you.\n"
// becomes "Not you.", and one that is blank after trimming gives way to the link's own sentence.
INSTANTIATE_TEST_SUITE_P(
    Replies, ChatGPTLinkTurnOn,
    ::testing::Values(
        TurnOnCase{"not_workspace_only", 200, R"({"id":"spare","workspaceOnly":false})", State::off,
                   ChatGPTLink::notWorkspaceOnly, true},
        TurnOnCase{"workspace_only_missing", 200, R"({"id":"spare"})", State::off, ChatGPTLink::notWorkspaceOnly, true},
        TurnOnCase{"workspace_only_not_boolean", 200, R"({"id":"spare","workspaceOnly":1})", State::off,
                   ChatGPTLink::notWorkspaceOnly, true},
        TurnOnCase{"forbidden_with_message", 403, R"({"error":"  Not you.\n"})", State::off, "Not you.", false},
        TurnOnCase{"forbidden_without_message", 403, "{}", State::off, std::string(PlanwrightError::noChatGPT), false},
        TurnOnCase{"not_offered", 404, "{}", State::off, ChatGPTLink::notOffered, false},
        TurnOnCase{"numeric_id", 200, R"({"id":7,"workspaceOnly":true})", State::connecting, ChatGPTLink::unreachable,
                   false},
        TurnOnCase{"too_often", 429, "{}", State::connecting, ChatGPTLink::turnedOnTooOften, false},
        TurnOnCase{"too_often_with_message", 429, R"({"error":"Slow down."})", State::connecting, "Slow down.", false},
        TurnOnCase{"server_error_blank_message", 500, R"({"error":" \n\t "})", State::connecting,
                   ChatGPTLink::unreachable, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChatGPTLinkLifecycle, FailedPollsBackOffFromOneSecondDoublingToThirtyAndASuccessResetsIt)
{
    makeLink();
    for (int i = 0; i < 7; ++i) play.queue("GET", Answer::json(500, R"({"error":"Busy."})"));
    play.batch({}, 0);
    play.queue("GET", Answer::json(502, "{}"));
    link().start();
    std::vector<double> waits;
    for (int i = 0; i < 7; ++i) {
        const auto wait = nextWait();
        ASSERT_TRUE(wait);
        waits.push_back(*wait);
        advance(*wait);
    }
    // Polls 1 to 7 fail. The wait doubles from 1 to 16, and the next doubling, 32, is held at 30.
    EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 16, 30, 30}));
    // Poll 8 gets the empty batch and poll 9 follows without a wait. Its 502 then waits one second
    // again, not thirty, which makes the nine GETs counted below.
    EXPECT_EQ(nextWait(), 1.0);
    EXPECT_EQ(lastError(), ChatGPTLink::unreachable);
    // A run of failures with one message publishes the status once.
    const auto busy = std::count_if(statuses.begin(), statuses.end(), [](const ChatGPTStatus& s) {
        return s.error == std::optional<std::string>("Busy.");
    });
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(sent("GET").size(), 9u);
    // Failed polls keep the link they have: a server error does not open a new one.
    EXPECT_EQ(sent("POST").size(), 1u);
}

TEST_F(ChatGPTLinkLifecycle, AGoneLinkIsReplacedAtOnceAndAMoveElsewhereStopsForGood)
{
    makeLink();
    play.queue("GET", Answer::json(410, R"({"code":"expired"})"));
    // Both replies are 410. The code in the body decides whether a new link is opened or the
    // switch goes off.
    play.queue("GET", Answer::json(410, R"({"code":"tarnel_moved","error":"Moved."})"));
    link().start();
    ASSERT_TRUE(runUntil([&] { return stopped(); }));
    EXPECT_EQ(link().status().error, ChatGPTLink::moved);
    EXPECT_EQ(sent("POST").size(), 2u);
    EXPECT_EQ(sent("GET").at(1).queryItems().front().second, "link-2");
    // A 410 does not count as a failed poll, so link-2 was opened with no back-off in between.
    EXPECT_TRUE(takeWaits().empty());
    EXPECT_TRUE(sent("DELETE").empty());
}

TEST_F(ChatGPTLinkLifecycle, ARefusedTokenIsRenewedOnceAndADroppedConnectionBacksOff)
{
    makeLink();
    play.queue("GET", Answer::json(401, "{}"));
    auto dropped = Answer::json(200, R"({"commands":[],"seq":4})");
    // The reply breaks off part-way, so its seq 4 must not become the cursor.
    dropped.dropAfter = 5;
    play.queue("GET", dropped);
    play.batch({}, 6);
    switchOnAndPoll();
    // The dropped reply is a failure with the client's sentence; the batch after it moves the cursor.
    EXPECT_EQ(nextWait(), 1.0);
    const auto polls = sent("GET");
    // Two polls have been made when the first wait appears: the retry with the renewed token came
    // without a back-off of its own.
    ASSERT_EQ(polls.size(), 2u);
    EXPECT_EQ(polls.at(0).headers.value("Authorization"), "Bearer access-1");
    EXPECT_EQ(polls.at(1).headers.value("Authorization"), "Bearer access-2");
    EXPECT_EQ(requestsTo(tokenPath).size(), 1u);
    EXPECT_EQ(link().status().state, State::connecting);
    EXPECT_EQ(link().status().error, "Can't reach the Planwright. Tarnel keeps trying while ChatGPT control is on.");
    advance(1);
    // GETs 1 and 2 are the refused poll and its retry, GET 3 receives the batch with seq 6, and
    // GET 4 is the first that can carry that cursor.
    ASSERT_TRUE(runUntil([&] { return sent("GET").size() == 4; }));
    EXPECT_EQ(sent("GET").at(3).queryItems().back().second, "6");
    EXPECT_EQ(link().status().state, State::on);
    EXPECT_TRUE(link().isOn());
}

TEST_F(ChatGPTLinkLifecycle, ATurnOnThatLandsAfterTheSwitchWentOffIsTurnedOffAgain)
{
    makeLink();
    auto held = Answer::json(200, R"({"id":"late-link","workspaceOnly":true})");
    // The gate holds the reply back, so the switch can go off while the POST is under way. It is a
    // shared pointer, so the test can still open it through `held` after queuing the reply.
    held.holdUntil = std::make_shared<Gate>();
    play.queue("POST", held);
    link().start();
    ASSERT_TRUE(runUntil([&] { return sent("POST").size() == 1; }));
    bool stopped = false;
    link().stop(std::nullopt, [&] { stopped = true; });
    // No link id is known yet, so stop has nothing to turn off and calls back at once. The DELETE
    // has to wait until the late reply brings the id.
    EXPECT_TRUE(stopped);
    EXPECT_EQ(link().status().state, State::off);
    held.holdUntil->open();
    ASSERT_TRUE(runUntil([&] { return sent("DELETE").size() == 1; }));
    EXPECT_EQ(bodies("DELETE").front(), Json({{"id", "late-link"}}));
    EXPECT_TRUE(sent("GET").empty());
    EXPECT_FALSE(link().isOn());
}

TEST_F(ChatGPTLinkLifecycle, AnOldLoopWhosePollReturnsAfterASwitchOffAndOnEndsQuietly)
{
    makeLink();
    switchOnAndPoll();
    link().stop(std::nullopt);
    link().start();
    // The three replies belong to the first POST, the DELETE and the second POST. Both polls are
    // still open, the one on link-1 among them.
    ASSERT_TRUE(runUntil([&] { return sent("GET").size() == 2 && replies == 3; }));
    // The old poll now answers with a batch: its loop is stale and does nothing with it.
    play.batch({envelope(1, {{"kind", "state"}})}, 1, "link-1");
    ASSERT_TRUE(runUntil([&] { return replies == 4; }));
    EXPECT_TRUE(runs.empty());
    // The same seq 1 runs on link-2 and is acknowledged under that id, so the stale loop has not
    // moved the new loop's cursor.
    play.batch({envelope(1, {{"kind", "state"}})}, 1, "link-2");
    ASSERT_TRUE(runUntil([&] { return runs.size() == 1 && acknowledgements().size() == 1; }));
    EXPECT_EQ(acknowledgements().front()["id"], "link-2");
    EXPECT_EQ(link().status().state, State::on);
}

TEST_F(ChatGPTLinkLifecycle, SignInChangesStopTheLinkWithTheirReason)
{
    makeLink();
    account.reset();
    // The switch is off here, so the change only updates signedIn in the status.
    link().accountChanged();
    EXPECT_FALSE(statuses.back().signedIn);
    account = "sam@example.com";
    link().accountChanged();
    EXPECT_TRUE(statuses.back().signedIn);
    EXPECT_EQ(statuses.back().state, State::off);

    switchOnAndPoll();
    // Account and generation are unchanged, so this call must leave a running link alone.
    link().accountChanged();
    EXPECT_TRUE(link().isOn());
    // The address stays the same: the generation alone tells the link that this is another
    // sign-in.
    generation = "sign-in-2";
    link().accountChanged();
    EXPECT_FALSE(link().isOn());
    EXPECT_EQ(lastError(), ChatGPTLink::otherAccount);

    // No job runs between the start and the sign-out, so the link is stopped while it is still
    // connecting.
    link().start();
    account.reset();
    link().accountChanged();
    EXPECT_EQ(lastError(), ChatGPTLink::signedOut);
    EXPECT_EQ(statuses.back().state, State::off);
}

TEST_F(ChatGPTLinkLifecycle, ErrorsThrownByTheRequestStopOrBackOff)
{
    struct Case {
        const char* name;
        std::function<std::exception_ptr()> error;
        // Whether the switch is still on afterwards, with a retry to come.
        bool stays;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"sign-in changed, account left", [] { return std::make_exception_ptr(ChatGPTSignInChanged()); }, false,
         ChatGPTLink::otherAccount},
        {"signed out", [] { return std::make_exception_ptr(PlanwrightError::signedOut("Signed out.")); }, false,
         "Signed out."},
        {"no ChatGPT grant",
         [] {
             return std::make_exception_ptr(
                 PlanwrightError::declined(PlanwrightError::noChatGPT, "insufficient_scope", 403));
         },
         false, std::string(PlanwrightError::noChatGPT)},
        {"unavailable", [] { return std::make_exception_ptr(PlanwrightError::unavailable("No answer.")); }, true,
         "No answer."},
        {"anything else", [] { return std::make_exception_ptr(std::runtime_error("boom")); }, true,
         ChatGPTLink::unreachable},
    };
    makeLink();
    for (const auto& c : cases) {
        failNextRequest = c.error;
        link().start();
        ASSERT_TRUE(runUntil([&] { return link().status().error == c.shown; })) << c.name;
        EXPECT_EQ(link().isOn(), c.stays) << c.name;
        // Start does nothing on a link that is on, so rows that stay on must be switched off
        // before the next one.
        link().stop(std::nullopt);
    }
}

}  // namespace
}  // namespace tarnel::testing
