/*
 * Checks the schedule call and the single-pickup call of Endpoints against scripted server
 * answers. The fixture's helpers either script an answer and read it, or send one pickup, and the
 * tests then look at both sides: the parsed result, and the request as the server or the transport
 * recorded it. Failures are compared as one string made of a kind, the sentence and a number in
 * parentheses. Answers have to be registered before the call that meets them; a path left
 * unregistered is itself a case here.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/pickups/PlanwrightPickupEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

namespace Endpoints = PlanwrightPickupEndpoints;

constexpr const char* pickupsPath = "/api/tarnel/pickups";
// Ends in (0) although the server answered 200 in the tests that expect it: an answer that arrives
// but can't be used carries no HTTP status into the failure.
const std::string unreadable = "unavailable: The Planwright returned pickups Tarnel could not read. Try again. (0)";
const std::string notReturned = "unavailable: The Planwright did not return the pickup. Refresh the pickups. (0)";

// `extra` is passed without a leading comma and follows the pickups; when it is empty the comma is
// left out too, since a trailing one would break the JSON. With "fulfillHour":24 the result is
// {"organizationId":"111","pickups":[{"salesorderId":"5"}],"fulfillHour":24}.
std::string schedule(const std::string& extra, const std::string& pickups = R"([{"salesorderId":"5"}])")
{
    return R"({"organizationId":"111","pickups":)" + pickups + (extra.empty() ? "" : "," + extra) + "}";
}

class PlanwrightPickups : public ClientTest {
protected:
    // Asks for organization 111, the one schedule() writes, so a mismatch arises only in answers a
    // test spells out itself.
    PickupScheduleList read(const std::string& answer)
    {
        server.on("GET", pickupsPath, Answer::json(200, answer));
        return Endpoints::pickups(client(), "111");
    }
    // Sets just the ID and the revision, the two fields an action sends from the pickup. It
    // registers no answer, so the test decides beforehand what the POST meets.
    Pickup sent(PickupAction action = PickupAction::pickedUp, std::optional<std::string> reason = std::nullopt)
    {
        Pickup pickup;
        pickup.salesOrderID = "5";
        pickup.revision = 3;
        return Endpoints::pickup(client(), action, pickup, reason, "111");
    }
    // Needs at least one recorded request to the path, as back() on an empty list is undefined.
    // Read it right after the send in question, because a later send takes its place.
    Json lastBody() { return parsedJson(requestsTo(pickupsPath).back().body); }
};

TEST_F(PlanwrightPickups, TheScheduleOfTheAskedOrganization)
{
    // Of the three entries, the second has a number as its ID and is passed over without failing
    // the list, so two remain and index 1 is pickup "6". The hour 0 is a real value here and must
    // not be taken for a missing one, which would turn it into 18.
    const auto list = read(schedule(R"("today":"2025-06-01","timeZone":"America/Chicago","fulfillHour":0,)"
                                    R"("truncated":true)",
                                    R"([{"salesorderId":"5","salesorderNumber":"SO-5"},{"salesorderId":5},)"
                                    R"({"salesorderId":"6","section":"upcoming"}])"));
    EXPECT_EQ(list.organizationID, "111");
    EXPECT_EQ(list.today, "2025-06-01");
    EXPECT_EQ(list.timeZone, "America/Chicago");
    EXPECT_EQ(list.fulfillHour, 0);
    EXPECT_TRUE(list.truncated);
    ASSERT_EQ(list.pickups.size(), 2u);
    EXPECT_EQ(list.pickups[0].salesOrderNumber, "SO-5");
    EXPECT_EQ(list.pickups[1].section, PickupSection::upcoming);

    const auto requests = requestsTo(pickupsPath);
    EXPECT_EQ(requests.back().method, "GET");
    EXPECT_EQ(requests.back().query, "organizationId=111");
    EXPECT_EQ(transport->requests().back().timeout, std::chrono::seconds(60));
}

TEST_F(PlanwrightPickups, ScheduleDefaults)
{
    // Hours 0 to 23 count; 24, -1 and the text "6" fall back to 18, while 6.7 loses its fraction
    // and becomes 6. A blank time zone counts as missing. `truncated` is true only for JSON true,
    // so neither 1 nor "true" sets it.
    const struct {
        std::string extra;
        int hour;
        std::string zone;
        bool truncated;
    } cases[] = {{"", 18, "America/New_York", false},
                 {R"("fulfillHour":23,"timeZone":"   ")", 23, "America/New_York", false},
                 {R"("fulfillHour":24,"truncated":1)", 18, "America/New_York", false},
                 {R"("fulfillHour":-1,"truncated":"true")", 18, "America/New_York", false},
                 {R"("fulfillHour":"6")", 18, "America/New_York", false},
                 {R"("fulfillHour":6.7)", 6, "America/New_York", false}};
    for (const auto& test : cases) {
        const auto list = read(schedule(test.extra));
        EXPECT_EQ(list.fulfillHour, test.hour) << test.extra;
        EXPECT_EQ(list.timeZone, test.zone) << test.extra;
        EXPECT_EQ(list.truncated, test.truncated) << test.extra;
        EXPECT_EQ(list.today, "") << test.extra;
    }
}

TEST_F(PlanwrightPickups, ScheduleRefusals)
{
    const auto outcome = [&](const std::string& answer) { return planwrightOutcome([&] { read(answer); }); };
    EXPECT_EQ(outcome(R"({"organizationId":"111"})"), unreadable);
    // An entry that isn't an object spoils the whole list, unlike an object with an unusable ID,
    // which is merely passed over.
    EXPECT_EQ(outcome(schedule("", R"([{"salesorderId":"5"},"6"])")), unreadable);
    EXPECT_EQ(outcome(R"({"organizationId":111,"pickups":[]})"), unreadable);
    // The server said 200; the 409 comes from comparing the answer's "222" with the organization
    // asked for, "111".
    EXPECT_EQ(outcome(R"({"organizationId":"222","pickups":[]})"),
              "refused: Your Planwright Zoho connection uses another organization than Tarnel. Choose the same "
              "organization in both, then try again. (409)");

    // The organization is checked before anything is sent, so the count must not move. Outer
    // spaces aren't trimmed away: " 111" is refused just like "11 1", a letter or 41 digits.
    const std::size_t sent = server.requests().size();
    for (const std::string& organization : {std::string("11 1"), std::string("11a"), std::string(41, '1'),
                                           std::string(" 111")}) {
        EXPECT_EQ(failureText([&] { Endpoints::pickups(client(), organization); }),
                  "Choose a Zoho Books organization first.");
    }
    EXPECT_EQ(server.requests().size(), sent);
}

TEST_F(PlanwrightPickups, WithoutTheEndpointPickupsAreNotOffered)
{
    // No answer is registered for the path in this test, and both the GET and the POST must turn
    // that into the same sentence.
    const std::string notOffered = "notOffered: " + std::string(Endpoints::pickupsNotOffered) + " (0)";
    EXPECT_EQ(planwrightOutcome([&] { Endpoints::pickups(client(), "111"); }), notOffered);
    EXPECT_EQ(planwrightOutcome([&] { sent(); }), notOffered);
}

TEST_F(PlanwrightPickups, AnActionSendsThePickupAsLastSeen)
{
    server.on("POST", pickupsPath, Answer::json(200, R"({"pickup":{"salesorderId":"5","state":"picked_up",)"
                                                     R"("revision":4}})"));
    // Comparing the whole body proves that the reason is dropped for an action other than hold,
    // and that the revision sent is the 3 last seen, not the 4 in the answer.
    const Pickup answered = sent(PickupAction::pickedUp, std::string("ignored"));
    EXPECT_EQ(answered.state, PickupState::pickedUp);
    EXPECT_EQ(answered.revision, 4);
    EXPECT_EQ(lastBody(), parsedJson(R"({"action":"picked_up","salesorderId":"5","revision":3,)"
                                     R"("organizationId":"111"})"));
    EXPECT_EQ(requestsTo(pickupsPath).back().query, "");

    // The answer registered above serves these sends as well. It says picked_up whatever the
    // action was, so the state that comes back isn't held against the action.
    sent(PickupAction::hold, std::string("  Balance due  "));
    EXPECT_EQ(lastBody()["reason"], "Balance due");
    sent(PickupAction::release, std::string("Balance due"));
    EXPECT_FALSE(lastBody().contains("reason"));

    // Taken before the next two sends, so that growth by exactly 2 proves the last two entries are
    // fulfill and undo. Fulfill alone of the actions timed here gets 120 seconds.
    const std::vector<HTTPRequest> built = transport->requests();
    sent(PickupAction::fulfill);
    sent(PickupAction::undo);
    const auto after = transport->requests();
    ASSERT_EQ(after.size(), built.size() + 2);
    EXPECT_EQ(after[after.size() - 2].timeout, std::chrono::seconds(120));
    EXPECT_EQ(after.back().timeout, std::chrono::seconds(60));
    EXPECT_EQ(built.back().timeout, std::chrono::seconds(60));
}

TEST_F(PlanwrightPickups, AHoldWithoutAReasonIsNotSent)
{
    // Missing, blank and two-line reasons fail alike, and before any request is made.
    for (const auto& reason : {std::optional<std::string>(), std::optional<std::string>("   "),
                               std::optional<std::string>("two\nlines")}) {
        EXPECT_EQ(failureText([&] { sent(PickupAction::hold, reason); }),
                  "Say why this pickup is on hold, in one line of up to 500 characters.");
    }
    EXPECT_TRUE(requestsTo(pickupsPath).empty());
}

TEST_F(PlanwrightPickups, TheAnswerMustBeTheSamePickup)
{
    // The answers are used up in order, one per send: another ID, no pickup, a number as ID, a
    // pickup that is mere text, then the refusal. The fifth send below therefore meets the 409 and
    // must show the server's own sentence.
    server.on("POST", pickupsPath,
              {Answer::json(200, R"({"pickup":{"salesorderId":"6","state":"picked_up"}})"),
               Answer::json(200, R"({"ok":true})"), Answer::json(200, R"({"pickup":{"salesorderId":5}})"),
               Answer::json(200, R"({"pickup":"5"})"),
               Answer::json(409, R"({"error":"Someone else changed this pickup. Refresh the pickups."})")});
    for (int n = 0; n < 4; ++n) EXPECT_EQ(planwrightOutcome([&] { sent(); }), notReturned) << n;
    EXPECT_EQ(planwrightOutcome([&] { sent(); }),
              "refused: Someone else changed this pickup. Refresh the pickups. (409)");
}

}  // namespace
}  // namespace tarnel::testing
