/*
 * Checks how an answer that is not a usable result becomes one of the client's own errors.
 * describe() and outcome() turn what was thrown into one line of text, so a table row can compare
 * kind, message, code and status at once. The first test calls PlanwrightClient::refusal directly;
 * the others put an answer on the fixture's server under anyPath, send a request with a chosen
 * scope and compare the outcome. Some then look at the connection, the log of saves and the number
 * of requests, because a refusal can also clear a grant or sign the client out.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/planwright/PlanwrightAppearanceConflict.h"
#include "core/planwright/PlanwrightCustomerConflict.h"
#include "core/planwright/SquareWriteRefusal.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using Scope = PlanwrightClient::Scope;

constexpr const char* anyPath = "/api/tarnel/anything";
constexpr const char* P =
    "This Brimmoral sign-in doesn't allow payment links. Sign in again in Settings → Brimmoral account.";
constexpr const char* notAnswering = "The Planwright is not answering right now. Try again in a few minutes.";

// Kind and values go into the text together, so two errors with the same message but another case,
// code or status do not compare equal.
std::string describe(const PlanwrightError& error)
{
    switch (error.errorCase()) {
    case PlanwrightError::Case::signedOut:
        return "signedOut(" + error.message() + ")";
    case PlanwrightError::Case::notOffered:
        return "notOffered(" + error.message() + ")";
    case PlanwrightError::Case::refused:
        return "refused(" + error.message() + ", " + std::to_string(error.status()) + ")";
    case PlanwrightError::Case::declined:
        return "declined(" + error.message() + ", " + error.code() + ", " + std::to_string(error.status()) + ")";
    case PlanwrightError::Case::unavailable:
        return "unavailable(" + error.message() + ")";
    case PlanwrightError::Case::streamed:
        // A streamed error wraps another one, which is described in turn. This relies on inner()
        // being set whenever the case is streamed.
        return "streamed(" + describe(*error.inner()) + ")";
    case PlanwrightError::Case::unsupported:
        return "unsupported";
    }
    // Reached only by a value outside the listed cases. With no default label, a compiler can warn
    // when a new case is not handled above.
    return "?";
}

// What a call threw, as one line of text to compare.
std::string outcome(const std::function<void()>& call)
{
    // Handlers are tried in order, so the one for std::exception has to stay last; placed earlier
    // it would catch any of the others that derive from it.
    try {
        call();
    } catch (const PlanwrightError& error) {
        return describe(error);
    } catch (const PlanwrightCustomerConflict& conflict) {
        // A customer without a name leaves nothing after the slash, as in "7/", which differs from
        // "none" for no customer at all.
        return "customerConflict(" + conflict.message() + ", " +
               (conflict.existing() ? conflict.existing()->id + "/" + conflict.existing()->name : "none") + ")";
    } catch (const PlanwrightAppearanceConflict& conflict) {
        return std::string("appearanceConflict(") +
               (conflict.account() ? std::to_string(conflict.account()->revision) : "none") + ")";
    } catch (const SquareWriteRefusal& refusal) {
        return "squareWriteRefusal(" + refusal.message() + ", " + refusal.code() + ", " +
               std::to_string(refusal.status()) + ")";
    } catch (const PlanwrightClient::RefusedWithView& refusal) {
        return "refusedWithView(" + refusal.message() + ", " + std::to_string(refusal.status()) + ", " +
               refusal.view().dump() + ")";
    } catch (const std::exception& other) {
        // Records a failure but does not stop the test, so callers need no check of their own for
        // foreign errors.
        ADD_FAILURE() << "an error of no kind of the client's: " << other.what();
        return "foreign";
    }
    return "returned";
}

// Builds the text describe() gives for a declined error. Note the order: the arguments are
// message, status, code, while the text holds message, code, status. The defaults fit a missing
// grant, so those rows name the message alone.
std::string declined(std::string_view message, int status = 403, std::string_view code = "insufficient_scope")
{
    return "declined(" + std::string(message) + ", " + std::string(code) + ", " + std::to_string(status) + ")";
}

TEST(PlanwrightRefusal, GeneralRefusalByStatusAndScope)
{
    struct Row {
        const char* name;
        int status;
        const char* body;  // nullptr: no object
        Scope scope;
        std::string expected;
    };
    // Below 500, payments, checkouts and refunds give refused, without a code, while records and
    // designs give declined, with the trimmed code. Blank text counts as no text and brings the
    // stock sentence. The text also decides for a 429: with it the answer is a refusal, without it
    // the service counts as unavailable. A 503 or 504 with text is declined even for checkouts,
    // but the text of a 500 or 502 is ignored.
    const Row rows[] = {
        {"payments 400 with text", 400, R"({"error":" Nope \n"})", Scope::payments, "refused(Nope, 400)"},
        {"checkouts 409 without text", 409, "{}", Scope::checkouts,
         "refused(The Planwright refused the request., 409)"},
        {"records 422 with code", 422, R"({"error":"Bad","code":" too_big "})", Scope::records,
         declined("Bad", 422, "too_big")},
        {"records 400 blank text", 400, R"({"error":"   "})", Scope::records,
         declined("The Planwright refused the request.", 400, "")},
        {"no object", 400, nullptr, Scope::designs, declined("The Planwright refused the request.", 400, "")},
        {"refunds 429 with text", 429, R"({"error":"Slow down"})", Scope::refunds, "refused(Slow down, 429)"},
        {"checkouts 503 with text", 503, R"({"error":"Later","code":"busy"})", Scope::checkouts,
         declined("Later", 503, "busy")},
        {"assistant 504 with text", 504, R"({"error":"Timed out","code":"timeout"})", Scope::assistant,
         declined("Timed out", 504, "timeout")},
        {"429 without text", 429, "{}", Scope::records, "unavailable(" + std::string(notAnswering) + ")"},
        {"500 with text", 500, R"({"error":"Oops"})", Scope::payments, "unavailable(" + std::string(notAnswering) + ")"},
        {"502 with text", 502, R"({"error":"Oops"})", Scope::records, "unavailable(" + std::string(notAnswering) + ")"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Keeps the parsed object alive while refusal() holds a pointer to it. A null body passes
        // nullptr, which is a different input from the empty object "{}".
        const auto object = row.body ? std::optional<Json>(parsedJson(row.body)) : std::nullopt;
        EXPECT_EQ(describe(PlanwrightClient::refusal(row.status, object ? &*object : nullptr, row.scope)),
                  row.expected);
    }
}

class PlanwrightRefusalMapping : public ClientTest {};

TEST_F(PlanwrightRefusalMapping, GrantCheckPerScope)
{
    PlanwrightConnection none = signedIn();
    // Every grant the client looks at is cleared, so the scope alone decides which refusal comes
    // back.
    none.payments = none.assistant = none.designs = none.salesOrders = none.zoho = none.leadloomCapture = false;
    makeClient(none);
    const std::string signedOut = "signedOut(" + std::string(P) + ")";
    // Scopes that rest on the payments grant report a sign-out; the others are declined with a
    // text for what is missing. trim shares the text of designs because it rests on the same
    // grant.
    const std::pair<Scope, std::string> rows[] = {
        {Scope::payments, signedOut},
        {Scope::shopifyOrders, declined(PlanwrightError::noShopifyOrders)},
        {Scope::assistant, declined(PlanwrightError::noAssistant)},
        {Scope::designs, declined(PlanwrightError::noDesigns)},
        {Scope::shipping, signedOut},
        {Scope::salesOrders, declined(PlanwrightError::noSalesOrders)},
        {Scope::trim, declined(PlanwrightError::noDesigns)},
        {Scope::appearance, signedOut},
        {Scope::customers, signedOut},
        {Scope::records, signedOut},
        {Scope::priceLists, signedOut},
        {Scope::zoho, declined(PlanwrightError::noZoho)},
        {Scope::address, declined(PlanwrightError::noAddresses)},
        {Scope::checkouts, declined(PlanwrightError::noCheckouts)},
        {Scope::refunds, declined(PlanwrightError::noRefunds)},
        {Scope::square, signedOut},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.second);
        EXPECT_EQ(outcome([&] { client().send("GET", anyPath, row.first); }), row.second);
    }
    // No request went out, so the 403 in the declined rows was supplied by the client and not by
    // the server.
    EXPECT_TRUE(server.requests().empty());

    PlanwrightConnection designsOnly = none;
    designsOnly.designs = true;
    client().setConnection(designsOnly);
    // The designs grant alone is enough for trim, and it does not bring the payments grant with
    // it.
    EXPECT_FALSE(client().grantRefusal(Scope::trim));
    EXPECT_FALSE(client().holdsPayments());
}

TEST_F(PlanwrightRefusalMapping, InsufficientScopePerScope)
{
    // The function is called on the spot, so the answer can be const although its header is added
    // after it is made.
    const Answer refused = [] {
        Answer answer = Answer::json(403, R"({"error":" The server's words "})");
        answer.headers.set("WWW-Authenticate", R"(Bearer error="insufficient_scope", scope="x")");
        return answer;
    }();
    server.on("GET", anyPath, refused);
    const std::string words = "The server's words";
    // For assistant, designs, salesOrders, zoho and address the client's own text wins over the
    // server's. The other rows show the server's words, trimmed.
    const std::pair<Scope, std::string> rows[] = {
        {Scope::shopifyOrders, declined(words)},
        {Scope::assistant, declined(PlanwrightError::noAssistant)},
        {Scope::designs, declined(PlanwrightError::noDesigns)},
        {Scope::salesOrders, declined(PlanwrightError::noSalesOrders)},
        {Scope::customers, declined(words)},
        {Scope::records, declined(words)},
        {Scope::zoho, declined(PlanwrightError::noZoho)},
        {Scope::address, declined(PlanwrightError::noAddresses)},
        {Scope::checkouts, declined(words)},
        {Scope::refunds, declined(words)},
        {Scope::square, declined(words)},
    };
    // The rows share one client, so a grant cleared by one row stays cleared for the rows after
    // it. Reordering them can change whether a request is sent at all.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.second);
        EXPECT_EQ(outcome([&] { client().send("GET", anyPath, row.first); }), row.second);
    }
    const PlanwrightConnection now = client().connection();
    EXPECT_FALSE(now.assistant || now.designs || now.salesOrders || now.zoho);
    EXPECT_TRUE(now.payments && now.leadloomCapture);
    // Four saves, as many as the flags that are now false; the address row adds none. The last
    // save equals the live connection, so what is stored and what is in use agree.
    ASSERT_EQ(log.saves().size(), 4u);
    EXPECT_EQ(log.saves().back(), now);

    // A cleared grant stops the next request before it leaves.
    const std::size_t sent = server.requests().size();
    // No row above used trim. It is stopped because the designs row cleared the grant they share.
    EXPECT_EQ(outcome([&] { client().send("GET", anyPath, Scope::trim); }), declined(PlanwrightError::noDesigns));
    EXPECT_EQ(server.requests().size(), sent);

    // For shipping the same 403 ends the whole sign-in, and an empty connection is saved. This has
    // to stay last, since the checks above need a connection.
    EXPECT_EQ(outcome([&] { client().send("GET", anyPath, Scope::shipping); }), "signedOut(" + std::string(P) + ")");
    EXPECT_FALSE(log.saves().back());
}

TEST_F(PlanwrightRefusalMapping, TheScopeChallengeCountsInARepeatedAuthenticateField)
{
    Answer refused = Answer::json(403, R"({"error":"No"})");
    // The Bearer challenge comes second, after an unrelated Basic one. A client that read just the
    // first field would miss it, show "No" and leave the assistant grant in place.
    refused.headers.add("WWW-Authenticate", R"(Basic realm="planwright")");
    refused.headers.add("WWW-Authenticate", R"(Bearer error="insufficient_scope")");
    server.on("GET", anyPath, refused);
    EXPECT_EQ(outcome([&] { client().send("GET", anyPath, Scope::assistant); }), declined(PlanwrightError::noAssistant));
    EXPECT_FALSE(client().connection().assistant);
}

TEST_F(PlanwrightRefusalMapping, BlankServerTextFallsBackToTheScopeText)
{
    // The text is blank once trimmed. With a scope challenge the fallback is the scope's own
    // sentence, not the stock one about a refused request.
    Answer refused = Answer::json(403, R"({"error":"   "})");
    refused.headers.set("WWW-Authenticate", "Bearer error=\"insufficient_scope\"");
    server.on("GET", anyPath, refused);
    EXPECT_EQ(outcome([&] { client().send("GET", anyPath, Scope::customers); }), declined(PlanwrightError::noCustomers));
}

// A 403 without the challenge is an ordinary declined answer. For a 404 the body matters:
// checkouts reads an empty one as unsupported, but "{}" as a refusal with status 404. For designs,
// plain text such as "not here" is no object either, and means not offered.
TEST_F(PlanwrightRefusalMapping, RulesByStatus)
{
    // The scope stands beside the answer because it decides what the same status means. A 503 with
    // operations_draining is a write refusal for square if an operation comes with it and declined
    // if not; a square 409 with a code is a write refusal too. For salesOrders a view turns a 409
    // or 422 into RefusedWithView, but a 429 ignores the view.
    struct Row {
        const char* name;
        Scope scope;
        Answer answer;
        std::string expected;
    };
    const auto json = [](int status, const char* body) { return Answer::json(status, body); };
    // A 405 means not offered for records and square, while zoho reports it as declined with its
    // status.
    const std::string notOfferedRecords =
        "notOffered(The Planwright can't edit these records for Tarnel yet. Ask your administrator to update the "
        "Planwright.)";
    // The members of a 409 decide its kind. For customers, an existing record with an ID means the
    // name is taken; with an empty ID the customer changed and no record is passed on. A numeric
    // ID 7 is read as "7". For appearance, a null or absent account is a conflict without a
    // record, but an account that cannot be read is reported as unavailable. The uncertain member
    // has to be a JSON true: the text "true" falls back to the general rule for a 502.
    const Row rows[] = {
        {"403 without the scope header", Scope::assistant, json(403, R"({"error":"No"})"), declined("No", 403, "")},
        {"404 empty body for checkouts", Scope::checkouts, Answer::text(404, ""), "unsupported"},
        {"404 with an object for checkouts", Scope::checkouts, json(404, "{}"),
         "refused(The Planwright refused the request., 404)"},
        {"404 empty body for designs", Scope::designs, Answer::text(404, "not here"),
         "notOffered(The Planwright doesn't list designs for Tarnel yet. Ask your administrator to update the "
         "Planwright.)"},
        {"404 for square", Scope::square, Answer::text(404, ""),
         "notOffered(" + std::string(PlanwrightError::noSquare) + ")"},
        {"405 for records", Scope::records, json(405, "{}"), notOfferedRecords},
        {"405 for square", Scope::square, json(405, "{}"),
         "notOffered(" + std::string(PlanwrightError::noSquare) + ")"},
        {"405 elsewhere", Scope::zoho, json(405, "{}"), declined("The Planwright refused the request.", 405, "")},
        {"customer name taken", Scope::customers, json(409, R"({"existing":{"id":"42","name":"Ada"}})"),
         "customerConflict(Another customer is already called that. Choose another display name., 42/Ada)"},
        {"customer changed", Scope::customers, json(409, R"({"existing":{"id":"","name":"Ada"}})"),
         "customerConflict(This customer changed in Zoho since you opened it. Reopen it to see the changes, then make "
         "yours again., none)"},
        {"customer conflict with text", Scope::customers, json(409, R"({"error":"Taken","existing":{"id":7}})"),
         "customerConflict(Taken, 7/)"},
        {"appearance conflict", Scope::appearance,
         json(409, R"({"code":"appearance_conflict","account":{"appearance":{"theme":"dusk"},"revision":3}})"),
         "appearanceConflict(3)"},
        {"appearance conflict with an unreadable record", Scope::appearance,
         json(409, R"({"code":"appearance_conflict","account":{"revision":3}})"),
         "unavailable(The Planwright returned appearance settings Tarnel could not read. Try again.)"},
        {"appearance conflict without record", Scope::appearance,
         json(409, R"({"code":"appearance_conflict","account":null})"), "appearanceConflict(none)"},
        {"appearance conflict without the member", Scope::appearance, json(409, R"({"code":"appearance_conflict"})"),
         "appearanceConflict(none)"},
        {"appearance 409 without code", Scope::appearance, json(409, R"({"error":"Changed"})"),
         declined("Changed", 409, "")},
        {"zoho uncertain", Scope::zoho, json(502, R"({"uncertain":true})"),
         declined("Zoho did not confirm the result. It may have been saved or sent: check Zoho before trying again.",
                  502, "uncertain")},
        {"zoho uncertain as text", Scope::zoho, json(502, R"({"uncertain":"true"})"),
         "unavailable(" + std::string(notAnswering) + ")"},
        {"sales order with view", Scope::salesOrders, json(409, R"({"error":" Changed ","salesOrder":{"id":"5"}})"),
         R"(refusedWithView(Changed, 409, {"id":"5"}))"},
        {"sales order view without text", Scope::salesOrders, json(422, R"({"salesOrder":{"id":"5"}})"),
         R"(refusedWithView(The Planwright refused the request., 422, {"id":"5"}))"},
        {"sales order 429 with view", Scope::salesOrders, json(429, R"({"error":"Slow","salesOrder":{}})"),
         "refused(Slow, 429)"},
        {"square draining with operation", Scope::square,
         json(503, R"({"code":"operations_draining","operation":{"key":"k"}})"),
         "squareWriteRefusal(The Planwright refused this, so nothing was done., operations_draining, 503)"},
        {"square draining", Scope::square, json(503, R"({"code":"operations_draining"})"),
         declined("Square claims and review actions are paused on the Planwright for maintenance, so nothing was "
                  "done. Try again once they are back.",
                  503, "operations_draining")},
        {"square refused by code", Scope::square, json(409, R"({"error":"Moved on","code":" expected_mismatch "})"),
         "squareWriteRefusal(Moved on, expected_mismatch, 409)"},
        {"square other 503", Scope::square, json(503, R"({"error":"Later"})"), declined("Later", 503, "")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Setting the answer again for the same method and path makes this row's answer the one
        // that is served.
        server.on("GET", anyPath, row.answer);
        EXPECT_EQ(outcome([&] { client().send("GET", anyPath, row.scope); }), row.expected);
    }
    // None of the rows cleared a grant or signed the client out, not even the 403, which came
    // without a challenge.
    EXPECT_EQ(client().connection(), signedIn());
}

}  // namespace
}  // namespace tarnel::testing

namespace tarnel::testing {
namespace {

// Every status and shape of answer, for every scope: each ends in a result only for a 2xx object,
// and otherwise in one of the client's own errors, never in anything else.
TEST_F(PlanwrightRefusalMapping, EveryAnswerEndsInAResultOrOneOfTheClientsErrors)
{
    const int statuses[] = {200, 201, 204, 301, 302, 400, 403, 404, 405, 409, 410, 422, 429, 500, 502, 503, 504, 599};
    // The first four and the sixth are not objects. The last three are objects whose members have
    // the wrong type, are blank, or contradict each other, so each reader of a refusal meets
    // values it cannot use.
    const std::string bodies[] = {
        "",
        "garbage",
        "[]",
        "null",
        "{}",
        "\xff\xfe{",
        R"({"error":5,"code":[],"existing":"x","account":7,"uncertain":"yes","salesOrder":[],"operation":"op"})",
        R"({"error":"  ","code":"appearance_conflict","existing":{"id":null},"account":[1],"salesOrder":{}})",
        R"({"error":"No","code":"operations_draining","operation":{},"uncertain":true})",
    };
    // Listed by hand, so a new scope is tested here once it is added. The loops make 16 scopes x
    // 18 statuses x 9 bodies = 2592 requests.
    constexpr Scope scopes[] = {Scope::payments,  Scope::shopifyOrders, Scope::assistant,  Scope::designs,
                                Scope::shipping,  Scope::salesOrders,   Scope::trim,       Scope::appearance,
                                Scope::customers, Scope::records,       Scope::priceLists, Scope::zoho,
                                Scope::address,   Scope::checkouts,     Scope::refunds,    Scope::square};
    for (const Scope scope : scopes) {
        for (const int status : statuses) {
            for (const std::string& body : bodies) {
                SCOPED_TRACE(std::to_string(static_cast<int>(scope)) + " " + std::to_string(status) + " " + body);
                // A new client each time, because a 403 below can clear a grant or end the
                // sign-in, and later requests would then be refused before reaching the server.
                makeClient(signedIn());
                Answer answer = Answer::json(status, body);
                // With the challenge, the 403 takes the path that changes the connection, which a
                // bare 403 does not.
                if (status == 403) answer.headers.set("WWW-Authenticate", "Bearer error=\"insufficient_scope\"");
                server.on("GET", anyPath, answer);
                // outcome() itself records a failure for a foreign error, so the checks below just
                // separate a result from an error.
                const std::string result = outcome([&] { client().send("GET", anyPath, scope); });
                // Looking at the first character is enough because every body here that starts
                // with "{" is a complete object. A broken one such as "{x" would need a real
                // parse.
                const bool object = body.substr(0, 1) == "{";
                // A 204 carries no body, whatever the server wrote after its head.
                if (status >= 200 && status <= 299 && status != 204) {
                    // Success needs both parts: a 200 with "[]" or "null" is still an unreadable
                    // answer.
                    EXPECT_EQ(result, object ? "returned"
                                             : "unavailable(The Planwright returned an answer Tarnel could not read. "
                                               "Try again.)");
                } else {
                    EXPECT_NE(result, "returned");
                }
            }
        }
    }
}

}  // namespace
}  // namespace tarnel::testing
