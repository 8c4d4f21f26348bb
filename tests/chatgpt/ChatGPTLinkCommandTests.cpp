/*
 * Drives a ChatGPTLink through batches of commands against the fixture's play server and checks
 * what is run, what is acknowledged and what the next poll asks for. Commands are handled one at a
 * time, an outcome goes back as a PATCH holding an ack, and the next GET leaves once the batch is
 * dealt with, so the tests count GETs to know when to look. Guarded commands are remembered by
 * request id, apart from the envelope's seq, and the repeat tests depend on that difference. Time
 * stands still except in advance, which makes the limits exact.
 */
#include "ChatGPTLinkFixture.h"
#include "support/ChatGPTBodyCheck.h"

#include "core/chatgpt/ChatGPTControl.h"
#include "core/chatgpt/ChatGPTLink.h"
#include "core/planwright/PlanwrightError.h"
#include "support/NeededTools.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel::testing {
namespace {

const Json showB30{{"kind", "show"}, {"mode", "items"}, {"search", "B30"}};
// The id and title agree with row 2 of the fixture's panel, "h2" and "Item 2".
const Json addRow2{{"kind", "act"}, {"action", "add"}, {"row", 2}, {"expect", {{"id", "h2"}, {"title", "Item 2"}}}};
const Json line1To3{{"kind", "act"},
                    {"action", "quantity"},
                    {"line", 1},
                    {"expectLine", {{"id", "l1"}, {"title", "Line 1"}}},
                    {"quantity", "3"}};
const Json readScreen{{"kind", "state"}};

class ChatGPTLinkCommands : public LinkTest {
protected:
    // Switches on and runs until the first poll is held open.
    void switchOn()
    {
        // A test that needs its own options calls makeLinkWith first; otherwise the default link
        // is made here. makeLink does not set linkMade_, so a second switchOn in one test would
        // build another link.
        if (!linkMade_) makeLink();
        link().start();
        ASSERT_TRUE(runUntil([&] { return sent("GET").size() == 1; }));
    }
    // Queues a batch and runs until the link polls again after it.
    void deliver(std::vector<Json> envelopes, std::int64_t seq)
    {
        // Counted before the batch is queued, so the poll that follows it cannot be missed. The
        // commands must get their answers meanwhile: with answerAtOnce off, a batch that starts a
        // new run would keep this waiting until runUntil gives up.
        const auto polls = sent("GET").size();
        play.batch(std::move(envelopes), seq);
        ASSERT_TRUE(runUntil([&] { return sent("GET").size() == polls + 1; }));
    }
    // The index counts acknowledgements over the whole test, those sent again included, and at()
    // throws when there is no such entry.
    Json ack(std::size_t index) const { return acknowledgements().at(index).at("ack"); }
    // Relies on "after" being the last query item, as in id "link-2", after "0".
    std::string after() const { return sent("GET").back().queryItems().back().second; }
    ChatGPTLink& makeLinkWith(const std::function<void(ChatGPTLink::Options&)>& adjust)
    {
        linkMade_ = true;
        return makeLink(adjust);
    }

private:
    bool linkMade_ = false;
};

TEST_F(ChatGPTLinkCommands, ABatchRunsOnceEachInSequenceOrderAndEveryAcknowledgementCarriesTheState)
{
    ASSERT_EQ(missingProgram("jq", "jq"), "");
    switchOn();
    // Arrives as 3, 1, 2, 2, 0. Seq 0 is not past the starting cursor of 0 and is skipped. Of the
    // two with seq 2 the first one counts, so the remove is neither run nor acknowledged although
    // its request id is new. That leaves 1, 2 and 3.
    deliver(
        {envelope(3, line1To3, requestID(3)), envelope(1, showB30), envelope(2, addRow2, requestID(2)),
         envelope(
             2,
             {{"kind", "act"}, {"action", "remove"}, {"line", 1}, {"expectLine", {{"id", "l1"}, {"title", "Line 1"}}}},
             requestID(4)),
         envelope(0, readScreen)},
        5);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs.at(0).command.summary(), "Searched for \"B30\"");
    EXPECT_EQ(runs.at(1).command.summary(), "Added to the quote");
    EXPECT_EQ(runs.at(2).command.summary(), "Changed a quantity");
    EXPECT_EQ(runs.at(2).by, "Sam");
    ASSERT_EQ(acknowledgements().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ack(i), Json({{"seq", i + 1}, {"ok", true}}));
        EXPECT_EQ(acknowledgements().at(i)["id"], "link-1");
        EXPECT_EQ(acknowledgements().at(i)["state"]["demo"], true);
        EXPECT_TRUE(wellFormedLinkBody(acknowledgements().at(i))) << acknowledgements().at(i).dump();
    }
    // The cursor takes the batch's own seq, 5, and not that of its highest command, 3.
    EXPECT_EQ(after(), "5");
    ASSERT_TRUE(link().status().last);
    EXPECT_EQ(link().status().last->summary, "Changed a quantity");
    EXPECT_EQ(link().status().last->by, "Sam");

    // Envelopes the cursor has passed are skipped; a screen read is answered but is not the last command.
    deliver({envelope(5, addRow2, requestID(5)), envelope(6, readScreen, std::nullopt, "Alex")}, 6);
    // Seq 5 equals the cursor and is skipped in spite of its new request id, so only seq 6 adds a
    // run.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(ack(3), Json({{"seq", 6}, {"ok", true}}));
    EXPECT_EQ(link().status().last->summary, "Changed a quantity");
    EXPECT_EQ(after(), "6");
}

TEST_F(ChatGPTLinkCommands, ARepeatedRequestIsAnsweredFromMemoryForTenMinutes)
{
    ASSERT_EQ(missingProgram("jq", "jq"), "");
    makeLinkWith({});
    switchOn();
    const Json noSuchRow{
        {"kind", "act"}, {"action", "add"}, {"row", 9}, {"expect", {{"id", "h9"}, {"title", "Item 9"}}}};
    // From here the test answers the runs itself through done. The empty batch that follows only
    // makes the link poll a second time, so a third GET marks the end of the batch after it.
    answerAtOnce = false;
    deliver({}, 0);
    play.batch({envelope(1, addRow2, requestID(1)), envelope(2, noSuchRow, requestID(2))}, 2);
    ASSERT_TRUE(runUntil([&] { return runs.size() == 1; }));
    runs.at(0).done(ChatGPTAnswer{.ok = true, .note = std::nullopt, .state = panel()});
    // The second command is handed over only after the first has been answered.
    ASSERT_TRUE(runUntil([&] { return runs.size() == 2; }));
    const auto longNote = "There is no row 9. " + std::string(400, 'x');
    runs.at(1).done(ChatGPTAnswer{.ok = false, .note = longNote, .state = panel()});
    ASSERT_TRUE(runUntil([&] { return sent("GET").size() == 3; }));

    advance(300);
    // The seqs are new but the request ids are old. The ids decide, so both are answered without a
    // run.
    deliver({envelope(3, addRow2, requestID(1)), envelope(4, noSuchRow, requestID(2))}, 4);
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(ack(2), Json({{"seq", 3}, {"ok", true}, {"note", ChatGPTLink::repeatDone}}));
    // Notes are clipped to 300 units, the refused repeat's lead-in included.
    EXPECT_EQ(ack(1)["note"], ChatGPTControl::clip(longNote, 300));
    EXPECT_EQ(ack(3), Json({{"seq", 4},
                            {"ok", false},
                            {"note", ChatGPTControl::clip(ChatGPTLink::repeatRefused + " " + longNote, 300)}}));
    EXPECT_TRUE(ack(3)["note"].get<std::string>().ends_with("\u2026"));
    EXPECT_TRUE(wellFormedLinkBody(acknowledgements().at(3)));

    // 600 seconds after it was first taken a request is still a repeat; a second later it is new.
    advance(300);
    // This is 300 + 300 = 600 seconds after the request was first taken. The repeats at 300 and
    // 600 do not renew its age, or the run at 601 below would not happen.
    deliver({envelope(5, addRow2, requestID(1))}, 5);
    EXPECT_EQ(runs.size(), 2u);
    advance(1);
    answerAtOnce = true;
    deliver({envelope(6, addRow2, requestID(1))}, 6);
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_EQ(ack(5), Json({{"seq", 6}, {"ok", true}}));
}

TEST_F(ChatGPTLinkCommands, AFullRepeatMemoryRefusesNewRequestsButNotUnguardedOnes)
{
    makeLinkWith([](ChatGPTLink::Options& options) { options.repeatLimit = 2; });
    switchOn();
    // Requests 1 and 2 fill a memory of two, so 3 is refused without a run. The screen read
    // carries no request id, takes up no place and still runs, which makes three runs.
    deliver({envelope(1, addRow2, requestID(1)), envelope(2, addRow2, requestID(2)), envelope(3, addRow2, requestID(3)),
             envelope(4, readScreen)},
            4);
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_EQ(ack(2), Json({{"seq", 3}, {"ok", false}, {"note", ChatGPTLink::tooMany}}));
    EXPECT_EQ(ack(3), Json({{"seq", 4}, {"ok", true}}));
    // The refused request was not remembered: once there is room it runs.
    advance(601);
    // At 601 seconds the two remembered requests have passed their 600 and no longer hold a place.
    deliver({envelope(5, addRow2, requestID(3))}, 5);
    EXPECT_EQ(runs.size(), 4u);
}

TEST_F(ChatGPTLinkCommands, ACommandPastItsTimeLimitIsAcknowledgedAsNotDoneAndItsLateLandingChangesNothing)
{
    switchOn();
    answerAtOnce = false;
    play.batch({envelope(1, addRow2, requestID(1)), envelope(2, line1To3, requestID(2)), envelope(3, readScreen)}, 3);
    ASSERT_TRUE(runUntil([&] { return runs.size() == 1; }));
    EXPECT_TRUE(runs.at(0).stillValid());
    // The limit is 20 seconds: after 19.5 the command is still valid and unacknowledged, and the
    // further 0.5 ends it.
    advance(19.5);
    EXPECT_TRUE(runs.at(0).stillValid());
    EXPECT_TRUE(acknowledgements().empty());
    advance(0.5);
    ASSERT_TRUE(runUntil([&] { return runs.size() == 2; }));
    EXPECT_FALSE(runs.at(0).stillValid());
    EXPECT_EQ(ack(0), Json({{"seq", 1}, {"ok", false}, {"note", ChatGPTLink::unfinished}}));
    // The next command of the batch comes too late to run; a screen read is never too late.
    ASSERT_EQ(acknowledgements().size(), 2u);
    EXPECT_EQ(ack(1), Json({{"seq", 2}, {"ok", false}, {"note", ChatGPTLink::late}}));
    // The second run is the third envelope, because the late command was acknowledged without
    // reaching runs.
    EXPECT_TRUE(std::holds_alternative<ChatGPTCommand::State>(runs.at(1).command.value));
    runs.at(1).done(ChatGPTAnswer{.ok = true, .note = std::nullopt, .state = panel()});
    ASSERT_TRUE(runUntil([&] { return sent("GET").size() == 2; }));

    // Request 1 has already been acknowledged as unfinished. Its answer landing now must neither
    // send a second PATCH nor become the last command in the status.
    const auto patches = sent("PATCH").size();
    runs.at(0).done(ChatGPTAnswer{.ok = true, .note = std::nullopt, .state = panel()});
    EXPECT_EQ(sent("PATCH").size(), patches);
    EXPECT_FALSE(link().status().last);

    answerAtOnce = true;
    // Both outcomes are remembered under their request ids although neither command was done.
    // Request 1 keeps counting as unfinished, even though an ok answer landed for it later.
    deliver({envelope(4, line1To3, requestID(2)), envelope(5, addRow2, requestID(1))}, 5);
    EXPECT_EQ(ack(3),
              Json({{"seq", 4}, {"ok", false}, {"note", ChatGPTLink::repeatRefused + " " + ChatGPTLink::late}}));
    EXPECT_EQ(ack(4)["note"], ChatGPTLink::repeatRefused + " " + ChatGPTLink::unfinished);
}

TEST_F(ChatGPTLinkCommands, SwitchingOffWhileACommandRunsSendsNoAcknowledgementButKeepsItsOutcome)
{
    switchOn();
    answerAtOnce = false;
    play.batch({envelope(1, addRow2, requestID(1))}, 1);
    ASSERT_TRUE(runUntil([&] { return runs.size() == 1; }));
    // Stopping turns stillValid false at once, without waiting for the time limit, so the running
    // command can tell that it is no longer wanted.
    link().stop(std::nullopt);
    EXPECT_FALSE(runs.at(0).stillValid());
    link().start();
    ASSERT_TRUE(runUntil([&] { return sent("GET").size() == 2; }));
    // The restarted link accepts seq 1 again, so it is the remembered request id that prevents a
    // second run. No outcome is known yet, hence the unconfirmed note. That this is ack(0) shows
    // that nothing was acknowledged for the interrupted run.
    deliver({envelope(1, addRow2, requestID(1))}, 1);
    EXPECT_EQ(ack(0), Json({{"seq", 1}, {"ok", false}, {"note", ChatGPTLink::repeatUnconfirmed}}));

    runs.at(0).done(ChatGPTAnswer{.ok = true, .note = std::nullopt, .state = panel()});
    // The condition holds at once, so this only runs the jobs already posted and does not wait for
    // anything.
    ASSERT_TRUE(runUntil([&] { return true; }));
    EXPECT_EQ(acknowledgements().size(), 1u);
    // The answer that landed after the stop was stored for the request, so the same id now gets a
    // done note. This differs from a command that ran past its time limit, whose late answer is
    // ignored.
    deliver({envelope(2, addRow2, requestID(1))}, 2);
    EXPECT_EQ(ack(1), Json({{"seq", 2}, {"ok", true}, {"note", ChatGPTLink::repeatDone}}));
    EXPECT_EQ(runs.size(), 1u);
}

// The three ways on after a refused acknowledgement: retried sends the same body again after a
// wait, newLink turns on afresh with another POST, and stopped ends the link without a DELETE.
enum class AfterRefusal { retried, newLink, stopped };

struct AcknowledgementCase {
    // GoogleTest finds this overload by argument-dependent lookup and prints the name; without it
    // a failure would show the struct as raw bytes.
    friend void PrintTo(const AcknowledgementCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    int status;
    std::string body;
    AfterRefusal after;
    // The error expected in the status. The newLink cases do not read it and leave it empty.
    std::string shown;
};

class ChatGPTLinkAcknowledgement : public ChatGPTLinkCommands,
                                   public ::testing::WithParamInterface<AcknowledgementCase> {};

TEST_P(ChatGPTLinkAcknowledgement, RefusedAcknowledgementsAreRetriedOnlyWhileTheyMaySucceed)
{
    const auto& c = GetParam();
    switchOn();
    // With three refusals queued, a retried acknowledgement gets through on its fourth sending.
    for (int i = 0; i < 3; ++i) play.queue("PATCH", Answer::json(c.status, c.body));
    play.batch({envelope(1, addRow2, requestID(1)), envelope(2, showB30)}, 2);
    switch (c.after) {
    case AfterRefusal::retried: {
        // The retry waits, apart from the command's 20-second limit.
        const auto retryWait = [&]() -> std::optional<double> {
            // Commands put their 20-second limits in the same timer list. This test asks for no
            // report, so an unfired timer below 20 is a retry wait.
            const auto pending = [](const Timer& t) { return !t.fired && t.seconds < 20; };
            if (!runUntil([&] { return std::any_of(timers.begin(), timers.end(), pending); })) return std::nullopt;
            return std::find_if(timers.begin(), timers.end(), pending)->seconds;
        };
        std::vector<double> waits;
        for (int i = 0; i < 3; ++i) {
            const auto wait = retryWait();
            ASSERT_TRUE(wait);
            waits.push_back(*wait);
            EXPECT_EQ(link().status().error, c.shown);
            // The three waits add up to 1 + 2 + 4 = 7 seconds, well inside the limit of 20.
            advance(*wait);
        }
        EXPECT_EQ(waits, (std::vector<double>{1, 2, 4}));
        ASSERT_TRUE(runUntil([&] { return sent("GET").size() == 2; }));
        const auto bodies = acknowledgements();
        // Four sendings for seq 1 and one for seq 2. The first four are equal, so a retry repeats
        // the body as it was, state included, and does not run the command again.
        ASSERT_EQ(bodies.size(), 5u);
        for (int i = 1; i < 4; ++i) EXPECT_EQ(bodies.at(i), bodies.front());
        EXPECT_EQ(after(), "2");
        EXPECT_EQ(runs.size(), 2u);
        // The same failure three times is published once.
        int shown = 0;
        // Counts where the error begins, not the statuses that carry it: none, "Busy.", "Busy.",
        // none gives 1. An error that was cleared between two retries and then set again would
        // give more.
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            if (statuses[i].error == c.shown && (i == 0 || statuses[i - 1].error != c.shown)) ++shown;
        }
        EXPECT_EQ(shown, 1);
        break;
    }
    case AfterRefusal::newLink: {
        ASSERT_TRUE(runUntil([&] { return sent("GET").size() == 2; }));
        // The rest of the batch went with the lost link; the command is not run again on the new one.
        EXPECT_EQ(runs.size(), 1u);
        EXPECT_EQ(sent("POST").size(), 2u);
        // The cursor belongs to the link: link-2 starts from 0 and takes nothing over from the
        // batch that ended with seq 2.
        EXPECT_EQ(sent("GET").back().queryItems(),
                  (std::vector<std::pair<std::string, std::string>>{{"id", "link-2"}, {"after", "0"}}));
        EXPECT_EQ(link().status().error, std::nullopt);
        EXPECT_EQ(link().status().state, ChatGPTStatus::State::on);
        // Given up at once: no retry waited, only the command's time limit.
        for (const auto wait : takeWaits()) EXPECT_EQ(wait, 20.0);
        // Seq 1 is past the new link's cursor, so only the request id, remembered from the old
        // link, keeps the row from being added twice.
        play.batch({envelope(1, addRow2, requestID(1))}, 1);
        ASSERT_TRUE(runUntil([&] { return sent("GET").size() == 3; }));
        EXPECT_EQ(runs.size(), 1u);
        EXPECT_EQ(acknowledgements().back()["ack"],
                  Json({{"seq", 1}, {"ok", true}, {"note", ChatGPTLink::repeatDone}}));
        break;
    }
    case AfterRefusal::stopped:
        ASSERT_TRUE(runUntil([&] { return stopped(); }));
        EXPECT_EQ(link().status().error, c.shown);
        // A single acknowledgement means no retry, and also that seq 2 of the batch was not
        // acknowledged any more.
        EXPECT_EQ(acknowledgements().size(), 1u);
        EXPECT_TRUE(sent("DELETE").empty());
        break;
    }
}

// The body counts as well as the status: a 410 leads to a new link or to a stop depending on its
// code. Error text from the server is shown trimmed, so " Busy.\n" becomes "Busy."; a 408 or 429
// with "{}" has no text and shows the unreachable message. The names become part of the test names
// and have to be unique.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ChatGPTLinkAcknowledgement,
    ::testing::Values(
        AcknowledgementCase{"unavailable", 503, R"({"error":" Busy.\n"})", AfterRefusal::retried, "Busy."},
        AcknowledgementCase{"timed_out", 408, "{}", AfterRefusal::retried, ChatGPTLink::unreachable},
        AcknowledgementCase{"too_many", 429, "{}", AfterRefusal::retried, ChatGPTLink::unreachable},
        AcknowledgementCase{"bad_request", 400, R"({"error":"Bad ack."})", AfterRefusal::newLink, ""},
        AcknowledgementCase{"conflict", 409, "{}", AfterRefusal::newLink, ""},
        AcknowledgementCase{"too_large", 413, "{}", AfterRefusal::newLink, ""},
        AcknowledgementCase{"gone", 410, R"({"code":"expired"})", AfterRefusal::newLink, ""},
        AcknowledgementCase{"moved", 410, R"({"code":"tarnel_moved"})", AfterRefusal::stopped, ChatGPTLink::moved},
        AcknowledgementCase{"not_offered", 404, "{}", AfterRefusal::stopped, ChatGPTLink::notOffered},
        AcknowledgementCase{"forbidden", 403, R"({"error":"No."})", AfterRefusal::stopped, "No."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChatGPTLinkCommands, StateReportsWaitForTheModelsToGoQuietAndNeverOverlap)
{
    ASSERT_EQ(missingProgram("jq", "jq"), "");
    switchOn();
    deliver({}, 0);
    // Three changes 0.4 s apart make one report, a second after the last.
    link().report();
    advance(0.4);
    link().report();
    advance(0.4);
    link().report();
    advance(0.9);
    // The calls at 0, 0.4 and 0.8 seconds each start the wait over. At 0.8 + 0.9 = 1.7 nothing has
    // been sent; the report goes at 1.8.
    EXPECT_TRUE(reports().empty());
    advance(0.1);
    // Replies so far: the turn-on, a poll and this report.
    ASSERT_TRUE(runUntil([&] { return reports().size() == 1 && replies == 3; }));
    EXPECT_EQ(reports().front()["id"], "link-1");
    EXPECT_TRUE(wellFormedLinkBody(reports().front())) << reports().front().dump();

    // A change while a command is handled waits for its acknowledgement.
    answerAtOnce = false;
    play.batch({envelope(1, addRow2, requestID(1))}, 1);
    ASSERT_TRUE(runUntil([&] { return runs.size() == 1; }));
    link().report();
    advance(1);
    EXPECT_EQ(reports().size(), 1u);
    runs.at(0).done(ChatGPTAnswer{.ok = true, .note = std::nullopt, .state = panel()});
    ASSERT_TRUE(runUntil([&] { return sent("GET").size() == 3; }));
    advance(1);
    // The three earlier replies plus the poll, the acknowledgement and this report make 6.
    ASSERT_TRUE(runUntil([&] { return reports().size() == 2 && replies == 6; }));

    // A change while a report is out gives a second report after the first has ended.
    auto held = Answer::json(200, "{}");
    // The gate holds the reply back while the request itself arrives. It is the fourth PATCH,
    // after two reports and one acknowledgement.
    held.holdUntil = std::make_shared<Gate>();
    play.queue("PATCH", held);
    link().report();
    advance(1);
    ASSERT_TRUE(runUntil([&] { return sent("PATCH").size() == 4; }));
    link().report();
    held.holdUntil->open();
    ASSERT_TRUE(runUntil([&] { return replies == 7; }));
    // The change made while the report was out has sent nothing yet; its own report follows a
    // second later.
    EXPECT_EQ(reports().size(), 3u);
    advance(1);
    ASSERT_TRUE(runUntil([&] { return reports().size() == 4 && replies == 8; }));

    // After a failed report nothing follows until the next change.
    play.queue("PATCH", Answer::json(500, "{}"));
    link().report();
    advance(1);
    ASSERT_TRUE(runUntil([&] { return replies == 9; }));
    // A failed report is not tried again, unlike an acknowledgement. Thirty seconds would leave
    // room for retry waits of 1, 2 and 4, and the link stays on.
    advance(30);
    EXPECT_EQ(reports().size(), 5u);
    EXPECT_EQ(link().status().state, ChatGPTStatus::State::on);
    link().report();
    advance(1);
    ASSERT_TRUE(runUntil([&] { return reports().size() == 6; }));
}

}  // namespace
}  // namespace tarnel::testing
